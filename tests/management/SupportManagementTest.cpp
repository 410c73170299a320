// Adding and removing sections of a support reference, end to end through the platform: the
// support starts as a plain reference typed with the factory.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "VYRModuleTest.h"
#include "VYRConveniences.h"

#include "VYRError.h"
#include "VYRIEnsFactory.h"
#include "VYRIEnsSupportDefinition.h"
#include "VYRIEscAdvancedSection.h"
#include "VYRIEscProfiledSection.h"
#include "VYRIEscSupportManagement.h"
#include "VYRIEscSupportReference.h"
#include "VYRIGSMLinePtDir.h"
#include "VYRILinkableObject.h"
#include "VYRIPLMPort.h"
#include "VYRIPLMPorts.h"
#include "VYRMathVector.h"
#include "VYRJournal.h"
#include "VYRModel.h"
#include "VYRSupportState.h"
#include "VYRCallTurn.h"
#include "VYREnsServices.h"

namespace {

using Names = std::vector<std::string>;

using vyrtest::SameObject;
using vyrtest::StateOf;
using vyrtest::SupportState;

// The geometry that one advanced addition takes.
struct AdvancedInput {
    VYRBaseUnknown_var point;
    VYRBaseUnknown_var entryPlane;
    VYRBaseUnknown_var outputPlane;
    VYRBaseUnknown_var basePlane;  // empty: the entry line is the reference axis
};

class SupportManagementTest : public VYRModuleTest {
protected:
    void SetUp() override
    {
        VYRModuleTest::SetUp();
        support_ = MakeSupport("Tray");
        part_ = VYRModel::PartOf(support_);
        ASSERT_TRUE(part_);
    }

    void TearDown() override
    {
        part_ = nullptr;
        support_ = nullptr;
        VYRModuleTest::TearDown();
    }

    static VYRBaseUnknown_var MakeSupport(const char* name) { return vyrtest::MadeSupport(name); }

    // A section at x: a vertical entry plane across x, the output plane y = 5 and, when asked, a
    // base plane (the horizontal plane z = 0), each a new feature of the part.
    AdvancedInput Advanced(double x, bool withBasePlane, const VYRBaseUnknown_var& support = nullptr)
    {
        VYRBaseUnknown_var part = support ? VYRModel::PartOf(support) : part_;
        AdvancedInput input;
        input.point = VYRModel::Point(part, VYRMathVector(x, 0, 0));
        input.entryPlane = VYRModel::Plane(part, VYRMathVector(x, 0, 0), VYRMathVector(1, 0, 0));
        input.outputPlane = VYRModel::Plane(part, VYRMathVector(0, 5, 0), VYRMathVector(0, 1, 0));
        if (withBasePlane) input.basePlane = VYRModel::Plane(part, VYRMathVector(x, 0, 0), VYRMathVector(0, 0, 1));
        return input;
    }

    HRESULT AddAdvanced(const AdvancedInput& input, VYRBaseUnknown_var& section,
                        const VYRBaseUnknown_var& support = nullptr)
    {
        VYRIEscSupportManagement_var management(support ? support : support_);
        EXPECT_TRUE(management);
        if (!management) return E_NOINTERFACE;
        return management->AddAdvancedSection(input.point, input.entryPlane, input.outputPlane, input.basePlane,
                                              section);
    }

    HRESULT AddProfiled(const VYRBaseUnknown_var& axisSystem, VYRBaseUnknown_var& section, int shape = 1,
                        int arrangement = 0, const VYRBaseUnknown_var& support = nullptr)
    {
        VYRIEscSupportManagement_var management(support ? support : support_);
        EXPECT_TRUE(management);
        if (!management) return E_NOINTERFACE;
        VYRBaseUnknown_var depth = VYRModel::LengthParameter("Depth", 0.1);
        VYRBaseUnknown_var height = VYRModel::LengthParameter("Height", 0.2);
        VYRBaseUnknown_var width = VYRModel::LengthParameter("Width", 0.3);
        return management->AddProfiledSection(axisSystem, depth, height, width, section, shape, arrangement);
    }

    HRESULT Remove(const VYRBaseUnknown_var& section)
    {
        VYRIEscSupportManagement_var management(support_);
        return management->RemoveSection(section);
    }

    Names PortNames() const { return VYRModel::PortNames(support_); }

    bool Published(const char* name, const VYRBaseUnknown_var& element) const
    {
        return SameObject(VYRModel::PublishedElement(support_, name), element);
    }

    static int SectionNumber(const VYRBaseUnknown_var& section)
    {
        int number = -1;
        VYRIEscAdvancedSection_var advanced(section);
        if (advanced) advanced->GetSectionNumber(number);
        VYRIEscProfiledSection_var profiled(section);
        if (profiled) profiled->GetSectionNumber(number);
        return number;
    }

