// The live-object audit and the fault gate.
#include <algorithm>

#include "VYRError.h"
#include "TestModuleFixture.h"
#include "VYRConveniences.h"

namespace {

using AuditTest = TestModuleTest;

TEST_F(AuditTest, CatchesAReferenceLeftOnPurpose)
{
    VYRBaseUnknown_var thing = TestThing::Make("VYRTestThing");
    TestGreeting_var greeting(thing);
    ASSERT_TRUE(greeting);
    int live = VYRAudit::LiveCount();
    VYRITestGreeting* leaked = greeting.Ptr();
    leaked->AddRef();

    greeting = nullptr;
    thing = nullptr;
    EXPECT_EQ(VYRAudit::LiveCount(), live) << "the left reference keeps the implementation and its object";
    EXPECT_EQ(VYRAudit::LiveCount("VYRETestGreeting"), 1);
    EXPECT_EQ(VYRAudit::LiveCount("TestThing"), 1);
    EXPECT_NE(VYRAudit::Report().find("VYRETestGreeting 1"), std::string::npos) << VYRAudit::Report();
    EXPECT_EQ(VYRAudit::RefCount(leaked), 1);

    leaked->Release();
    EXPECT_EQ(VYRAudit::LiveCount(), baseline_);
}

TEST_F(AuditTest, ReadsAnObjectsCountThroughAnyOfItsInterfaces)
{
    VYRBaseUnknown_var thing = TestThing::Make("VYRTestThing");
    TestNative_var native(thing);
    ASSERT_TRUE(native);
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
            EXPECT_EQ(VYRErrorStatus(error), E_OUTOFMEMORY);
        }
        if (answer) static_cast<VYRBaseUnknown*>(answer)->Release();
        EXPECT_EQ(VYRFaultGate::Fired(), call >= 3) << "call " << call;
        if (call != 3) {
            EXPECT_FALSE(raised) << "call " << call;
            EXPECT_EQ(status, S_OK) << "call " << call;
            EXPECT_NE(answer, nullptr) << "call " << call;
            continue;
        }
        switch (GetParam().mode) {
        case VYRFaultMode::Status:
            EXPECT_EQ(status, E_OUTOFMEMORY);
            EXPECT_EQ(answer, nullptr);
            break;
        case VYRFaultMode::Empty:
            EXPECT_EQ(status, S_OK);
            EXPECT_EQ(answer, nullptr);
            break;
        case VYRFaultMode::Success:
            EXPECT_EQ(status, S_FALSE) << "a success mode given a failure answers S_FALSE";
            EXPECT_EQ(answer, nullptr);
            break;
        case VYRFaultMode::SuccessWithResult:
            EXPECT_EQ(status, S_FALSE);
            EXPECT_NE(answer, nullptr);
            break;
        default:
            EXPECT_TRUE(raised);
            EXPECT_EQ(answer, nullptr);
            break;
        }
    }
    EXPECT_EQ(VYRAudit::RefCount(thing), 1);
}

INSTANTIATE_TEST_SUITE_P(Modes, FaultGateTest,
                         ::testing::Values(FaultCase{"Status", VYRFaultMode::Status},
                                           FaultCase{"Empty", VYRFaultMode::Empty},
                                           FaultCase{"Raise", VYRFaultMode::Raise},
                                           FaultCase{"Success", VYRFaultMode::Success},
                                           FaultCase{"SuccessWithResult", VYRFaultMode::SuccessWithResult}),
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
    EXPECT_FALSE(VYRFaultGate::Fired());

    void* answer = nullptr;
    EXPECT_EQ(VYRInstantiateComponent("VYRTestCreator", IID_VYRITestGreeting, &answer), E_FAIL);
    EXPECT_EQ(answer, nullptr);
    EXPECT_TRUE(VYRFaultGate::Fired());
}

TEST_F(FaultGateCountTest, CountsAndJournalsEveryGatedCall)
{
    VYRBaseUnknown_var thing = TestThing::Make("VYRTestThing");
    VYRFaultGate::ResetCount();
    VYRJournal::Start();
    {
        TestNative_var native(thing);
    }
    {
        TestGreeting_var greeting(thing);
    }
    VYRJournal::Stop();
    // The second query binds, and the implementation's constructor asks its object once more.
    EXPECT_EQ(VYRFaultGate::Calls(), 3);
    EXPECT_EQ(VYRJournal::Count("QueryInterface"), 3);
}

