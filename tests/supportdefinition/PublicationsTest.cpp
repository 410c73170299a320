// PLOs, the output plane publication, and whether a loaded support is complete.
#include <gtest/gtest.h>

#include "SupportFixture.h"
#include "VYRIPrdLinkableObjectMediator.h"

using namespace support_test;

namespace {

// Checks how elements of a support are published and when a loaded definition counts as complete.
// A test builds a support through VYRModel, then calls CreatePLO directly or loads a
// VYREnsSupportDefinition and publishes an output plane through it. A definition reads the ports
// while it is constructed, so whether it is built before or after a publication decides what it
// answers. The fault gate makes a chosen platform call go wrong, the journal records the calls
// made, and the audit compares reference counts.
class PublicationsTest : public VYRModuleTest {};

TEST_F(PublicationsTest, CreatePLOReachesTheElementThroughTheRepresentation)
{
    VYRBaseUnknown_var support = VYRModel::SupportReference("Tray");
    VYRIPrdObject_var context(support);
    VYRILinkableObject_var point(VYRModel::Point(VYRModel::PartOf(support), {1, 2, 3}));

    VYRILinkableObject* plo = nullptr;
    ASSERT_EQ(VYREnsSupportDefinition::CreatePLO(context, point, plo), S_OK);
    // The raw out pointer carries a reference that the caller has to give back, so it goes into a
    // handle before any check can end the test.
    VYRBaseUnknown_var owned = Adopt(plo);
    ASSERT_TRUE(!!owned);
    // The PLO is an object of its own standing for the point, so the two differ here, and the
    // mediator below has to lead back from the PLO to the very same point.
    EXPECT_FALSE(SameObject(owned, point));

    VYRIPrdLinkableObjectMediator_var mediator(owned);
    ASSERT_TRUE(!!mediator);
    VYRILinkableObject_var geometry;
    EXPECT_EQ(mediator->GetGeometry(geometry), S_OK);
    EXPECT_TRUE(SameObject(geometry, point));
}

// The description of a PLO is set to mode 0 before its target is given.
TEST_F(PublicationsTest, CreatePLOSetsTheDescriptionsModeToZeroFirst)
{
    VYRBaseUnknown_var support = VYRModel::SupportReference("Tray");
    VYRIPrdObject_var context(support);
    VYRILinkableObject_var point(VYRModel::Point(VYRModel::PartOf(support), {1, 2, 3}));

    VYRJournal::Start();
    VYRILinkableObject* plo = nullptr;
    ASSERT_EQ(VYREnsSupportDefinition::CreatePLO(context, point, plo), S_OK);
    VYRJournal::Stop();
    VYRBaseUnknown_var owned = Adopt(plo);
    // The trailing blank selects the journal entry that carries the argument. One match means that
    // the mode is set once, and to 0.
    EXPECT_EQ(VYRJournal::Matching("VYRIPLOInfo::SetMode "), (std::vector<std::string>{"VYRIPLOInfo::SetMode 0"}));
    std::vector<std::string> order;
    // The exact comparison takes the bare call names and passes over "VYRIPLOInfo::SetMode 0", so
    // one call is not listed twice.
    for (const std::string& entry : VYRJournal::Entries())
        if (entry == "VYRIPLOInfo::SetMode" || entry == "VYRIPLOInfo::SetTarget") order.push_back(entry);
    EXPECT_EQ(order, (std::vector<std::string>{"VYRIPLOInfo::SetMode", "VYRIPLOInfo::SetTarget"}));
}

// A refused call has to leave the out pointer as it was: null stays null, and a filled pointer
// keeps its object with an unchanged reference count.
TEST_F(PublicationsTest, CreatePLORefusesMissingArgumentsAndAFilledOutPointer)
{
    VYRBaseUnknown_var support = VYRModel::SupportReference("Tray");
    VYRIPrdObject_var context(support);
    VYRILinkableObject_var point(VYRModel::Point(VYRModel::PartOf(support), {0, 0, 0}));
    VYRILinkableObject_var other(VYRModel::Point(VYRModel::PartOf(support), {1, 0, 0}));

    VYRILinkableObject* plo = nullptr;
    EXPECT_EQ(VYREnsSupportDefinition::CreatePLO(nullptr, point, plo), E_INVALIDARG);
    EXPECT_EQ(VYREnsSupportDefinition::CreatePLO(context, nullptr, plo), E_INVALIDARG);
    EXPECT_EQ(plo, nullptr);

    const int references = VYRAudit::RefCount(other);
    // This pointer borrows the reference held by the handle. If the refused call released or
    // replaced it, the count or the comparison below would show it.
    VYRILinkableObject* filled = other;
    EXPECT_EQ(VYREnsSupportDefinition::CreatePLO(context, point, filled), E_INVALIDARG);
    EXPECT_EQ(filled, other.Ptr());
    EXPECT_EQ(VYRAudit::RefCount(other), references);
}

// Without a representation instance there is no PLO, so nothing can be published.
TEST_F(PublicationsTest, SupportWithoutRepresentationPublishesNothing)
{
    VYRBaseUnknown_var support = BareSupport("Bare");
    // The plane comes from another support's part, so the element itself is usable and the failure
    // can only stem from the bare support.
    VYRBaseUnknown_var elsewhere = VYRModel::SupportReference("Elsewhere");
    VYRILinkableObject_var plane(VYRModel::Plane(VYRModel::PartOf(elsewhere), {0, 0, 0}, {0, 0, 1}));

    VYRILinkableObject* plo = nullptr;
    EXPECT_EQ(VYREnsSupportDefinition::CreatePLO(VYRIPrdObject_var(support), plane, plo), E_FAIL);
    EXPECT_EQ(plo, nullptr);

    VYREnsSupportDefinition definition(support);
    EXPECT_EQ(definition.SetOutputPlane(plane), E_FAIL);
    // A null plane is told apart from the missing representation: it answers E_INVALIDARG on the
    // same support where a real plane answers E_FAIL.
    EXPECT_EQ(definition.SetOutputPlane(nullptr), E_INVALIDARG);
    EXPECT_TRUE(VYRModel::PortNames(support).empty());
}

// SetOutputPlane only publishes: the definition goes on answering from what it loaded, and a
// definition loaded afterwards finds the new output plane.
TEST_F(PublicationsTest, OutputPlaneIsSeenByTheNextDefinitionOnly)
{
    VYRBaseUnknown_var support = VYRModel::SupportReference("Tray");
    PublishSection(support, 1, Standard());
    VYRILinkableObject_var outputPlane(VYRModel::Plane(VYRModel::PartOf(support), {0, 0, 9}, {0, 0, 1}));
    VYREnsSupportDefinition definition(support);

    ASSERT_EQ(definition.SetOutputPlane(outputPlane), S_OK);

    VYRBaseUnknown_var port = VYRModel::PortNamed(support, OutputPlaneName());
    ASSERT_TRUE(!!port);
    EXPECT_EQ(VYRModel::KnowledgeTypeOf(port), "RZMPort");
    EXPECT_EQ(VYRModel::UpdateCount(port), 1);
    EXPECT_TRUE(SameObject(VYRModel::PublishedElement(support, OutputPlaneName()), outputPlane));

    // This definition was loaded with one complete section and no output plane. It keeps saying so
    // although the port exists by now, hence E_FAIL for its validity.
    EXPECT_EQ(definition.IsSupportAlreadyDefined(), 0);
    EXPECT_EQ(definition.GetOutputPlane(), nullptr);
    EXPECT_EQ(definition.IsAValidSupport(), E_FAIL);

    VYREnsSupportDefinition later(support);
    EXPECT_EQ(later.IsSupportAlreadyDefined(), 1);
    EXPECT_TRUE(SameObject(Adopt(later.GetOutputPlane()), outputPlane));
    EXPECT_EQ(later.IsAValidSupport(), S_OK);

    // The name is taken now: a second publication is refused by the platform.
    EXPECT_EQ(later.SetOutputPlane(outputPlane), E_FAIL);
}

// CreatePort goes wrong in two ways here: it hands back no port, or it hands one back together
// with a failure. Both must end in E_FAIL and leave no port on the support.
TEST_F(PublicationsTest, OutputPlaneCreationWithoutPortIsAFailure)
{
    VYRBaseUnknown_var support = VYRModel::SupportReference("Tray");
    VYRILinkableObject_var outputPlane(VYRModel::Plane(VYRModel::PartOf(support), {0, 0, 9}, {0, 0, 1}));
    VYREnsSupportDefinition definition(support);

    VYRFaultGate::Arm("VYRIPLMPorts::CreatePort", 1, VYRFaultMode::Empty);
    EXPECT_EQ(definition.SetOutputPlane(outputPlane), E_FAIL);
    EXPECT_TRUE(VYRFaultGate::Fired());

    // A creation that hands its port back with a failure has made it: the failed call removes it.
    VYRFaultGate::Arm("VYRIPLMPorts::CreatePort", 1, VYRFaultMode::StatusWithResult);
    EXPECT_EQ(definition.SetOutputPlane(outputPlane), E_FAIL);
    EXPECT_TRUE(VYRFaultGate::Fired());
    VYRFaultGate::Disarm();
    // Checked once for both attempts. A port left behind would keep the output plane's name taken,
    // and a later publication under it would be refused.
    EXPECT_TRUE(VYRModel::PortNames(support).empty());
}

// The sections are published under the numbers 1, 2 and so on in list order, and expected is the
// status IsAValidSupport must give for the loaded result.
struct ValidityCase {
    const char* label;
    std::vector<Shape> sections;
    bool outputPlane;
    HRESULT expected;
};

class ValidityTest : public VYRModuleTest, public ::testing::WithParamInterface<ValidityCase> {};

TEST_P(ValidityTest, JudgesTheLoadedDefinition)
{
    VYRBaseUnknown_var support = VYRModel::SupportReference("Tray");
    int n = 0;
    for (Shape shape : GetParam().sections) {
        PublishSection(support, ++n, shape);
        // Sections are counted by port names holding the entry-point text, so a section without a
        // point adds nothing to the count. In LastLacksEntryPoint the count would stay at 1 and
        // the incomplete section 2 would not be loaded; the helper makes up for the missing one.
        if (!shape.point) CountExtraSection(support);
    }
    if (GetParam().outputPlane) PublishOutputPlane(support);
    VYREnsSupportDefinition definition(support);

    EXPECT_EQ(definition.IsAValidSupport(), GetParam().expected);
}

// A valid support has an output plane and at least one section, and its sections all have an entry
// point, an entry plane and a line or a base plane. Shape lists these as point, plane, line, base
// plane. The incomplete section stands first in two rows and last in another, so a check that
// looked at one end alone would fail a row.
INSTANTIATE_TEST_SUITE_P(
    Definitions, ValidityTest,
    ::testing::Values(ValidityCase{"StandardSection", {Standard()}, true, S_OK},
                      ValidityCase{"BasePlaneWithoutLine", {Retainer()}, true, S_OK},
                      ValidityCase{"LineAndBasePlane", {Shape{true, true, true, true}}, true, S_OK},
                      ValidityCase{
                          "EntryPointAndPlaneOnly", {Shape{true, true, false, false}, Standard()}, true, E_FAIL},
                      ValidityCase{"FirstLacksEntryPlane", {Shape{true, false, true, false}, Standard()}, true, E_FAIL},
                      ValidityCase{"LastLacksEntryPoint", {Standard(), Shape{false, true, true, false}}, true, E_FAIL},
                      ValidityCase{"CompleteWithoutOutputPlane", {Standard(), Retainer()}, false, E_FAIL},
                      ValidityCase{"OutputPlaneWithoutSection", {}, true, E_FAIL}),
    [](const ::testing::TestParamInfo<ValidityCase>& info) { return std::string(info.param.label); });

}  // namespace