    VYRBaseUnknown_var support_;
    VYRBaseUnknown_var part_;
};

TEST_F(SupportManagementTest, FirstAdvancedSectionPublishesItsElementsAndTheOutputPlane)
{
    AdvancedInput input = Advanced(0.0, false);
    VYRBaseUnknown_var section;
    ASSERT_EQ(AddAdvanced(input, section), S_OK);

    EXPECT_EQ(PortNames(),
              (Names{"QEFSUPPORT-RefPoint1", "QEFSUPPORT-RefPlane1.1", "QEFSUPPORT-RefLine1", "QEFSUPPORT-RefPlane2"}));
    EXPECT_EQ(VYRModel::KnowledgeTypeOf(VYRModel::PortNamed(support_, "QEFSUPPORT-RefPoint1")), "RZMPort");
    EXPECT_TRUE(Published("QEFSUPPORT-RefPoint1", input.point));
    EXPECT_TRUE(Published("QEFSUPPORT-RefPlane1.1", input.entryPlane));
    EXPECT_TRUE(Published("QEFSUPPORT-RefPlane2", input.outputPlane));

    // The section handed back is the advanced section on the new entry-point port.
    VYRIEscAdvancedSection_var advanced(section);
    ASSERT_TRUE(advanced);
    EXPECT_TRUE(SameObject(section, VYRModel::PortNamed(support_, "QEFSUPPORT-RefPoint1")));
    EXPECT_EQ(SectionNumber(section), 1);

    // Without a base plane the entry line is the reference axis from the point, in the entry
    // plane x = 0.
    VYRIGSMLinePtDir_var line(VYRModel::PublishedElement(support_, "QEFSUPPORT-RefLine1"));
    ASSERT_TRUE(line);
    VYRMathVector start, end;
    ASSERT_EQ(line->GetEnds(start, end), S_OK);
    EXPECT_NEAR(start.GetX(), 0.0, 1e-9);
    EXPECT_NEAR(start.GetY(), 0.0, 1e-9);
    EXPECT_NEAR(start.GetZ(), 0.0, 1e-9);
    EXPECT_NEAR(end.GetX(), 0.0, 1e-9);
    EXPECT_NEAR((end.GetY() * end.GetY() + end.GetZ() * end.GetZ()), 0.02 * 0.02, 1e-12);
    EXPECT_EQ(VYRModel::UpdateCount(VYRModel::PortNamed(support_, "QEFSUPPORT-RefPoint1")), 1);
}

TEST_F(SupportManagementTest, SecondSectionKeepsTheFirstOutputPlaneAndTheDefinitionReadsBoth)
{
    AdvancedInput first = Advanced(0.0, false);
    AdvancedInput second = Advanced(1.0, true);
    VYRBaseUnknown_var firstSection, secondSection;
    ASSERT_EQ(AddAdvanced(first, firstSection), S_OK);
    ASSERT_EQ(AddAdvanced(second, secondSection), S_OK);

    EXPECT_EQ(SectionNumber(secondSection), 2);
    EXPECT_TRUE(Published("QEFSUPPORT-RefPoint2", second.point));
    EXPECT_TRUE(Published("QEFSUPPORT-RefPlane1.2", second.entryPlane));
    EXPECT_TRUE(Published("QEFSUPPORT-RefBasePlane.2", second.basePlane));
    EXPECT_FALSE(VYRModel::PortNamed(support_, "QEFSUPPORT-RefLine2"));
    EXPECT_TRUE(Published("QEFSUPPORT-RefPlane2", first.outputPlane));
    EXPECT_EQ(PortNames().size(), 7u);  // one output plane for the whole support

    // A definition built afresh on the support reads both sections from the publications.
    firstSection = nullptr;
    secondSection = nullptr;
    VYRIEnsSupportDefinition_var definition(support_);
    ASSERT_TRUE(definition);
    EXPECT_EQ(definition->GetNumberOfSections(), 2);
    VYRUnicodeString type;
    EXPECT_EQ(definition->GetSectionType(type, 1), S_OK);
    EXPECT_EQ(VYRStr(type), "Standard");
    EXPECT_EQ(definition->GetSectionType(type, 2), S_OK);
    EXPECT_EQ(VYRStr(type), "Retainer");
    EXPECT_EQ(definition->IsSupportAlreadyDefined(), 1);
    EXPECT_EQ(definition->IsAValidSupport(), S_OK);
}

TEST_F(SupportManagementTest, EntryPlaneOutOfPlaceFailsBeforeAnyPortExists)
{
    struct Case {
        const char* name;
        VYRMathVector entryNormal;
        VYRMathVector outputNormal;
        bool withBasePlane;
        VYRMathVector baseNormal;
    };
    const Case cases[] = {
        {"entry plane parallel to the output plane", {1, 0, 0}, {1, 0, 0}, false, {}},
        {"entry plane oblique to the base plane", {1, 0, 0}, {0, 1, 0}, true, {1, 0, 1}},
        {"no base plane and an entry plane oblique to the default plane", {0, 0, 1}, {0, 1, 0}, false, {}},
    };
    // The support already has a section, which a refused addition leaves alone.
    VYRBaseUnknown_var existing;
    ASSERT_EQ(AddAdvanced(Advanced(0.0, false), existing), S_OK);
    const Names before = PortNames();

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdvancedInput input;
        input.point = VYRModel::Point(part_, VYRMathVector(2, 0, 0));
        input.entryPlane = VYRModel::Plane(part_, VYRMathVector(2, 0, 0), c.entryNormal);
        input.outputPlane = VYRModel::Plane(part_, VYRMathVector(0, 5, 0), c.outputNormal);
        if (c.withBasePlane) input.basePlane = VYRModel::Plane(part_, VYRMathVector(2, 0, 0), c.baseNormal);

        VYRJournal::Start();
        VYRBaseUnknown_var section;
        EXPECT_EQ(AddAdvanced(input, section), E_FAIL);
        VYRJournal::Stop();

        EXPECT_FALSE(section);
        EXPECT_EQ(VYRJournal::Count("VYRIPLMPorts::CreatePort"), 0);
        EXPECT_EQ(PortNames(), before);
    }
}

TEST_F(SupportManagementTest, AlreadyPublishedElementDefinesNoSection)
{
    AdvancedInput input = Advanced(0.0, true);
    VYRModel::Publish(support_, "Elsewhere", input.point);
    VYRBaseUnknown_var axisSystem = VYRModel::AxisSystem(part_, VYRMathVector(0, 0, 0));
    VYRModel::Publish(support_, "Frame", axisSystem);
    const Names before = PortNames();

    VYRBaseUnknown_var section;
    EXPECT_EQ(AddAdvanced(input, section), E_FAIL);
    EXPECT_FALSE(section);
    EXPECT_EQ(PortNames(), before);

    EXPECT_EQ(AddProfiled(axisSystem, section), E_FAIL);
    EXPECT_FALSE(section);
    EXPECT_EQ(PortNames(), before);
    EXPECT_TRUE(VYRModel::PartHolds(part_, axisSystem));
}