TEST_F(FaultGateCountTest, AnyOperationMeansEveryGatedCall)
{
    VYRBaseUnknown_var thing = TestThing::Make("VYRTestThing");
    VYRFaultGate::Arm("", 2, VYRFaultMode::Status);
    void* answer = nullptr;
    // The second gated call is the created component's query.
    EXPECT_EQ(VYRInstantiateComponent("VYRTestCreator", IID_VYRITestGreeting, &answer), E_FAIL);
    EXPECT_EQ(answer, nullptr);
    EXPECT_TRUE(VYRFaultGate::Fired());
}

// A call that does its work and hands back its result, yet answers a failure; an interface query
// cannot do that (a failed query hands back nothing), so the fault passes it by.
TEST_F(FaultGateCountTest, AFailureCanComeWithTheResultExceptFromAQuery)
{
    VYRFaultGate::Arm("VYRInstantiateComponent", 1, VYRFaultMode::StatusWithResult, E_OUTOFMEMORY);
    void* answer = nullptr;
    EXPECT_EQ(VYRInstantiateComponent("VYRTestCreator", IID_VYRITestGreeting, &answer), E_OUTOFMEMORY);
    ASSERT_NE(answer, nullptr) << "the component is made and handed back";
    EXPECT_TRUE(VYRFaultGate::Fired());
    static_cast<VYRBaseUnknown*>(answer)->Release();

    VYRBaseUnknown_var thing = TestThing::Make("VYRTestThing");
    VYRFaultGate::Arm("QueryInterface", 1, VYRFaultMode::StatusWithResult, E_OUTOFMEMORY);
    answer = nullptr;
    EXPECT_EQ(thing->QueryInterface(TestNative::ClassId(), &answer), S_OK);
    EXPECT_FALSE(VYRFaultGate::Fired());
    ASSERT_NE(answer, nullptr);
    static_cast<VYRBaseUnknown*>(answer)->Release();
    EXPECT_FALSE(VYRFaultGate::Shows(VYRGateKind::Query, VYRFaultMode::StatusWithResult));
}

TEST_F(FaultGateCountTest, ASuccessModeKeepsTheSuccessItIsGiven)
{
    VYRBaseUnknown_var thing = TestThing::Make("VYRTestThing");
    const HRESULT otherSuccess = static_cast<HRESULT>(0x00040005);
    VYRFaultGate::Arm("QueryInterface", 1, VYRFaultMode::SuccessWithResult, otherSuccess);
    void* answer = nullptr;
    EXPECT_EQ(thing->QueryInterface(TestNative::ClassId(), &answer), otherSuccess);
    ASSERT_NE(answer, nullptr);
    static_cast<VYRBaseUnknown*>(answer)->Release();
}

// Two faults in one operation: each counts its own calls from its arming and fires once.
TEST_F(FaultGateCountTest, TwoFaultsFireEachOnItsOwnCall)
{
    VYRBaseUnknown_var thing = TestThing::Make("VYRTestThing");
    VYRFaultGate::Arm("QueryInterface", 2, VYRFaultMode::Status, E_OUTOFMEMORY);
    VYRFaultGate::ArmAnother("QueryInterface", 4, VYRFaultMode::Success);
    std::vector<HRESULT> statuses;
    std::vector<bool> answered;
    for (int call = 1; call <= 5; ++call) {
        void* answer = nullptr;
        statuses.push_back(thing->QueryInterface(TestNative::ClassId(), &answer));
        answered.push_back(answer != nullptr);
        if (answer) static_cast<VYRBaseUnknown*>(answer)->Release();
        EXPECT_EQ(VYRFaultGate::FiredCount(), call >= 4 ? 2 : call >= 2 ? 1 : 0) << "call " << call;
    }
    EXPECT_EQ(statuses, (std::vector<HRESULT>{S_OK, E_OUTOFMEMORY, S_OK, S_FALSE, S_OK}));
    EXPECT_EQ(answered, (std::vector<bool>{true, false, true, false, true}));
    VYRFaultGate::Disarm();
    EXPECT_EQ(VYRFaultGate::FiredCount(), 0);
    EXPECT_EQ(VYRAudit::RefCount(thing), 1);
}

