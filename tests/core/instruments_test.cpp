// The live-object audit and the fault gate.
#include <algorithm>

#include "VYRError.h"
#include "test_module_fixture.h"

namespace {

using AuditTest = TestModuleTest;

// A greeting queried from the thing is built by the module and bound to it, so one forgotten
// reference on the greeting must keep two objects alive.
TEST_F(AuditTest, CatchesAReferenceLeftOnPurpose)
{
    VYRBaseUnknown_var thing = TestThing::Make("VYRTestThing");
    TestGreeting_var greeting(thing);
    ASSERT_TRUE(greeting);
    // Taken while both objects exist, so finding the same number after the handles are cleared
    // shows that clearing them destroyed nothing.
    int live = VYRAudit::LiveCount();
    VYRITestGreeting* leaked = greeting.Ptr();
    leaked->AddRef();

    greeting = nullptr;
    thing = nullptr;
    EXPECT_EQ(VYRAudit::LiveCount(), live) << "the left reference keeps the implementation and its object";
    EXPECT_EQ(VYRAudit::LiveCount("VYRETestGreeting"), 1);
    EXPECT_EQ(VYRAudit::LiveCount("TestThing"), 1);
    EXPECT_NE(VYRAudit::Report().find("VYRETestGreeting 1"), std::string::npos) << VYRAudit::Report();
    // The handle's reference is gone; the one left is the AddRef made above.
    EXPECT_EQ(VYRAudit::RefCount(leaked), 1);

    // Giving back the last reference must destroy the implementation and, with it, the thing it is
    // bound to. Without this, the check in TearDown would fail too.
    leaked->Release();
    EXPECT_EQ(VYRAudit::LiveCount(), baseline_);
}

TEST_F(AuditTest, ReadsAnObjectsCountThroughAnyOfItsInterfaces)
{
    VYRBaseUnknown_var thing = TestThing::Make("VYRTestThing");
    TestNative_var native(thing);
    ASSERT_TRUE(native);
    // One reference belongs to each handle, thing and native. Both interfaces lie in the same
    // object, so either pointer must read 2.
    EXPECT_EQ(VYRAudit::RefCount(native), 2);
    EXPECT_EQ(VYRAudit::RefCount(thing), 2);
}

// A platform object is counted by its own class once it is complete, not by the base that counted
// it in; objects made while counting is off are not counted at all.
TEST_F(AuditTest, CountsAPlatformObjectByItsOwnClassAndNothingWhileOff)
{
    const int things = VYRAudit::LiveCount("TestThing");
    {
        VYRBaseUnknown_var thing = TestThing::Make("VYRTestThing");
        EXPECT_EQ(VYRAudit::LiveCount("TestThing"), things + 1);
        EXPECT_EQ(VYRAudit::LiveCount("VYRMemObject"), 0) << VYRAudit::Report();
    }
    EXPECT_EQ(VYRAudit::LiveCount("TestThing"), things);

    VYRAudit::SetCounting(false);
    VYRBaseUnknown_var uncounted = TestThing::Make("VYRTestThing");
    // Counting is on again before the uncounted object dies, so its destruction must not take the
    // total below the baseline.
    VYRAudit::SetCounting(true);
    EXPECT_EQ(VYRAudit::LiveCount(), baseline_);
    uncounted = nullptr;
    EXPECT_EQ(VYRAudit::LiveCount(), baseline_);
}

// One fault armed on the third query of a run of five: it fires there, in its way, and nowhere else.
struct FaultCase {
    const char* name;
    VYRFaultMode mode;
};

class FaultGateTest : public TestModuleTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(FaultGateTest, FiresOnTheNthCallAndNowhereElse)
{
    VYRBaseUnknown_var thing = TestThing::Make("VYRTestThing");
    // The thing offers this interface itself, so each query is a single gated call. A first query
    // for the greeting would add a second one from its implementation's constructor and shift the
    // turns.
    const IID& iid = TestNative::ClassId();
    VYRFaultGate::Arm("QueryInterface", 3, GetParam().mode, E_OUTOFMEMORY);