TEST_F(SupportManagementTest, UnusableArgumentsAreRefusedWithNoPort)
{
    AdvancedInput input = Advanced(0.0, true);
    VYRBaseUnknown_var axisSystem = VYRModel::AxisSystem(part_, VYRMathVector(0, 0, 0));
    VYRBaseUnknown_var depth = VYRModel::LengthParameter("Depth", 0.1);
    VYRBaseUnknown_var none;
    VYRBaseUnknown_var taken = VYRModel::Point(part_, VYRMathVector(9, 9, 9));
    VYRIEscSupportManagement_var management(support_);
    ASSERT_TRUE(management);

    struct Case {
        const char* name;
        HRESULT expected;
        std::function<HRESULT(VYRBaseUnknown_var&)> call;
    };
    const Case cases[] = {
        {"advanced without entry point", E_INVALIDARG,
         [&](VYRBaseUnknown_var& s) {
             return management->AddAdvancedSection(none, input.entryPlane, input.outputPlane, none, s);
         }},
        {"advanced without entry plane", E_INVALIDARG,
         [&](VYRBaseUnknown_var& s) {
             return management->AddAdvancedSection(input.point, none, input.outputPlane, none, s);
         }},
        {"advanced without output plane", E_INVALIDARG,
         [&](VYRBaseUnknown_var& s) {
             return management->AddAdvancedSection(input.point, input.entryPlane, none, none, s);
         }},
        {"advanced with an entry plane that is no plane", E_FAIL,
         [&](VYRBaseUnknown_var& s) {
             return management->AddAdvancedSection(input.point, taken, input.outputPlane, none, s);
         }},
        {"profiled without axis system", E_INVALIDARG,
         [&](VYRBaseUnknown_var& s) { return management->AddProfiledSection(none, depth, depth, depth, s, 0, 0); }},
        {"profiled without depth", E_INVALIDARG,
         [&](VYRBaseUnknown_var& s) {
             return management->AddProfiledSection(axisSystem, none, depth, depth, s, 0, 0);
         }},
        {"profiled without height", E_INVALIDARG,
         [&](VYRBaseUnknown_var& s) {
             return management->AddProfiledSection(axisSystem, depth, none, depth, s, 0, 0);
         }},
        {"profiled on a plane", E_INVALIDARG,
         [&](VYRBaseUnknown_var& s) {
             return management->AddProfiledSection(input.basePlane, depth, depth, depth, s, 0, 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VYRBaseUnknown_var section;
        EXPECT_EQ(c.call(section), c.expected);
        EXPECT_FALSE(section);
        EXPECT_TRUE(PortNames().empty());
    }

    // An out section that already holds an object is refused and kept.
    VYRBaseUnknown_var held = taken;
    EXPECT_EQ(management->AddAdvancedSection(input.point, input.entryPlane, input.outputPlane, none, held),
              E_INVALIDARG);
    EXPECT_EQ(management->AddProfiledSection(axisSystem, depth, depth, depth, held, 0, 0), E_INVALIDARG);
    EXPECT_TRUE(SameObject(held, taken));
    EXPECT_TRUE(PortNames().empty());
}

TEST_F(SupportManagementTest, ProfiledSectionWritesItsFiveAttributes)
{
    VYRBaseUnknown_var firstAxis = VYRModel::AxisSystem(part_, VYRMathVector(0, 0, 0));
    VYRBaseUnknown_var secondAxis = VYRModel::AxisSystem(part_, VYRMathVector(1, 0, 0));
    VYRBaseUnknown_var first, second;
    ASSERT_EQ(AddProfiled(firstAxis, first, 1, 0), S_OK);
    ASSERT_EQ(AddProfiled(secondAxis, second, 0, 1), S_OK);

    EXPECT_EQ(PortNames(), (Names{"ROUTINGSECTION.1", "ROUTINGSECTION.2"}));
    VYRBaseUnknown_var port = VYRModel::PortNamed(support_, "ROUTINGSECTION.1");
    EXPECT_EQ(VYRModel::KnowledgeTypeOf(port), "SectionRoutingPort");
    EXPECT_TRUE(Published("ROUTINGSECTION.1", firstAxis));
    EXPECT_TRUE(VYRIEscProfiledSection_var(first));
    EXPECT_TRUE(SameObject(first, port));
    EXPECT_DOUBLE_EQ(VYRModel::GetReal(port, "V_Depth"), 0.1);
    EXPECT_DOUBLE_EQ(VYRModel::GetReal(port, "V_Height"), 0.2);
    EXPECT_DOUBLE_EQ(VYRModel::GetReal(port, "V_Width"), 0.3);
    EXPECT_EQ(VYRModel::GetInteger(port, "V_Shape"), 1);
    EXPECT_EQ(VYRModel::GetInteger(port, "V_SectionArrangement"), 0);

    VYRBaseUnknown_var secondPort = VYRModel::PortNamed(support_, "ROUTINGSECTION.2");
    EXPECT_EQ(SectionNumber(second), 2);
    EXPECT_EQ(VYRModel::GetInteger(secondPort, "V_Shape"), 0);
    EXPECT_EQ(VYRModel::GetInteger(secondPort, "V_SectionArrangement"), 1);
}

TEST_F(SupportManagementTest, RemovingSectionsKeepsTheOutputPlaneUntilTheLastAndRenamesNothing)
{
    AdvancedInput first = Advanced(0.0, false);
    AdvancedInput second = Advanced(1.0, true);
    VYRBaseUnknown_var firstSection, secondSection, profiled;
    ASSERT_EQ(AddAdvanced(first, firstSection), S_OK);
    ASSERT_EQ(AddAdvanced(second, secondSection), S_OK);
    ASSERT_EQ(AddProfiled(VYRModel::AxisSystem(part_, VYRMathVector(0, 0, 0)), profiled), S_OK);

    EXPECT_EQ(Remove(firstSection), S_OK);
    EXPECT_EQ(PortNames(), (Names{"QEFSUPPORT-RefPlane2", "QEFSUPPORT-RefPoint2", "QEFSUPPORT-RefPlane1.2",
                                  "QEFSUPPORT-RefBasePlane.2", "ROUTINGSECTION.1"}));
    EXPECT_EQ(SectionNumber(secondSection), 2);
    EXPECT_TRUE(Published("QEFSUPPORT-RefPoint2", second.point));
    EXPECT_TRUE(Published("QEFSUPPORT-RefPlane2", first.outputPlane));
    // The base plane's geometry and the entry point's stay in the part.
    EXPECT_TRUE(VYRModel::PartHolds(part_, first.point));

    EXPECT_EQ(Remove(secondSection), S_OK);
    EXPECT_EQ(PortNames(), (Names{"ROUTINGSECTION.1"}));
    EXPECT_TRUE(VYRModel::PartHolds(part_, second.basePlane));
}

TEST_F(SupportManagementTest, RemovingAProfiledSectionDeletesItsAxisSystem)
{
    VYRBaseUnknown_var axisSystem = VYRModel::AxisSystem(part_, VYRMathVector(0, 0, 0));
    VYRBaseUnknown_var section;
    ASSERT_EQ(AddProfiled(axisSystem, section), S_OK);

    EXPECT_EQ(Remove(section), S_OK);
    EXPECT_TRUE(PortNames().empty());
    EXPECT_FALSE(VYRModel::PartHolds(part_, axisSystem));
}

// A removal deletes the elements it finds with the update flag set: the profiled section's axis
// system, and an advanced section's entry plane where it is still found once its port should be
// gone (each element is asked for right after its port's removal; here the removals of the entry
// point's and the entry plane's ports fail, so the plane is found and deleted).
TEST_F(SupportManagementTest, RemovalDeletesElementsWithTheUpdateFlag)
{
    const AdvancedInput input = Advanced(0.0, false);
    VYRBaseUnknown_var advanced, profiled;
    ASSERT_EQ(AddAdvanced(input, advanced), S_OK);
    const VYRBaseUnknown_var axis = VYRModel::AxisSystem(part_, VYRMathVector(0, 0, 0));
    ASSERT_EQ(AddProfiled(axis, profiled), S_OK);

    VYRJournal::Start();
    VYRFaultGate::Arm("VYRIPLMPorts::RemovePortByName", 1, VYRFaultMode::Status);
    VYRFaultGate::ArmAnother("VYRIPLMPorts::RemovePortByName", 2, VYRFaultMode::Status);
    EXPECT_EQ(Remove(advanced), S_OK);
    EXPECT_EQ(VYRFaultGate::FiredCount(), 2);
    VYRFaultGate::Disarm();
    EXPECT_EQ(Remove(profiled), S_OK);
    VYRJournal::Stop();
    EXPECT_FALSE(VYRModel::PartHolds(part_, input.entryPlane)) << "the advanced section's entry plane";
    EXPECT_TRUE(VYRModel::PartHolds(part_, input.point)) << "an element not found is not deleted";
    EXPECT_FALSE(VYRModel::PartHolds(part_, axis)) << "the profiled section's axis system";
    const std::vector<std::string> removals = VYRJournal::Matching("VYREsbGeometricalServices::RemoveObject ");
    ASSERT_EQ(removals.size(), 2u);
    for (const std::string& entry : removals) EXPECT_EQ(entry.substr(entry.size() - 5), " true") << entry;
}

TEST_F(SupportManagementTest, RemovingWhatIsNoSectionIsRefused)
{
    VYRBaseUnknown_var section;
    ASSERT_EQ(AddAdvanced(Advanced(0.0, true), section), S_OK);
    const Names before = PortNames();

    EXPECT_EQ(Remove(VYRBaseUnknown_var()), E_INVALIDARG);
    EXPECT_EQ(Remove(VYRModel::PortNamed(support_, "QEFSUPPORT-RefPlane2")), E_INVALIDARG);
    EXPECT_EQ(PortNames(), before);
}

// A removal whose last port is gone already (removed by another hand while the section handle
// was kept) cannot remove it: the platform's removal answers a failure, and so does the section's.
// For an advanced section that port is the support's output plane, once no section is left; for a
// profiled section, its own port, after its axis system was deleted.
TEST_F(SupportManagementTest, ARemovalWhoseLastPortIsGoneAlreadyIsAFailure)
{
    VYRBaseUnknown_var advanced;
    ASSERT_EQ(AddAdvanced(Advanced(0.0, true), advanced), S_OK);
    ASSERT_EQ(VYRIPLMPorts_var(support_)->RemovePortByName("QEFSUPPORT-RefPlane2"), S_OK);
    EXPECT_EQ(Remove(advanced), E_FAIL);
    EXPECT_TRUE(PortNames().empty());  // the section's own ports went all the same

    const VYRBaseUnknown_var axisSystem = VYRModel::AxisSystem(part_, VYRMathVector(0, 0, 0));
    VYRBaseUnknown_var profiled;
    ASSERT_EQ(AddProfiled(axisSystem, profiled), S_OK);
    ASSERT_EQ(VYRIPLMPorts_var(support_)->RemovePortByName("ROUTINGSECTION.1"), S_OK);
    EXPECT_EQ(Remove(profiled), E_FAIL);
    EXPECT_FALSE(VYRModel::PartHolds(part_, axisSystem));
    EXPECT_TRUE(PortNames().empty());
}

// A failed addition leaves the support and the caller's geometry as they were.

TEST_F(SupportManagementTest, FailedProfiledAdditionLeavesTheAxisSystemInItsPart)
{
    VYRBaseUnknown_var axisSystem = VYRModel::AxisSystem(part_, VYRMathVector(0, 0, 0));
    VYRBaseUnknown_var section;
    EXPECT_EQ(AddProfiled(axisSystem, section, 2, 0), E_FAIL);  // no such shape

    EXPECT_FALSE(section);
    EXPECT_TRUE(PortNames().empty());
    EXPECT_TRUE(VYRModel::PartHolds(part_, axisSystem));
}

TEST_F(SupportManagementTest, FailedFirstAdvancedAdditionKeepsAnOutputPlanePublishedBefore)
{
    VYRBaseUnknown_var outputPlane = VYRModel::Plane(part_, VYRMathVector(0, 5, 0), VYRMathVector(0, 1, 0));
    VYRModel::Publish(support_, "QEFSUPPORT-RefPlane2", outputPlane);
    AdvancedInput input = Advanced(0.0, false);
    VYRModel::Publish(support_, "Elsewhere", input.entryPlane);  // refused by the section's setter
    const Names before = PortNames();

    VYRBaseUnknown_var section;
    EXPECT_EQ(AddAdvanced(input, section), E_FAIL);

    EXPECT_FALSE(section);
    EXPECT_EQ(PortNames(), before);
    EXPECT_TRUE(Published("QEFSUPPORT-RefPlane2", outputPlane));
    EXPECT_TRUE(VYRModel::PartHolds(part_, input.entryPlane));
}

// A tenth section could not read its number back from its port's name ("%d" gives two
// characters): it would be found by no number and removed by nobody. It is refused before anything
// is made, while a tenth section that a support already carries is read as before.
TEST_F(SupportManagementTest, TenthSectionIsRefusedBeforeAnythingIsMadeWhileAStoredOneStillReads)
{
    struct Case {
        const char* name;
        bool profiled;
    };
    for (const Case& c : {Case{"advanced", false}, Case{"profiled", true}}) {
        SCOPED_TRACE(c.name);
        VYRBaseUnknown_var support = MakeSupport(c.name);
        VYRBaseUnknown_var part = VYRModel::PartOf(support);
        auto publishSection = [&](int n) {
            const std::string number = std::to_string(n);
            if (c.profiled) {
                VYRModel::Publish(support, ("ROUTINGSECTION." + number).c_str(),
                                  VYRModel::AxisSystem(part, VYRMathVector(n, 0, 0)), true, "SectionRoutingPort");
                return;
            }
            VYRModel::Publish(support, ("QEFSUPPORT-RefPoint" + number).c_str(),
                              VYRModel::Point(part, VYRMathVector(n, 1, 0)));
            VYRModel::Publish(support, ("QEFSUPPORT-RefPlane1." + number).c_str(),
                              VYRModel::Plane(part, VYRMathVector(n, 1, 0), VYRMathVector(1, 0, 0)));
            VYRModel::Publish(support, ("QEFSUPPORT-RefBasePlane." + number).c_str(),
                              VYRModel::Plane(part, VYRMathVector(n, 1, 0), VYRMathVector(0, 0, 1)));
        };
        for (int n = 1; n <= 9; ++n) publishSection(n);
        if (!c.profiled)
            VYRModel::Publish(support, "QEFSUPPORT-RefPlane2",
                              VYRModel::Plane(part, VYRMathVector(0, 5, 0), VYRMathVector(0, 1, 0)));
        const AdvancedInput input = Advanced(10.0, true, support);
        const VYRBaseUnknown_var axisSystem = VYRModel::AxisSystem(part, VYRMathVector(10, 0, 0));
        const SupportState before = StateOf(support);

        VYRJournal::Start();
        VYRBaseUnknown_var section;
        EXPECT_EQ(c.profiled ? AddProfiled(axisSystem, section, 1, 0, support) : AddAdvanced(input, section, support),
                  E_FAIL);
        VYRJournal::Stop();
        EXPECT_FALSE(section);
        EXPECT_EQ(VYRJournal::Count("VYRIPLMPorts::CreatePort"), 0);
        EXPECT_EQ(StateOf(support), before);

        // A tenth section stored already is counted and found by its number.
        publishSection(10);
        VYRIEscSupportReference_var reference(support);
        ASSERT_TRUE(reference);
        const GUID& kind = c.profiled ? IID_VYRIEscProfiledSection : IID_VYRIEscAdvancedSection;
        EXPECT_EQ(reference->GetNumberOfSections(kind), 10);
        VYRBaseUnknown_var tenth;
        EXPECT_EQ(reference->GetSection(10, kind, tenth), S_OK);
        EXPECT_TRUE(SameObject(
            tenth, VYRModel::PortNamed(support, c.profiled ? "ROUTINGSECTION.10" : "QEFSUPPORT-RefPoint10")));
        if (!c.profiled) {
            VYRIEnsSupportDefinition_var definition(support);
            ASSERT_TRUE(definition);
            EXPECT_EQ(definition->GetNumberOfSections(), 10);
            VYRBaseUnknown *point = nullptr, *plane = nullptr, *line = nullptr, *basePlane = nullptr;
            EXPECT_EQ(definition->GetSectionElements(10, point, plane, line, basePlane), S_OK);
            VYRBaseUnknown_var held[] = {VYRBaseUnknown_var(point), VYRBaseUnknown_var(plane), VYRBaseUnknown_var(line),
                                         VYRBaseUnknown_var(basePlane)};
            for (VYRBaseUnknown* raw : {point, plane, line, basePlane})
                if (raw) raw->Release();
            EXPECT_TRUE(SameObject(held[0], VYRModel::PublishedElement(support, "QEFSUPPORT-RefPoint10")));
            EXPECT_TRUE(SameObject(held[3], VYRModel::PublishedElement(support, "QEFSUPPORT-RefBasePlane.10")));
        }
    }
}

TEST_F(SupportManagementTest, FailedPortUpdateLeavesNoPort)
{
    for (bool profiled : {false, true}) {
        SCOPED_TRACE(profiled ? "profiled" : "advanced");
        VYRBaseUnknown_var axisSystem = VYRModel::AxisSystem(part_, VYRMathVector(0, 0, 0));
        AdvancedInput input = Advanced(0.0, true);

        VYRFaultGate::Arm("VYRIAssemblyUpdateActor::Update", 1, VYRFaultMode::Status, E_FAIL);
        VYRBaseUnknown_var section;
        EXPECT_EQ(profiled ? AddProfiled(axisSystem, section) : AddAdvanced(input, section), E_FAIL);
        EXPECT_TRUE(VYRFaultGate::Fired());
        VYRFaultGate::Disarm();

        EXPECT_FALSE(section);
        EXPECT_TRUE(PortNames().empty());
        EXPECT_TRUE(VYRModel::PartHolds(part_, axisSystem));
    }
}

TEST_F(SupportManagementTest, FailureAtAReusedNumberLeavesTheExistingSectionAlone)
{
    AdvancedInput first = Advanced(0.0, false);
    AdvancedInput second = Advanced(1.0, false);
    VYRBaseUnknown_var firstSection, secondSection;
    ASSERT_EQ(AddAdvanced(first, firstSection), S_OK);
    ASSERT_EQ(AddAdvanced(second, secondSection), S_OK);
    ASSERT_EQ(Remove(firstSection), S_OK);
    const Names before = PortNames();
    VYRBaseUnknown_var secondLine = VYRModel::PublishedElement(support_, "QEFSUPPORT-RefLine2");

    // One section left: the next addition takes number 2 again, which the remaining section holds.
    VYRBaseUnknown_var section;
    EXPECT_EQ(AddAdvanced(Advanced(2.0, false), section), E_FAIL);

    EXPECT_FALSE(section);
    EXPECT_EQ(PortNames(), before);
    EXPECT_TRUE(Published("QEFSUPPORT-RefPoint2", second.point));
    EXPECT_TRUE(Published("QEFSUPPORT-RefPlane1.2", second.entryPlane));
    EXPECT_TRUE(Published("QEFSUPPORT-RefLine2", secondLine));
    EXPECT_TRUE(Published("QEFSUPPORT-RefPlane2", first.outputPlane));
    EXPECT_EQ(SectionNumber(secondSection), 2);
}

// A step of the listing that fails is no end of it: the addition cannot know which names the support
// carries, so it fails before it makes anything. Here a second fault fails the look-up of the
// carried entry line of the new section as well (a look-up answers a miss with a failure too): that
// port, the support's own, must survive the addition, which fails anyway (its output plane is
// published already).
TEST_F(SupportManagementTest, AFailedListingStepFailsTheAdditionAndACarriedPortSurvivesAFailedLookUp)
{
    const VYRFaultMode steps[] = {VYRFaultMode::Status, VYRFaultMode::StatusWithResult};
    int supports = 0;
    for (VYRFaultMode step : steps) {
        SCOPED_TRACE(VYRFaultGate::ModeName(step));
        VYRBaseUnknown_var support = MakeSupport(("Listed" + std::to_string(++supports)).c_str());
        VYRBaseUnknown_var part = VYRModel::PartOf(support);
        const AdvancedInput input = Advanced(1.0, false, support);
        VYRModel::Publish(support, "Elsewhere", input.outputPlane);
        const VYRBaseUnknown_var line = VYRModel::Line(part, VYRMathVector(7, 0, 0), VYRMathVector(0, 0, 1));
        VYRModel::Publish(support, "QEFSUPPORT-RefLine1", line);
        const SupportState before = StateOf(support);

        // The second step lists the entry line; its look-up is the third (after the section's
        // own name and its entry plane's).
        VYRFaultGate::Arm("VYRIPLMObjectIterator::Next", 2, step, vyrtest::kInjected);
        VYRFaultGate::ArmAnother("VYRIPLMPorts::GetPortByName", 3, VYRFaultMode::Status, vyrtest::kInjected);
        VYRBaseUnknown_var section;
        EXPECT_EQ(AddAdvanced(input, section, support), E_FAIL);
        EXPECT_GE(VYRFaultGate::FiredCount(), 1);
        VYRFaultGate::Disarm();

        EXPECT_FALSE(section);
        EXPECT_EQ(StateOf(support), before);
        EXPECT_TRUE(SameObject(VYRModel::PublishedElement(support, "QEFSUPPORT-RefLine1"), line));
    }
}

// A support may carry a port under a name of the next section (left from an earlier definition)
// while it has no such section: the addition re-uses that port. When the addition then fails (here:
// its output plane is published already under another name), the carried port points back at its
// element, nothing of the call stays published or in the part, and the same addition succeeds once
// the cause is gone.
TEST_F(SupportManagementTest, FailedAdditionPointsACarriedPortBackAndItsRetrySucceeds)
{
    struct Case {
        const char* carried;  // the element's name without the number
        bool withBasePlane;
        int sectionsBefore;
    };
    const Case cases[] = {
        {"QEFSUPPORT-RefPlane1.", true, 0},    {"QEFSUPPORT-RefPlane1.", false, 1},
        {"QEFSUPPORT-RefBasePlane.", true, 0}, {"QEFSUPPORT-RefBasePlane.", true, 1},
        {"QEFSUPPORT-RefLine", false, 0},      {"QEFSUPPORT-RefLine", false, 1},
    };
    int supports = 0;
    for (const Case& c : cases) {
        const std::string number = std::to_string(c.sectionsBefore + 1);
        const std::string carriedName = c.carried + number;
        SCOPED_TRACE(carriedName + (c.withBasePlane ? " with a base plane" : " with the reference axis"));
        VYRBaseUnknown_var support = MakeSupport(("Carrying" + std::to_string(++supports)).c_str());
        VYRBaseUnknown_var part = VYRModel::PartOf(support);
        if (c.sectionsBefore == 1) {
            // A section stored without an output plane, so that the next addition publishes one.
            VYRModel::Publish(support, "QEFSUPPORT-RefPoint1", VYRModel::Point(part, VYRMathVector(9, 0, 0)));
            VYRModel::Publish(support, "QEFSUPPORT-RefPlane1.1",
                              VYRModel::Plane(part, VYRMathVector(9, 0, 0), VYRMathVector(1, 0, 0)));
            VYRModel::Publish(support, "QEFSUPPORT-RefLine1",
                              VYRModel::Line(part, VYRMathVector(9, 0, 0), VYRMathVector(0, 0, 1)));
        }
        const VYRBaseUnknown_var carriedElement = VYRModel::Plane(part, VYRMathVector(7, 0, 0), VYRMathVector(1, 0, 0));
        VYRModel::Publish(support, carriedName.c_str(), carriedElement);
        const AdvancedInput input = Advanced(1.0, c.withBasePlane, support);
        VYRModel::Publish(support, "Elsewhere", input.outputPlane);
        const SupportState before = StateOf(support);

        VYRBaseUnknown_var section;
        EXPECT_EQ(AddAdvanced(input, section, support), E_FAIL);
        EXPECT_FALSE(section);
        EXPECT_EQ(StateOf(support), before);
        EXPECT_TRUE(SameObject(VYRModel::PublishedElement(support, carriedName.c_str()), carriedElement));

        VYRIPLMPorts_var(support)->RemovePortByName("Elsewhere");
        ASSERT_EQ(AddAdvanced(input, section, support), S_OK);
        EXPECT_EQ(SectionNumber(section), c.sectionsBefore + 1);
        EXPECT_FALSE(SameObject(VYRModel::PublishedElement(support, carriedName.c_str()), carriedElement));
        EXPECT_TRUE(SameObject(VYRModel::PublishedElement(support, "QEFSUPPORT-RefPlane2"), input.outputPlane));
    }
}

// A carried port that points to nothing is re-pointed by the addition like any other. When the
// addition then fails, the port points to nothing again: the platform takes no empty target, so the
// undo removes it and makes it again under its name, as a publication pointing to nothing (it comes
// last in the listing then). The call's element is published nowhere, and the same addition
// succeeds at once, re-pointing that port. Here the last step fails after every re-pointing: the
// output plane's publication cannot retrieve the port type.
TEST_F(SupportManagementTest, FailedAdditionEmptiesACarriedEmptyPortAgainAndItsRetrySucceeds)
{
    struct Case {
        const char* carried;
        bool withBasePlane;
    };
    const Case cases[] = {
        {"QEFSUPPORT-RefPlane1.1", true}, {"QEFSUPPORT-RefPlane1.1", false}, {"QEFSUPPORT-RefBasePlane.1", true},
        {"QEFSUPPORT-RefLine1", false},   {"QEFSUPPORT-RefPlane2", true},
    };
    auto sorted = [](SupportState state) {
        std::sort(state.ports.begin(), state.ports.end(),
                  [](const vyrtest::PortState& a, const vyrtest::PortState& b) { return a.name < b.name; });
        return state;
    };
    int supports = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.carried) + (c.withBasePlane ? " with a base plane" : " with the reference axis"));
        // A twin support shows how many port types the whole addition retrieves.
        int types = 0;
        for (bool twin : {true, false}) {
            VYRBaseUnknown_var support = MakeSupport(("Empty" + std::to_string(++supports)).c_str());
            VYRModel::EmptyPort(support, c.carried);
            const AdvancedInput input = Advanced(1.0, c.withBasePlane, support);
            const SupportState before = StateOf(support);
            VYRBaseUnknown_var section;
            if (twin) {
                VYRJournal::Start();
                ASSERT_EQ(AddAdvanced(input, section, support), S_OK);
                types = VYRJournal::Count("VYRCkeTypeProtectedServices::RetrieveKnowledgeType");
                VYRJournal::Stop();
                continue;
            }

            VYRFaultGate::Arm("VYRCkeTypeProtectedServices::RetrieveKnowledgeType", types, VYRFaultMode::Status);
            EXPECT_EQ(AddAdvanced(input, section, support), E_FAIL);
            EXPECT_TRUE(VYRFaultGate::Fired());
            VYRFaultGate::Disarm();
            EXPECT_FALSE(section);
            EXPECT_EQ(sorted(StateOf(support)), sorted(before));
            const VYRBaseUnknown_var port = VYRModel::PortNamed(support, c.carried);
            EXPECT_FALSE(VYRModel::PublishedElement(support, c.carried));
            EXPECT_EQ(VYRModel::KnowledgeTypeOf(port), "RZMPort");

            ASSERT_EQ(AddAdvanced(input, section, support), S_OK);
            const std::string name = c.carried;
            const VYRBaseUnknown_var expected = name == "QEFSUPPORT-RefPlane2"        ? input.outputPlane
                                                : name == "QEFSUPPORT-RefBasePlane.1" ? input.basePlane
                                                : name == "QEFSUPPORT-RefPlane1.1"    ? input.entryPlane
                                                                                      : VYRBaseUnknown_var();
            const VYRBaseUnknown_var published = VYRModel::PublishedElement(support, c.carried);
            EXPECT_TRUE(expected ? SameObject(published, expected) : !!VYRIGSMLinePtDir_var(published));
        }
    }
}

