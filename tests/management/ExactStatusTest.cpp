// The exact answers of the reference axis, the port update and the section removal where a
// platform call fails, succeeds with nothing, or answers a success other than S_OK.
#include <string>
#include <vector>

#include "VYRModuleTest.h"

#include "VYRCallTurn.h"
#include "VYREnsServices.h"
#include "VYRIEnsFactory.h"
#include "VYRIEscAdvancedSection.h"
#include "VYRIEscProfiledSection.h"
#include "VYRIEscSupportManagement.h"
#include "VYRIGSMLinePtDir.h"
#include "VYRMathVector.h"
#include "VYRModel.h"

extern "C" VYRBaseUnknown* CreateBOAVYRIEscSupportManagementVYREEscSupportManagement(VYRBaseUnknown*, VYRBaseUnknown*);

namespace {

using call_turn::kInjected;
using call_turn::kUnanswered;
using Names = std::vector<std::string>;

class ReferenceAxisStatusTest : public VYRModuleTest {
protected:
    void SetUp() override
    {
        VYRModuleTest::SetUp();
        reference_ = VYRModel::Reference("Holder");
        part_ = VYRModel::PartOf(reference_);
        point_ = VYRModel::Point(part_, VYRMathVector(0.5, 0, 0));
        plane_ = VYRModel::Plane(part_, VYRMathVector(1, 1, 1), VYRMathVector(0, 0, 1));
    }
    void TearDown() override
    {
        plane_ = point_ = part_ = reference_ = nullptr;
        VYRModuleTest::TearDown();
    }

    // Builds the axis; the line comes back in a handle (the caller's reference released).
    HRESULT Build(VYRIGSMLinePtDir_var& line)
    {
        VYRIGSMLinePtDir* raw = nullptr;
        HRESULT status = VYREnsServices::CreateTheReferenceAxis(point_, plane_, &raw);
        line = raw;
        if (raw) raw->Release();
        return status;
    }

    std::vector<std::string> CleanBuild()
    {
        VYRIGSMLinePtDir_var line;
        std::vector<std::string> calls = call_turn::CleanCalls([&] { EXPECT_EQ(Build(line), S_OK); });
        EXPECT_TRUE(line);
        return calls;
    }

