// The test module's registrations, in the order in which its static initialisers run, and the
// exported functions the platform and the tests call.
#include "VYRDictionary.h"
#include "VYRETestFragile.h"
#include "VYRETestGreeting.h"
#include "VYRObject.h"
#include "VYRTestModuleControl.h"
#include "VYRUnicodeString.h"

#define VYRTEST_API __attribute__((visibility("default")))

VYRMetaClass* VYRITestGreeting::MetaObject()
{
    static VYRMetaClass* meta = nullptr;
    if (meta) return meta;
    meta =
        new VYRMetaClass(&IID_VYRITestGreeting, "VYRITestGreeting", VYRBaseUnknown::MetaObject(), nullptr, Interface);
    return meta;
}

namespace {

int s_Answer = 1;
int s_ConditionCalls = 0;
VYRBaseUnknown* s_LastConditionObject = nullptr;

VYRBaseUnknown* CreateTestThing() { return new VYRObject("VYRTestThing", "created by name"); }

}  // namespace

extern "C" {

VYRTEST_API VYRBaseUnknown* CreateBOAVYRITestGreetingVYRETestGreeting(VYRBaseUnknown* object, VYRBaseUnknown* context)
{
    return ToCreateBOA(object, context, VYRETestGreeting::MetaObject(), VYRITestGreeting::ClassId(),
                       &VYRETestGreeting::Construct);
}

VYRTEST_API VYRBaseUnknown* CreateBOAVYRITestGreetingVYRETestFragile(VYRBaseUnknown* object, VYRBaseUnknown* context)
{
    return ToCreateBOA(object, context, VYRETestFragile::MetaObject(), VYRITestGreeting::ClassId(),
                       &VYRETestFragile::Construct);
}

VYRTEST_API int TestGreeting_PreCond(VYRBaseUnknown* object)
{
    ++s_ConditionCalls;
    s_LastConditionObject = object;
    return s_Answer;
}

VYRTEST_API void VYRTestModuleSetAnswer(int answer) { s_Answer = answer; }

VYRTEST_API int VYRTestModuleConditionCalls() { return s_ConditionCalls; }

VYRTEST_API VYRBaseUnknown* VYRTestModuleLastConditionObject() { return s_LastConditionObject; }

}  // extern "C"

// Static initialisation, in this order: the two dictionary entries, the creator by name, then a
// constant whose destruction at unload the tests watch.
static VYRFillDictionary s_GreetingEntry(VYRETestGreeting::MetaObject(), VYRITestGreeting::MetaObject(),
                                         &CreateBOAVYRITestGreetingVYRETestGreeting, nullptr, 1);
static VYRFillDictionary s_FragileEntry(VYRETestFragile::MetaObject(), VYRITestGreeting::MetaObject(),
                                        &CreateBOAVYRITestGreetingVYRETestFragile, nullptr, 1);
[[maybe_unused]] static int s_CreatorRegistered =
    (VYRFillDictionary::RegisterFunctionCreation("VYRTestCreator", &CreateTestThing), 1);
static const VYRUnicodeString s_Constant("VYRTestModuleConstant");