// A platform error raised once the addition re-pointed a carried port (here while the reference
// axis is computed, after the entry plane was published) comes out to the caller after the undo,
// run while the error unwinds, has pointed that port back at its element.
TEST_F(SupportManagementTest, ARaisedErrorAfterACarriedPortWasReusedPointsItBack)
{
    const VYRBaseUnknown_var carriedElement = VYRModel::Plane(part_, VYRMathVector(7, 0, 0), VYRMathVector(1, 0, 0));
    VYRModel::Publish(support_, "QEFSUPPORT-RefPlane1.1", carriedElement);
    const AdvancedInput input = Advanced(1.0, false);
    const SupportState before = StateOf(support_);
    const HRESULT raised = static_cast<HRESULT>(0x8004567A);

    VYRFaultGate::Arm("VYRIGSMLinePtDir::Compute", 1, VYRFaultMode::Raise, raised);
    VYRBaseUnknown_var section;
    HRESULT came = S_OK;
    try {
        AddAdvanced(input, section);
    } catch (const VYRError& error) {
        came = VYRErrorStatus(error);
    }
    EXPECT_TRUE(VYRFaultGate::Fired());
    VYRFaultGate::Disarm();

    EXPECT_EQ(came, raised);
    EXPECT_FALSE(section);
    EXPECT_EQ(StateOf(support_), before);
    EXPECT_TRUE(Published("QEFSUPPORT-RefPlane1.1", carriedElement));
    ASSERT_EQ(AddAdvanced(input, section), S_OK);
    EXPECT_TRUE(Published("QEFSUPPORT-RefPlane1.1", input.entryPlane));
}