    VYRBaseUnknown_var reference_, part_, point_, plane_;
};

// The plane's own query: a failure answers its code; any other answer than S_OK with the plane
// (nothing handed back, or another success) makes no line and answers E_FAIL. The part is
// brought up to date on every path.
TEST_F(ReferenceAxisStatusTest, ThePlaneQueryDecides)
{
    const long planeQuery = call_turn::TurnBefore(CleanBuild(), "QueryInterface", "VYRPlane::GetOriginAndNormal");
    ASSERT_GT(planeQuery, 0);
    const call_turn::Answering cases[] = {
        {"failed", VYRFaultMode::Status, kInjected, kInjected},
        {"nothing handed back", VYRFaultMode::Empty, S_OK, E_FAIL},
        {"another success, nothing handed back", VYRFaultMode::Success, S_FALSE, E_FAIL},
        {"another success with the plane", VYRFaultMode::SuccessWithResult, S_FALSE, E_FAIL}};
    for (const call_turn::Answering& c : cases) {
        SCOPED_TRACE(c.name);
        const int features = VYRModel::FeatureCount(part_);
        VYRIGSMLinePtDir* raw = nullptr;
        VYRJournal::Start();
        const HRESULT status = call_turn::AnswerUnder("QueryInterface", planeQuery, c.mode, c.status, [&] {
            return VYREnsServices::CreateTheReferenceAxis(point_, plane_, &raw);
        });
        VYRJournal::Stop();
        EXPECT_EQ(status, c.answer);
        EXPECT_EQ(raw, nullptr);
        EXPECT_EQ(VYRModel::FeatureCount(part_), features) << "no line is made";
        EXPECT_EQ(VYRJournal::Count("VYRIGSMFactory::CreateLine"), 0);
        EXPECT_EQ(VYRJournal::Matching("VYRISpecObject::Update ").size(), 1u) << "the part is brought up to date";
    }
}

// The first line is computed with 0 once made; its answer is not read.
TEST_F(ReferenceAxisStatusTest, TheFirstLineIsComputedAndItsAnswerIgnored)
{
    VYRJournal::Start();
    VYRIGSMLinePtDir_var line;
    ASSERT_EQ(Build(line), S_OK);
    VYRJournal::Stop();
    EXPECT_EQ(VYRJournal::Matching("VYRIGSMLinePtDir::Compute "), Names{"VYRIGSMLinePtDir::Compute 0"});
    line = nullptr;

    EXPECT_EQ(call_turn::AnswerUnder("VYRIGSMLinePtDir::Compute", 1, VYRFaultMode::Status, kInjected,
                                     [&] { return Build(line); }),
              S_OK);
    EXPECT_TRUE(line);
}

// The final query hands the line out: its answer is the result, and a success without the line
// is a failure, never a success with an empty out-argument.
TEST_F(ReferenceAxisStatusTest, TheFinalQueryGivesTheAnswer)
{
    const long finalQuery = call_turn::TurnBefore(CleanBuild(), "QueryInterface", "VYRISpecObject::Update");
    ASSERT_GT(finalQuery, 0);
    struct Case {
        const char* name;
        VYRFaultMode mode;
        HRESULT status;
        HRESULT answer;
        bool line;
    };
    const Case cases[] = {{"failed", VYRFaultMode::Status, kInjected, kInjected, false},
                          {"nothing handed back", VYRFaultMode::Empty, S_OK, E_FAIL, false},
                          {"another success, nothing handed back", VYRFaultMode::Success, S_FALSE, E_FAIL, false},
                          {"another success with the line", VYRFaultMode::SuccessWithResult, S_FALSE, S_FALSE, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VYRIGSMLinePtDir* raw = nullptr;
        EXPECT_EQ(call_turn::AnswerUnder("QueryInterface", finalQuery, c.mode, c.status,
                                         [&] { return VYREnsServices::CreateTheReferenceAxis(point_, plane_, &raw); }),
                  c.answer);
        EXPECT_EQ(raw != nullptr, c.line);
        if (raw) raw->Release();
    }
}

using PortUpdateStatusTest = VYRModuleTest;

// The update actor's own query: a failure answers its code and updates nothing; a success without
// the actor updates nothing and answers that success.
TEST_F(PortUpdateStatusTest, TheActorQueryDecides)
{
    VYRBaseUnknown_var support = VYRModel::SupportReference("Tray");
    VYRBaseUnknown_var port = VYRModel::EmptyPort(support, "Port");
    const long actorQuery =
        call_turn::TurnBefore(call_turn::CleanCalls([&] { EXPECT_EQ(VYREnsServices::UpdatePort(port), S_OK); }),
                              "QueryInterface", "VYRIAssemblyUpdateActor::Update");
    ASSERT_GT(actorQuery, 0);
    const int updates = VYRModel::UpdateCount(port);
    struct Case {
        const char* name;
        VYRFaultMode mode;
        HRESULT status;
        HRESULT answer;
        int updated;
    };
    const Case cases[] = {{"failed", VYRFaultMode::Status, kInjected, kInjected, 0},
                          {"another success, nothing handed back", VYRFaultMode::Success, S_FALSE, S_FALSE, 0},
                          {"another success with the actor", VYRFaultMode::SuccessWithResult, S_FALSE, S_OK, 1}};
    int expected = updates;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(call_turn::AnswerUnder("QueryInterface", actorQuery, c.mode, c.status,
                                         [&] { return VYREnsServices::UpdatePort(port); }),
                  c.answer);
        expected += c.updated;
        EXPECT_EQ(VYRModel::UpdateCount(port), expected);
    }
}

class ManagementStatusTest : public VYRModuleTest {
protected:
    void SetUp() override
    {
        VYRModuleTest::SetUp();
        support_ = VYRModel::Reference("Tray");
        VYRIEnsFactory_var factory(support_);
        ASSERT_TRUE(factory);
        ASSERT_EQ(factory->MakeSupport(VYRBaseUnknown_var()), S_OK);
        part_ = VYRModel::PartOf(support_);
        management_ = support_;
        ASSERT_TRUE(management_);
    }
    void TearDown() override
    {
        management_ = nullptr;
        part_ = support_ = nullptr;
        VYRModuleTest::TearDown();
    }

    VYRBaseUnknown_var AddAdvanced(double x)
    {
        VYRBaseUnknown_var section;
        EXPECT_EQ(management_->AddAdvancedSection(VYRModel::Point(part_, {x, 0, 0}),
                                                  VYRModel::Plane(part_, {x, 0, 0}, {1, 0, 0}),
                                                  VYRModel::Plane(part_, {0, 5, 0}, {0, 1, 0}),
                                                  VYRModel::Plane(part_, {x, 0, 0}, {0, 0, 1}), section),
                  S_OK);
        return section;
    }

