// Refreshing one port through its update actor, and its exact answers where the actor's query
// fails or succeeds otherwise.
#include "VYRModuleTest.h"

#include "VYRAudit.h"
#include "VYRCallTurn.h"
#include "VYREnsServices.h"
#include "VYRFaultGate.h"
#include "VYRJournal.h"
#include "VYRModel.h"

namespace {

// Calls VYREnsServices::UpdatePort on model objects and judges it by its status, the port's update
// count and VYRAudit's object and reference counts. Tests build a support reference, put an empty
// port on it and compare counts before and after the call. The last test first records an
// undisturbed call to locate one query in it, then repeats the call with that query answering
// otherwise. The hand-back switch set by one test is shared model state, so TearDown clears it.
class UpdatePortTest : public VYRModuleTest {
protected:
    void TearDown() override
    {
        // Done here rather than at the end of the test, so the switch is also cleared when a test
        // stops early on a fatal assertion.
        VYRModel::SetUpdateHandsBackObject(false);
        VYRModuleTest::TearDown();
    }
};

TEST_F(UpdatePortTest, RunsOneUpdatePerCall)
{
    VYRBaseUnknown_var support = VYRModel::SupportReference("Tray");
    VYRBaseUnknown_var port = VYRModel::EmptyPort(support, "Port");
    // Taken once the port exists, so the final comparison shows that two updates leave no net
    // reference on it.
    const int references = VYRAudit::RefCount(port);

    EXPECT_EQ(VYREnsServices::UpdatePort(port), S_OK);
    EXPECT_EQ(VYRModel::UpdateCount(port), 1);
    EXPECT_EQ(VYREnsServices::UpdatePort(port), S_OK);
    EXPECT_EQ(VYRModel::UpdateCount(port), 2);
    EXPECT_EQ(VYRAudit::RefCount(port), references);
}

TEST_F(UpdatePortTest, ReleasesWhatTheUpdateHandsBack)
{
    VYRBaseUnknown_var support = VYRModel::SupportReference("Tray");
    VYRBaseUnknown_var port = VYRModel::EmptyPort(support, "Port");
    VYRModel::SetUpdateHandsBackObject(true);
    // Counted after the switch is set and both objects exist, so an object handed back by the
    // update and not released shows as a higher count.
    const int alive = VYRAudit::LiveCount();

    EXPECT_EQ(VYREnsServices::UpdatePort(port), S_OK);

    EXPECT_EQ(VYRModel::UpdateCount(port), 1);
    EXPECT_EQ(VYRAudit::LiveCount(), alive) << VYRAudit::Report();
}

TEST_F(UpdatePortTest, FailingUpdateAnswersItsStatus)
{
    VYRBaseUnknown_var support = VYRModel::SupportReference("Tray");
    VYRBaseUnknown_var port = VYRModel::EmptyPort(support, "Port");

    VYRFaultGate::Arm("VYRIAssemblyUpdateActor::Update", 1, VYRFaultMode::Status, E_OUTOFMEMORY);
    EXPECT_EQ(VYREnsServices::UpdatePort(port), E_OUTOFMEMORY);
    // Shows that the status came from the armed fault and not from an earlier refusal that never
    // reached the update.
    EXPECT_TRUE(VYRFaultGate::Fired());
}

// Nothing but a PLM port is updated, and nothing is called for anything else.
TEST_F(UpdatePortTest, RefusesWhatIsNoPort)
{
    VYRBaseUnknown_var support = VYRModel::SupportReference("Tray");
    VYRBaseUnknown_var instance = VYRModel::Instance(support);
    VYRBaseUnknown_var empty;

    // Recording starts after the objects are built, so the count below covers the three refused
    // calls alone.
    VYRJournal::Start();
    for (VYRBaseUnknown_var* object : {&empty, &support, &instance})
        EXPECT_EQ(VYREnsServices::UpdatePort(*object), E_INVALIDARG);
    VYRJournal::Stop();

    EXPECT_EQ(VYRJournal::Count("VYRIAssemblyUpdateActor::Update"), 0);
    // The handles are passed by address through the loop, so this checks that a refused call
    // leaves the caller's own handle set.
    EXPECT_TRUE(!!support);
}

using call_turn::kInjected;

using PortUpdateStatusTest = VYRModuleTest;

// The update actor's own query: a failure answers its code and updates nothing; a success without
// the actor updates nothing and answers that success.
TEST_F(PortUpdateStatusTest, TheActorQueryDecides)
{
    VYRBaseUnknown_var support = VYRModel::SupportReference("Tray");
    VYRBaseUnknown_var port = VYRModel::EmptyPort(support, "Port");
    // Finds which QueryInterface call comes just before the update, so that the cases can disturb
    // that query and leave the others alone.
    const long actorQuery =
        call_turn::TurnBefore(call_turn::CleanCalls([&] { EXPECT_EQ(VYREnsServices::UpdatePort(port), S_OK); }),
                              "QueryInterface", "VYRIAssemblyUpdateActor::Update");
    ASSERT_GT(actorQuery, 0);
    // Read after the recording, because that undisturbed call has already updated the port once.
    const int updates = VYRModel::UpdateCount(port);
    struct Case {
        const char* name;
        VYRFaultMode mode;
        HRESULT status;
        HRESULT answer;
        int updated;
    };
    // In the last case the actor arrives along with S_FALSE, so the update runs and its own S_OK
    // is the answer.
    const Case cases[] = {{"failed", VYRFaultMode::Status, kInjected, kInjected, 0},
                          {"another success, nothing handed back", VYRFaultMode::Success, S_FALSE, S_FALSE, 0},
                          {"another success with the actor", VYRFaultMode::SuccessWithResult, S_FALSE, S_OK, 1}};
    int expected = updates;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(call_turn::AnswerUnder("QueryInterface", actorQuery, c.mode, c.status,
                                         [&] { return VYREnsServices::UpdatePort(port); }),
                  c.answer);
        // All cases share one port, so the expectation is a running total: starting from 1 it
        // stays 1, 1 and then becomes 2.
        expected += c.updated;
        EXPECT_EQ(VYRModel::UpdateCount(port), expected);
    }
}

}  // namespace
