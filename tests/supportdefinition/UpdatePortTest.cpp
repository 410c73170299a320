// Refreshing one port through its update actor.
#include <gtest/gtest.h>

#include "SupportFixture.h"
#include "VYREnsServices.h"

using namespace support_test;

namespace {

// Tests VYREnsServices::UpdatePort on an empty port published on a support. Each test calls the
// service, then reads its status and what the model, the audit, the fault gate or the journal
// recorded. The hand-back switch is static state shared by the tests, so the tear-down turns it
// off before the next one runs.
class UpdatePortTest : public VYRModuleTest {
protected:
    void TearDown() override
    {
        VYRModel::SetUpdateHandsBackObject(false);
        VYRModuleTest::TearDown();
    }
};

TEST_F(UpdatePortTest, RunsOneUpdatePerCall)
{
    VYRBaseUnknown_var support = VYRModel::SupportReference("Tray");
    VYRBaseUnknown_var port = VYRModel::EmptyPort(support, "Port");
    // Taken once the handle holds the port: a reference leaked by either call below would show as
    // a higher count at the end.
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
    // Counted after the fixture's objects are made, so that only an object the update hands back
    // can raise it.
    const int alive = VYRAudit::LiveCount();

    EXPECT_EQ(VYREnsServices::UpdatePort(port), S_OK);

    EXPECT_EQ(VYRModel::UpdateCount(port), 1);
    EXPECT_EQ(VYRAudit::LiveCount(), alive) << VYRAudit::Report();
}

TEST_F(UpdatePortTest, FailingUpdateAnswersItsStatus)
{
    VYRBaseUnknown_var support = VYRModel::SupportReference("Tray");
    VYRBaseUnknown_var port = VYRModel::EmptyPort(support, "Port");

    // E_OUTOFMEMORY tells the update's own status from a general E_FAIL put in its place.
    VYRFaultGate::Arm("VYRIAssemblyUpdateActor::Update", 1, VYRFaultMode::Status, E_OUTOFMEMORY);
    EXPECT_EQ(VYREnsServices::UpdatePort(port), E_OUTOFMEMORY);
    EXPECT_TRUE(VYRFaultGate::Fired());
}

// Nothing but a PLM port is updated, and nothing is called for anything else.
TEST_F(UpdatePortTest, RefusesWhatIsNoPort)
{
    VYRBaseUnknown_var support = VYRModel::SupportReference("Tray");
    VYRBaseUnknown_var instance = VYRModel::Instance(support);
    VYRBaseUnknown_var empty;

    VYRJournal::Start();
    // A null handle, a support reference and an instance, listed by address so that the handles
    // themselves are passed.
    for (VYRBaseUnknown_var* object : {&empty, &support, &instance})
        EXPECT_EQ(VYREnsServices::UpdatePort(*object), E_INVALIDARG);
    VYRJournal::Stop();

    EXPECT_EQ(VYRJournal::Count("VYRIAssemblyUpdateActor::Update"), 0);
    EXPECT_TRUE(!!support);
}

}  // namespace
