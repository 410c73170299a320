// Fixtures of the component platform's tests: small platform objects of any late type, and the
// test module loaded for each test with the platform's loader and unloaded after it. Every test
// ends by checking that nothing it made is left alive.
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

#include "VYRAudit.h"
#include "VYRDictionary.h"
#include "VYRFaultGate.h"
#include "VYRITestGreeting.h"
#include "VYRJournal.h"
#include "VYRMemObject.h"
#include "VYRModuleLoader.h"
#include "VYRTestModuleControl.h"
#include "VYR_var.h"

using TestGreeting_var = VYR_var<VYRITestGreeting>;

// An interface that test objects offer themselves.
static const IID IID_TestNative = {0x6b2f0e41, 0x1d8c, 0x4e7a, {0x93, 0x05, 0xc4, 0x1a, 0x6e, 0x2b, 0x70, 0xd9}};

class TestNative : public VYRBaseUnknown {
public:
    static const IID& ClassId() { return IID_TestNative; }
    virtual int Answer() = 0;
};

using TestNative_var = VYR_var<TestNative>;

// A platform object of the given late type that offers TestNative itself.
class TestThing : public VYRMemObject, public TestNative {
public:
    explicit TestThing(const char* lateType) : VYRMemObject(lateType) {}
    VYRMemObjectForward()

    int Answer() override { return 42; }

    // A new object held by the handle alone.
    static VYRBaseUnknown_var Make(const char* lateType)
    {
        auto* thing = new TestThing(lateType);
        VYRBaseUnknown_var held(static_cast<VYRMemObject*>(thing));
        thing->VYRMemObject::Release();
        return held;
    }

protected:
    void* NativeInterface(const IID& iid) override
    {
        return iid == IID_TestNative ? static_cast<TestNative*>(this) : nullptr;
    }
};

// The platform's identity of an object (no reference kept).
inline VYRBaseUnknown* IdentityOf(VYRBaseUnknown* object)
{
    void* identity = nullptr;
    if (FAILED(object->QueryInterface(CLSID_VYRBaseUnknown, &identity)) || !identity) return nullptr;
    static_cast<VYRBaseUnknown*>(identity)->Release();
    return static_cast<VYRBaseUnknown*>(identity);
}

class AuditedTest : public ::testing::Test {
protected:
    void SetUp() override { baseline_ = VYRAudit::LiveCount(); }

    void TearDown() override
    {
        VYRFaultGate::Disarm();
        VYRJournal::RecordStrings(false);
        VYRJournal::Stop();
        EXPECT_EQ(VYRAudit::LiveCount(), baseline_) << "left alive:\n" << VYRAudit::Report();
    }

    int baseline_ = 0;
};

class TestModuleTest : public AuditedTest {
protected:
    void SetUp() override
    {
        AuditedTest::SetUp();
        std::string error;
        module_ = VYRModuleLoader::Load(VYR_TEST_MODULE_PATH, error);
        ASSERT_NE(module_, nullptr) << error;
        void* library = dlopen(VYR_TEST_MODULE_PATH, RTLD_NOW | RTLD_NOLOAD);
        ASSERT_NE(library, nullptr);
        setAnswer_ = reinterpret_cast<VYRTestModuleSetAnswerFunction>(dlsym(library, "VYRTestModuleSetAnswer"));
        conditionCalls_ =
            reinterpret_cast<VYRTestModuleConditionCallsFunction>(dlsym(library, "VYRTestModuleConditionCalls"));
        lastConditionObject_ = reinterpret_cast<VYRTestModuleLastConditionObjectFunction>(
            dlsym(library, "VYRTestModuleLastConditionObject"));
        dlclose(library);
        ASSERT_TRUE(setAnswer_ && conditionCalls_ && lastConditionObject_);
    }

    // Checks the audit while the module's code is still there to name what is left.
    void TearDown() override
    {
        AuditedTest::TearDown();
        VYRModuleLoader::Unload(module_);
    }

    void* module_ = nullptr;
    VYRTestModuleSetAnswerFunction setAnswer_ = nullptr;
    VYRTestModuleConditionCallsFunction conditionCalls_ = nullptr;
    VYRTestModuleLastConditionObjectFunction lastConditionObject_ = nullptr;
};
