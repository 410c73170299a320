/*
 * Numbers each implementation as it is built and records, once and during construction, whether
 * its identity query already leads to another object. MetaObject describes the class on its first
 * call, tying it to two late types, and then returns the cached pointer.
 */
#include "VYRETestGreeting.h"

#include "VYRBaseUnknown_var.h"

namespace {

int s_Built = 0;

}  // namespace

// Being bound, the implementation's identity is its bound object's, not itself.
VYRETestGreeting::VYRETestGreeting() : _Serial(++s_Built), _BoundWhenBuilt(0)
{
    void* identity = nullptr;
    if (FAILED(QueryInterface(CLSID_VYRBaseUnknown, &identity)) || !identity) return;
    VYRBaseUnknown_var held(static_cast<VYRBaseUnknown*>(identity));
    // The handle keeps its own reference, so the query's is given back here.
    static_cast<VYRBaseUnknown*>(identity)->Release();
    _BoundWhenBuilt = held.Ptr() != static_cast<VYRBaseUnknown*>(this) ? 1 : 0;
}

VYRETestGreeting::~VYRETestGreeting() {}

VYRMetaClass* VYRETestGreeting::MetaObject()
{
    static VYRMetaClass* meta = nullptr;
    if (meta) return meta;
    meta = VYRMetaClass::fct_RetrieveMetaObject("VYRETestGreeting", CodeExtension, VYRITestGreeting::MetaObject(),
                                                "VYRTestThing", "VYRTestModule", sizeof(VYRETestGreeting));
    meta->SetExtensionOf(VYRMetaClass::fct_FindMetaObject("VYRTestOtherThing"));
    return meta;
}

VYRBaseUnknown* VYRETestGreeting::Construct() { return new VYRETestGreeting(); }