// A raised error from the first fault leaves the second armed for the calls that follow.
TEST_F(FaultGateCountTest, TheSecondFaultOutlivesARaisedFirst)
{
    VYRBaseUnknown_var thing = TestThing::Make("VYRTestThing");
    VYRFaultGate::Arm("", 1, VYRFaultMode::Raise);
    VYRFaultGate::ArmAnother("", 2, VYRFaultMode::Status);
    void* answer = nullptr;
    EXPECT_THROW(thing->QueryInterface(TestNative::ClassId(), &answer), VYRError);
    EXPECT_EQ(answer, nullptr);
    EXPECT_EQ(thing->QueryInterface(TestNative::ClassId(), &answer), E_FAIL);
    EXPECT_EQ(answer, nullptr);
    EXPECT_EQ(VYRFaultGate::FiredCount(), 2);
}

// The modes with a result or another success need a status to carry them: a gate that answers a
// value lets such a fault pass unfired. The counter records what kind of gate each call was.
TEST_F(FaultGateCountTest, AValueGateCannotShowAResultMode)
{
    VYRBaseUnknown_var thing = TestThing::Make("VYRTestThing");
    EXPECT_TRUE(VYRFaultGate::Shows(VYRGateKind::Result, VYRFaultMode::StatusWithResult));
    EXPECT_TRUE(VYRFaultGate::Shows(VYRGateKind::Action, VYRFaultMode::SuccessWithResult));
    EXPECT_FALSE(VYRFaultGate::Shows(VYRGateKind::Action, VYRFaultMode::Success));
    EXPECT_FALSE(VYRFaultGate::Shows(VYRGateKind::Value, VYRFaultMode::SuccessWithResult));
    EXPECT_FALSE(VYRFaultGate::Shows(VYRGateKind::Void, VYRFaultMode::Success));
    EXPECT_TRUE(VYRFaultGate::Shows(VYRGateKind::Value, VYRFaultMode::Empty));

    VYRFaultGate::ResetCount();
    {
        TestNative_var native(thing);
    }
    ASSERT_EQ(VYRFaultGate::Calls(), 1);
    EXPECT_EQ(VYRFaultGate::Kinds(), std::vector<VYRGateKind>{VYRGateKind::Query});
}

// Nothing armed, nothing counted, the journal off: the gate has nothing to look at, counts nothing
// and records nothing.
TEST_F(FaultGateCountTest, DisarmedGateCountsAndRecordsNothing)
{
    VYRBaseUnknown_var thing = TestThing::Make("VYRTestThing");
    VYRFaultGate::ResetCount();
    EXPECT_TRUE(VYRFaultGate::Active());
    VYRFaultGate::Disarm();
    EXPECT_FALSE(VYRFaultGate::Active());
    {
        TestNative_var native(thing);
    }
    EXPECT_EQ(VYRFaultGate::Calls(), 0);
    EXPECT_TRUE(VYRFaultGate::Kinds().empty());

    VYRJournal::Start();
    EXPECT_TRUE(VYRFaultGate::Active()) << "the journal records every gated call";
    VYRJournal::Stop();
    EXPECT_FALSE(VYRFaultGate::Active());
    VYRFaultGate::Arm("QueryInterface", 1, VYRFaultMode::Status);
    EXPECT_TRUE(VYRFaultGate::Active());
    VYRFaultGate::Disarm();
    EXPECT_FALSE(VYRFaultGate::Active());
}

// The platform's invariants are asserted in debug builds. An object whose destructor releases a
// reference it never held takes its count below zero: a debug build aborts with the message, an
// optimised one leaves the count at zero (the object is not destroyed twice).
class SelfReleasing : public VYRBaseUnknown {
public:
    ~SelfReleasing() override { Release(); }
};

TEST(PlatformAssertionTest, ReleaseBelowZeroAbortsADebugBuild)
{
#ifdef NDEBUG
    EXPECT_EQ((new SelfReleasing)->Release(), 0u);
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH((new SelfReleasing)->Release(), "assertion failed: Release below a reference count of zero");
#endif
}

}  // namespace