// Whatever fails an addition, the support's ports point where they pointed and its part holds the
// features it held: the reference axis that the call built (its directions, projection and lines)
// goes again, the caller's own elements stay.
TEST_F(SupportManagementTest, FailedAdditionLeavesEveryTargetAndFeatureAsItWas)
{
    struct Case {
        const char* name;
        bool profiled;
        bool withBasePlane;
        VYRMathVector entryNormal;
    };
    const Case cases[] = {
        {"advanced with a base plane", false, true, VYRMathVector(1, 0, 0)},
        {"advanced on the reference axis", false, false, VYRMathVector(1, 0, 0)},
        {"advanced on a projected reference axis", false, false, VYRMathVector(1, 1, 0)},
        {"profiled", true, false, VYRMathVector(1, 0, 0)},
    };
    int supports = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VYRBaseUnknown_var support = MakeSupport(("Failing" + std::to_string(++supports)).c_str());
        VYRBaseUnknown_var part = VYRModel::PartOf(support);
        VYRBaseUnknown_var first;
        ASSERT_EQ(AddProfiled(VYRModel::AxisSystem(part, VYRMathVector(0, 0, 0)), first, 1, 0, support), S_OK);
        first = nullptr;

        AdvancedInput input = Advanced(2.0, c.withBasePlane, support);
        input.entryPlane = VYRModel::Plane(part, VYRMathVector(2, 0, 0), c.entryNormal);
        // The output plane is published already, which its publication, the last step, refuses;
        // the profiled section is refused for its shape, after its port has its depth.
        if (!c.profiled) VYRModel::Publish(support, "Elsewhere", input.outputPlane);
        const VYRBaseUnknown_var axisSystem = VYRModel::AxisSystem(part, VYRMathVector(2, 0, 0));
        const SupportState before = StateOf(support);

        VYRBaseUnknown_var section;
        EXPECT_EQ(c.profiled ? AddProfiled(axisSystem, section, 2, 0, support) : AddAdvanced(input, section, support),
                  E_FAIL);
        EXPECT_FALSE(section);
        EXPECT_EQ(StateOf(support), before);
        for (const VYRBaseUnknown_var& given :
             {input.point, input.entryPlane, input.outputPlane, input.basePlane, axisSystem}) {
            EXPECT_TRUE(!given || VYRModel::PartHolds(part, given));
        }
    }
}