    for (int call = 1; call <= 5; ++call) {
        void* answer = nullptr;
        HRESULT status = S_OK;
        bool raised = false;
        try {
            status = thing->QueryInterface(iid, &answer);
        } catch (const VYRError& error) {
            raised = true;
            EXPECT_EQ(error.GetStatus(), E_OUTOFMEMORY);
        }
        // Gives back the reference of each successful query; the final count of 1 depends on it.
        if (answer) static_cast<VYRBaseUnknown*>(answer)->Release();
        // The gate remembers that it fired: false for calls 1 and 2, true for calls 3, 4 and 5.
        EXPECT_EQ(VYRFaultGate::Fired(), call >= 3) << "call " << call;
        if (call != 3) {
            EXPECT_FALSE(raised) << "call " << call;
            EXPECT_EQ(status, S_OK) << "call " << call;
            EXPECT_NE(answer, nullptr) << "call " << call;
            continue;
        }
        // No mode hands back a pointer. Status returns the armed code, Empty reports S_OK despite
        // it, and Raise throws it inside the error.
        switch (GetParam().mode) {
        case VYRFaultMode::Status:
            EXPECT_EQ(status, E_OUTOFMEMORY);
            EXPECT_EQ(answer, nullptr);
            break;
        case VYRFaultMode::Empty:
            EXPECT_EQ(status, S_OK);
            EXPECT_EQ(answer, nullptr);
            break;
        default:
            EXPECT_TRUE(raised);
            EXPECT_EQ(answer, nullptr);
            break;
        }
    }
    EXPECT_EQ(VYRAudit::RefCount(thing), 1);
}

// The case name becomes part of the test's name, so it must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Modes, FaultGateTest,
                         ::testing::Values(FaultCase{"Status", VYRFaultMode::Status},
                                           FaultCase{"Empty", VYRFaultMode::Empty},
                                           FaultCase{"Raise", VYRFaultMode::Raise}),
                         [](const auto& info) { return std::string(info.param.name); });

using FaultGateCountTest = TestModuleTest;

TEST_F(FaultGateCountTest, CountsOnlyTheArmedOperation)
{
    VYRBaseUnknown_var thing = TestThing::Make("VYRTestThing");
    VYRFaultGate::Arm("VYRInstantiateComponent", 1, VYRFaultMode::Status);
    for (int call = 0; call < 3; ++call) {
        TestNative_var native(thing);
        EXPECT_TRUE(native);
    }
    // Three queries passed without using up the turn, because another operation is armed.
    EXPECT_FALSE(VYRFaultGate::Fired());

    void* answer = nullptr;
    // Arm was given no status here, and the failure is expected as E_FAIL.
    EXPECT_EQ(VYRInstantiateComponent("VYRTestCreator", IID_VYRITestGreeting, &answer), E_FAIL);
    EXPECT_EQ(answer, nullptr);
    EXPECT_TRUE(VYRFaultGate::Fired());
}

TEST_F(FaultGateCountTest, CountsAndJournalsEveryGatedCall)
{
    VYRBaseUnknown_var thing = TestThing::Make("VYRTestThing");
    // Drops what was counted earlier, so the total of 3 is one query for TestNative and two for
    // the greeting.
    VYRFaultGate::ResetCount();
    VYRJournal::Start();
    { TestNative_var native(thing); }
    { TestGreeting_var greeting(thing); }
    VYRJournal::Stop();
    // The second query binds, and the implementation's constructor asks its object once more.
    EXPECT_EQ(VYRFaultGate::Calls(), 3);
    EXPECT_EQ(VYRJournal::Count("QueryInterface"), 3);
}

TEST_F(FaultGateCountTest, AnyOperationMeansEveryGatedCall)
{
    VYRBaseUnknown_var thing = TestThing::Make("VYRTestThing");
    // The instantiation itself is call 1 and passes; turn 2 falls inside it, and that inner
    // failure must come out as its own status.
    VYRFaultGate::Arm("", 2, VYRFaultMode::Status);
    void* answer = nullptr;
    // The second gated call is the created component's query.
    EXPECT_EQ(VYRInstantiateComponent("VYRTestCreator", IID_VYRITestGreeting, &answer), E_FAIL);
    // The component already exists when its query fails, so the audit in TearDown would report it
    // if it were not released.
    EXPECT_EQ(answer, nullptr);
    EXPECT_TRUE(VYRFaultGate::Fired());
}

}  // namespace
