// Queries, handles and the binding of extensions through the dictionary.
#include "VYRDictionary.h"
#include "VYRError.h"
#include "TestModuleFixture.h"
#include "VYRConveniences.h"

namespace {

using BindingTest = TestModuleTest;

// No object in these tests answers this id, so a query for it has to take the refusing path.
const IID IID_Unregistered = {0x0badf00d, 0x0001, 0x0002, {0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0a}};

TEST_F(BindingTest, FailedQueryGivesNegativeCodeAndNullPointer)
{
    VYRBaseUnknown_var thing = TestThing::Make("VYRTestThing");
    TestGreeting_var greeting(thing);
    ASSERT_TRUE(greeting);

    // Asked of the object itself, and of a bound implementation that passes the query on.
    for (VYRBaseUnknown* asked : {thing.Ptr(), static_cast<VYRBaseUnknown*>(greeting.Ptr())}) {
        // The pointer starts out non-null so that the check below proves the query itself wrote
        // null; a query that failed without touching it would leave 0x1 behind.
        void* answer = reinterpret_cast<void*>(0x1);
        HRESULT status = asked->QueryInterface(IID_Unregistered, &answer);
        EXPECT_LT(status, 0);
        EXPECT_EQ(answer, nullptr);
    }
}

TEST_F(BindingTest, HandleOnObjectWithoutTheInterfaceIsNullAndUsingItRaises)
{
    VYRBaseUnknown_var unrelated = TestThing::Make("VYRTestUnrelatedThing");
    TestGreeting_var greeting(unrelated);
    // Building the handle runs the query, and a refusal only leaves the handle null; the error is
    // raised later, when operator-> is used on it.
    EXPECT_TRUE(!greeting);
    EXPECT_THROW(greeting->Greet(), VYRError);

    VYRBaseUnknown_var empty;
    EXPECT_THROW(empty->AddRef(), VYRError);
}

TEST_F(BindingTest, PreconditionDecidesTheBinding)
{
    VYRBaseUnknown_var thing = TestThing::Make("VYRTestThing");

    // The answer has to be set before the handle is built, because building it runs the query that
    // asks the precondition.
    setAnswer_(0);
    TestGreeting_var refused(thing);
    EXPECT_TRUE(!refused);
    EXPECT_EQ(conditionCalls_(), 1);
    EXPECT_EQ(lastConditionObject_(), thing.Ptr()) << "the precondition is asked with the object's identity";
    EXPECT_EQ(VYRAudit::LiveCount("VYRETestGreeting"), 0);

    setAnswer_(1);
    TestGreeting_var bound(thing);
    ASSERT_TRUE(bound);
    // The count goes on from the refusal: one call there and one here make 2, so the earlier
    // refusal was not kept as the answer for this object.
    EXPECT_EQ(conditionCalls_(), 2);
    EXPECT_EQ(VYRBoundObject(bound), thing.Ptr());
}

TEST_F(BindingTest, LiveImplementationIsReusedAndRebuiltAfterItsLastRelease)
{
    VYRBaseUnknown_var thing = TestThing::Make("VYRTestThing");
    int first = 0;
    {
        TestGreeting_var one(thing);
        TestGreeting_var two(thing);
        ASSERT_TRUE(one && two);
        EXPECT_EQ(one.Ptr(), two.Ptr());
        first = one->Greet();
        EXPECT_EQ(VYRAudit::RefCount(one), 2);
        // One reference is the test's own handle, the other the implementation's; the second
        // greeting handle adds to the count of the implementation, not to that of the thing.
        EXPECT_EQ(VYRAudit::RefCount(thing), 2) << "the bound implementation holds one reference on its object";
    }
    EXPECT_EQ(VYRAudit::RefCount(thing), 1);
    EXPECT_EQ(VYRAudit::LiveCount("VYRETestGreeting"), 0);

    TestGreeting_var again(thing);
    ASSERT_TRUE(again);
    // The numbers are compared rather than the pointers, since a new implementation may be built
    // at the address the first one had.
    EXPECT_NE(again->Greet(), first);
}

// Each object gets its own implementation, and a re-query answered at once for a live one still
// checks what it checked the first time: queries of two objects in turns each find their own, and
// an object whose late type the implementation no longer extends is not answered with it.
TEST_F(BindingTest, EachObjectGetsItsOwnImplementationAndRequeriesFollowItsType)
{
    VYRBaseUnknown_var a = TestThing::Make("VYRTestThing");
    VYRBaseUnknown_var b = TestThing::Make("VYRTestThing");
    TestGreeting_var onA(a);
    TestGreeting_var onB(b);
    ASSERT_TRUE(onA && onB);
    EXPECT_NE(onA.Ptr(), onB.Ptr());
    EXPECT_EQ(VYRBoundObject(onA), a.Ptr());
    EXPECT_EQ(VYRBoundObject(onB), b.Ptr());
    // The queries run a, b, a, b, so each follows one for the other object, and an answer
    // remembered from the last query alone would be the wrong one.
    for (int turn = 0; turn < 2; ++turn) {
        EXPECT_EQ(TestGreeting_var(a).Ptr(), onA.Ptr());
        EXPECT_EQ(TestGreeting_var(b).Ptr(), onB.Ptr());
    }

    dynamic_cast<VYRMemObject*>(a.Ptr())->SetLateType("VYRTestUnrelatedThing");
    // onA still keeps the implementation alive, so the changed late type alone makes this query
    // fail. The refusal does not drop the implementation: once the type is put back, the same
    // pointer is found.
    EXPECT_TRUE(!TestGreeting_var(a));
    dynamic_cast<VYRMemObject*>(a.Ptr())->SetLateType("VYRTestThing");
    EXPECT_EQ(TestGreeting_var(a).Ptr(), onA.Ptr());
}

TEST_F(BindingTest, BoundImplementationAnswersForItsObject)
{
    VYRBaseUnknown_var thing = TestThing::Make("VYRTestThing");
    TestGreeting_var greeting(thing);
    ASSERT_TRUE(greeting);

    EXPECT_EQ(IdentityOf(greeting), thing.Ptr());
    EXPECT_EQ(greeting->WasBoundWhenBuilt(), 1) << "the implementation reaches its object from its constructor on";

    TestNative_var native(greeting);
    ASSERT_TRUE(native);
    EXPECT_EQ(native->Answer(), 42);
    EXPECT_EQ(IdentityOf(native), thing.Ptr());
}

TEST_F(BindingTest, SetExtensionOfServesAFurtherLateType)
{
    VYRBaseUnknown_var further = TestThing::Make("VYRTestOtherThing");
    TestGreeting_var greeting(further);
    ASSERT_TRUE(greeting);
    EXPECT_EQ(VYRBoundObject(greeting), further.Ptr());
    EXPECT_STREQ(greeting->IsA(), "VYRETestGreeting");
}

TEST_F(BindingTest, FailingAllocationMakesTheQueryFail)
{
    VYRBaseUnknown_var thing = TestThing::Make("VYRTestThing");
    // Armed once the thing exists, so that the first allocation counted falls in the binding
    // query. The empty name stands for any operation.
    VYRFaultGate::Arm("", 1, VYRFaultMode::Allocation);
    TestGreeting_var greeting(thing);
    EXPECT_TRUE(VYRFaultGate::Fired());
    EXPECT_TRUE(!greeting);
    // The failed binding gave back whatever it took: only the test's handle still counts.
    EXPECT_EQ(VYRAudit::RefCount(thing), 1);
    VYRFaultGate::Disarm();

    TestGreeting_var afterwards(thing);
    EXPECT_TRUE(afterwards);
}

TEST_F(BindingTest, ConstructorThatRaisesLeavesNothingBound)
{
    VYRBaseUnknown_var fragile = TestThing::Make("VYRTestFragileThing");
    EXPECT_THROW(TestGreeting_var greeting(fragile), VYRError);
    EXPECT_EQ(VYRAudit::RefCount(fragile), 1);

    // The object being bound is not handed to whatever is built next.
    VYRBaseUnknown_var thing = TestThing::Make("VYRTestThing");
    TestGreeting_var greeting(thing);
    ASSERT_TRUE(greeting);
    EXPECT_EQ(VYRBoundObject(greeting), thing.Ptr());
    EXPECT_EQ(VYRAudit::RefCount(fragile), 1);
}

TEST_F(BindingTest, ComponentIsInstantiatedByItsRegisteredName)
{
    void* answer = nullptr;
    ASSERT_GE(VYRInstantiateComponent("VYRTestCreator", IID_VYRITestGreeting, &answer), 0);
    ASSERT_NE(answer, nullptr);
    TestGreeting_var greeting(static_cast<VYRITestGreeting*>(answer));
    // The handle holds its own reference by now, so the one handed out with the answer can go;
    // released before the handle was built, it could have taken the component with it.
    static_cast<VYRITestGreeting*>(answer)->Release();
    EXPECT_STREQ(greeting->IsA(), "VYRETestGreeting");

    answer = reinterpret_cast<void*>(0x1);
    EXPECT_LT(VYRInstantiateComponent("VYRNoSuchComponent", IID_VYRITestGreeting, &answer), 0);
    EXPECT_EQ(answer, nullptr);
}

}  // namespace