// The undo of a failed addition tries a removal that fails once more. Failed once, the removal is
// made by its retry and the support is as it was; failed twice, the port stays and the addition
// answers that removal's status, not the usual E_FAIL, so the caller knows the support may hold it.
// Once the caller has removed it, the support is as it was and the addition succeeds.
TEST_F(SupportManagementTest, AFailingRemovalOfTheUndoIsTriedAgainAndWhatStaysIsTold)
{
    const HRESULT refused = static_cast<HRESULT>(0x80045679);
    struct Case {
        bool profiled;
        long removal;  // which removal of the undo fails
        const char* port;
    };
    // The advanced addition fails at its output plane, published already; the undo removes its
    // section port, then its entry plane's and base plane's. The profiled one fails at its shape.
    const Case cases[] = {
        {false, 1, "QEFSUPPORT-RefPoint1"},
        {false, 2, "QEFSUPPORT-RefPlane1.1"},
        {false, 3, "QEFSUPPORT-RefBasePlane.1"},
        {true, 1, "ROUTINGSECTION.1"},
    };
    int supports = 0;
    for (const Case& c : cases) {
        for (bool twice : {false, true}) {
            SCOPED_TRACE(std::string(c.port) + (twice ? ", refused twice" : ", refused once"));
            VYRBaseUnknown_var support = MakeSupport(("Refusing" + std::to_string(++supports)).c_str());
            VYRBaseUnknown_var part = VYRModel::PartOf(support);
            const AdvancedInput input = Advanced(1.0, true, support);
            const VYRBaseUnknown_var axisSystem = VYRModel::AxisSystem(part, VYRMathVector(1, 0, 0));
            if (!c.profiled) VYRModel::Publish(support, "Elsewhere", input.outputPlane);
            const SupportState before = StateOf(support);
            auto add = [&](VYRBaseUnknown_var& section, int shape) {
                return c.profiled ? AddProfiled(axisSystem, section, shape, 0, support)
                                  : AddAdvanced(input, section, support);
            };

            // The retry is the next removal of the undo.
            VYRFaultGate::Arm("VYRIPLMPorts::RemovePortByName", c.removal, VYRFaultMode::Status, refused);
            if (twice)
                VYRFaultGate::ArmAnother("VYRIPLMPorts::RemovePortByName", c.removal + 1, VYRFaultMode::Status,
                                         refused);
            VYRBaseUnknown_var section;
            const HRESULT status = add(section, 2);
            EXPECT_EQ(VYRFaultGate::FiredCount(), twice ? 2 : 1);
            VYRFaultGate::Disarm();
            EXPECT_FALSE(section);

            if (twice) {
                EXPECT_EQ(status, refused);
                Names left = VYRModel::PortNames(support);
                ASSERT_FALSE(left.empty());
                EXPECT_EQ(left.back(), c.port);  // the one port that stayed, and nothing else
                left.pop_back();
                Names expected;
                for (const vyrtest::PortState& port : before.ports) expected.push_back(port.name);
                EXPECT_EQ(left, expected);
                ASSERT_EQ(VYRIPLMPorts_var(support)->RemovePortByName(c.port), S_OK);
            } else {
                EXPECT_EQ(status, E_FAIL);
            }
            EXPECT_EQ(StateOf(support), before);

            if (!c.profiled) VYRIPLMPorts_var(support)->RemovePortByName("Elsewhere");
            EXPECT_EQ(add(section, 1), S_OK);
            EXPECT_EQ(SectionNumber(section), 1);
        }
    }
}