    VYRBaseUnknown_var AddProfiled(const VYRBaseUnknown_var& axisSystem)
    {
        VYRBaseUnknown_var section;
        EXPECT_EQ(management_->AddProfiledSection(axisSystem, VYRModel::LengthParameter("Depth", 0.1),
                                                  VYRModel::LengthParameter("Height", 0.2),
                                                  VYRModel::LengthParameter("Width", 0.3), section, 1, 0),
                  S_OK);
        return section;
    }

    Names PortNames() const { return VYRModel::PortNames(support_); }

    VYRBaseUnknown_var support_, part_;
    VYRIEscSupportManagement_var management_;
};

// An addition whose listing of the support's ports fails, or hands back no listing, cannot number
// its section: E_FAIL, and nothing is created.
TEST_F(ManagementStatusTest, AnAdditionWhoseListingFailsCreatesNothing)
{
    AddAdvanced(0);
    VYRModel::Publish(support_, "Fixing.1", VYRModel::Point(part_, {0, 9, 0}));
    struct Case {
        const char* name;
        const char* call;
        long turn;
        VYRFaultMode mode;
    };
    const Case cases[] = {{"listing fails", "VYRIPLMPorts::ListPorts", 1, VYRFaultMode::Status},
                          {"no listing handed back", "VYRIPLMPorts::ListPorts", 1, VYRFaultMode::Empty},
                          {"another success, no listing", "VYRIPLMPorts::ListPorts", 1, VYRFaultMode::Success}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Names before = PortNames();
        const int features = VYRModel::FeatureCount(part_);
        VYRBaseUnknown_var point = VYRModel::Point(part_, {3, 0, 0});
        VYRBaseUnknown_var entry = VYRModel::Plane(part_, {3, 0, 0}, {1, 0, 0});
        VYRBaseUnknown_var output = VYRModel::Plane(part_, {0, 5, 0}, {0, 1, 0});
        VYRBaseUnknown_var section;
        EXPECT_EQ(call_turn::AnswerUnder(c.call, c.turn, c.mode, kInjected,
                                         [&] {
                                             return management_->AddAdvancedSection(point, entry, output,
                                                                                    VYRBaseUnknown_var(), section);
                                         }),
                  E_FAIL);
        EXPECT_FALSE(section);
        EXPECT_EQ(PortNames(), before);
        EXPECT_EQ(VYRModel::FeatureCount(part_), features + 3) << "only the three elements made here";
    }
}

// A removal on a reference that lacks what it needs fails with E_FAIL and removes nothing.
TEST_F(ManagementStatusTest, AReferenceWithoutTheNeededInterfacesRefusesExactly)
{
    VYRBaseUnknown_var section = AddAdvanced(0);
    const Names before = PortNames();
    struct Case {
        const char* name;
        VYRBaseUnknown_var object;
    };
    const Case cases[] = {{"no support reference behaviour", VYRModel::Reference("Plain")},
                          {"no ports", VYRModel::StringParameter("Label", "Tray")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VYRBaseUnknown* raw = CreateBOAVYRIEscSupportManagementVYREEscSupportManagement(c.object, nullptr);
        VYRIEscSupportManagement_var other(raw);
        if (raw) raw->Release();
        ASSERT_TRUE(other);
        EXPECT_EQ(other->RemoveSection(section), E_FAIL);
        EXPECT_EQ(PortNames(), before);
    }
}

// A section whose number is 0 is read, but is no section: refused, nothing removed.
TEST_F(ManagementStatusTest, SectionNumberZeroIsRefusedWithNothingRemoved)
{
    VYRBaseUnknown_var point = VYRModel::Point(part_, {0, 0, 0});
    VYRBaseUnknown_var advanced = VYRModel::Publish(support_, "QEFSUPPORT-RefPoint0", point);
    VYRModel::Publish(support_, "QEFSUPPORT-RefPlane1.0", VYRModel::Plane(part_, {0, 0, 0}, {1, 0, 0}));
    VYRBaseUnknown_var axisSystem = VYRModel::AxisSystem(part_, {0, 0, 0});
    VYRBaseUnknown_var profiled =
        VYRModel::Publish(support_, "ROUTINGSECTION.0", axisSystem, true, "SectionRoutingPort");
    const Names before = PortNames();
    const int features = VYRModel::FeatureCount(part_);

    EXPECT_EQ(management_->RemoveSection(advanced), E_FAIL);
    EXPECT_EQ(management_->RemoveSection(profiled), E_FAIL);
    EXPECT_EQ(PortNames(), before);
    EXPECT_EQ(VYRModel::FeatureCount(part_), features);
}

// Removing the last advanced section fails exactly with E_FAIL when its output-plane port cannot
// be removed; with other sections left, or their count unknown, the output plane is not touched.
TEST_F(ManagementStatusTest, TheLastSectionsOutputPlaneDecides)
{
    VYRBaseUnknown_var section = AddAdvanced(0);
    long removals = 0;
    {
        // How many ports a removal names, the output plane last: counted on a twin support.
        VYRBaseUnknown_var twin = VYRModel::Reference("Twin");
        VYRIEnsFactory_var factory(twin);
        ASSERT_EQ(factory->MakeSupport(VYRBaseUnknown_var()), S_OK);
        VYRIEscSupportManagement_var management(twin);
        VYRBaseUnknown_var part = VYRModel::PartOf(twin);
        VYRBaseUnknown_var twinSection;
        ASSERT_EQ(management->AddAdvancedSection(VYRModel::Point(part, {0, 0, 0}),
                                                 VYRModel::Plane(part, {0, 0, 0}, {1, 0, 0}),
                                                 VYRModel::Plane(part, {0, 5, 0}, {0, 1, 0}),
                                                 VYRModel::Plane(part, {0, 0, 0}, {0, 0, 1}), twinSection),
                  S_OK);
        for (const std::string& call :
             call_turn::CleanCalls([&] { EXPECT_EQ(management->RemoveSection(twinSection), S_OK); }))
            if (call == "VYRIPLMPorts::RemovePortByName") ++removals;
    }
    ASSERT_GT(removals, 1);

    EXPECT_EQ(call_turn::AnswerUnder("VYRIPLMPorts::RemovePortByName", removals, VYRFaultMode::Status, kInjected,
                                     [&] { return management_->RemoveSection(section); }),
              E_FAIL);
    EXPECT_EQ(PortNames(), Names{"QEFSUPPORT-RefPlane2"});

    // Another section left, and the count of sections left unknown: S_OK, the output plane kept.
    VYRBaseUnknown_var first = AddAdvanced(1);
    VYRBaseUnknown_var second = AddAdvanced(2);
    EXPECT_EQ(management_->RemoveSection(first), S_OK);
    EXPECT_TRUE(VYRModel::PortNamed(support_, "QEFSUPPORT-RefPlane2"));
    EXPECT_EQ(call_turn::AnswerUnder("VYRIPLMPorts::ListPorts", 1, VYRFaultMode::Status, kInjected,
                                     [&] { return management_->RemoveSection(second); }),
              S_OK);
    EXPECT_TRUE(VYRModel::PortNamed(support_, "QEFSUPPORT-RefPlane2"));
}

// A profiled removal whose axis system cannot be read or deleted keeps its port; a port that
// cannot be removed is E_FAIL.
TEST_F(ManagementStatusTest, AFailedProfiledRemovalStepIsExactlyAFailure)
{
    struct Case {
        const char* name;
        const char* call;
        VYRFaultMode mode;
        bool portStays;
        bool axisStays;
    };
    const Case cases[] = {
        {"axis system unread", "VYRIPrdLinkableObjectMediator::GetGeometry", VYRFaultMode::Status, true, true},
        {"axis system not deleted", "VYREsbGeometricalServices::RemoveObject", VYRFaultMode::Status, true, true},
        {"port not removed", "VYRIPLMPorts::RemovePortByName", VYRFaultMode::Status, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VYRBaseUnknown_var axisSystem = VYRModel::AxisSystem(part_, {0, 0, 0});
        VYRBaseUnknown_var section = AddProfiled(axisSystem);
        const std::string name = PortNames().back();
        EXPECT_EQ(
            call_turn::AnswerUnder(c.call, 1, c.mode, kInjected, [&] { return management_->RemoveSection(section); }),
            E_FAIL);
        EXPECT_EQ(!!VYRModel::PortNamed(support_, name.c_str()), c.portStays);
        EXPECT_EQ(VYRModel::PartHolds(part_, axisSystem), c.axisStays);
    }
}

}  // namespace