// The undo of a failed addition goes on past a platform error raised by one of its own steps and
// tries that step again: an error raised once neither replaces the addition's answer nor leaves the
// call. Raised twice, the step stays undone, every other step is still taken back, and then the
// error comes out, since no status can tell what stayed.
TEST_F(SupportManagementTest, ErrorRaisedWhileUndoingIsTriedAgainAndComesOutOnlyWhenItStays)
{
    const HRESULT raised = static_cast<HRESULT>(0x80045678);
    for (bool twice : {false, true}) {
        SCOPED_TRACE(twice ? "raised twice" : "raised once");
        VYRBaseUnknown_var support = MakeSupport(twice ? "Twice" : "Once");
        const AdvancedInput input = Advanced(1.0, true, support);
        VYRModel::Publish(support, "Elsewhere", input.outputPlane);
        const SupportState before = StateOf(support);

        // The addition's first removal is the undo's removal of the section's own port; its second
        // is the same removal tried again.
        VYRFaultGate::Arm("VYRIPLMPorts::RemovePortByName", 1, VYRFaultMode::Raise, raised);
        if (twice) VYRFaultGate::ArmAnother("VYRIPLMPorts::RemovePortByName", 2, VYRFaultMode::Raise, raised);
        VYRBaseUnknown_var section;
        HRESULT status = S_OK;
        HRESULT came = S_OK;
        try {
            status = AddAdvanced(input, section, support);
        } catch (const VYRError& error) {
            came = VYRErrorStatus(error);
        }
        EXPECT_EQ(VYRFaultGate::FiredCount(), twice ? 2 : 1);
        VYRFaultGate::Disarm();

        EXPECT_FALSE(section);
        EXPECT_EQ(VYRXHContextDepth(), 0);
        if (!twice) {
            EXPECT_EQ(came, S_OK);
            EXPECT_EQ(status, E_FAIL);
            EXPECT_EQ(StateOf(support), before);
            continue;
        }
        EXPECT_EQ(came, raised);
        EXPECT_EQ(VYRModel::PortNames(support),
                  (Names{"Elsewhere", "QEFSUPPORT-RefPoint1"}));  // the one removal that stayed
    }
}

}  // namespace

extern "C" VYRBaseUnknown* CreateBOAVYRIEscSupportManagementVYREEscSupportManagement(VYRBaseUnknown*, VYRBaseUnknown*);
namespace {

using call_turn::kInjected;
using call_turn::kUnanswered;
using Names = std::vector<std::string>;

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

    // The same when the count's listing is refused its memory: with the support's reference
    // behaviour alive, the listing makes the removal's one allocation.
    VYRIEscSupportReference_var alive(support_);
    ASSERT_TRUE(alive);
    VYRBaseUnknown_var third = AddAdvanced(3);
    EXPECT_EQ(call_turn::AnswerUnder("", 1, VYRFaultMode::Allocation, kInjected,
                                     [&] { return management_->RemoveSection(third); }),
              S_OK);
    EXPECT_EQ(PortNames(), Names{"QEFSUPPORT-RefPlane2"});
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
