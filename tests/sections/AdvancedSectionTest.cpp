// The advanced section on its entry-point port, reached through the platform's binding.
#include <string>
#include <vector>

#include "SectionTestSupport.h"
#include "VYRError.h"
#include "VYRFaultGate.h"
#include "VYRIEscAdvancedSection.h"
#include "VYRIEscSupportReference.h"

using namespace sections_test;

namespace {

using Getter = HRESULT (VYRIEscAdvancedSection::*)(VYRBaseUnknown_var&);
using Setter = HRESULT (VYRIEscAdvancedSection::*)(const VYRBaseUnknown_var&);

struct NumberedGetter {
    const char* what;
    Getter get;
};

const NumberedGetter numberedGetters[] = {
    {"entry point", &VYRIEscAdvancedSection::GetEntryPoint},
    {"entry plane", &VYRIEscAdvancedSection::GetEntryPlane},
    {"entry line", &VYRIEscAdvancedSection::GetEntryLine},
    {"base plane", &VYRIEscAdvancedSection::GetBasePlane},
};

struct NumberedSetter {
    const char* what;
    Setter set;
    const char* literal;
};

const NumberedSetter numberedSetters[] = {
    {"entry plane", &VYRIEscAdvancedSection::SetEntryPlane, "QEFSUPPORT-RefPlane1."},
    {"entry line", &VYRIEscAdvancedSection::SetEntryLine, "QEFSUPPORT-RefLine"},
    {"base plane", &VYRIEscAdvancedSection::SetBasePlane, "QEFSUPPORT-RefBasePlane."},
};

class AdvancedSectionTest : public VYRModuleTest {};

TEST_F(AdvancedSectionTest, SectionNumberIsTheSingleCharacterBehindTheEntryPointText)
{
    struct Case {
        const char* portName;
        int number;
        HRESULT status;
    };
    const Case cases[] = {
        {"QEFSUPPORT-RefPoint3", 3, S_OK},        {"QEFSUPPORT-RefPoint1", 1, S_OK},
        {"QEFSUPPORT-RefPoint9", 9, S_OK},        {"QEFSUPPORT-RefPoint10", -1, E_FAIL},
        {"QEFSUPPORT-RefPoint12", -1, E_FAIL},    {"QEFSUPPORT-RefPoint", -1, E_FAIL},
        {"Old-QEFSUPPORT-RefPoint4", -1, E_FAIL},
    };
    Support support;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.portName);
        VYRIEscAdvancedSection_var section = support.publish(c.portName, support.point());
        ASSERT_TRUE(!!section);
        int number = 77;
        EXPECT_EQ(section->GetSectionNumber(number), c.status);
        EXPECT_EQ(number, c.number);
    }
}

// Section 3's getters must find its own publications by their whole names, not section 33's,
// section 31's or section 1's, which are listed first and hold the wanted names as text.
TEST_F(AdvancedSectionTest, GettersReadTheWholePublicationNamesOfTheirSection)
{
    Support support;
    const VYRBaseUnknown_var point = support.point(3);
    const VYRBaseUnknown_var plane = support.plane(3);
    const VYRBaseUnknown_var line = support.line(3);
    const VYRBaseUnknown_var basePlane = support.plane(30);
    support.publish("QEFSUPPORT-RefPlane1.31", support.plane(31));
    support.publish("QEFSUPPORT-RefLine33", support.line(33));
    support.publish("QEFSUPPORT-RefBasePlane.30", support.plane(33));
    support.publish("QEFSUPPORT-RefPoint1", support.point(1));
    support.publish("QEFSUPPORT-RefPlane1.1", support.plane(1));
    support.publish("QEFSUPPORT-RefLine1", support.line(1));
    support.publish("QEFSUPPORT-RefBasePlane.1", support.plane(11));
    VYRIEscAdvancedSection_var section = support.publish("QEFSUPPORT-RefPoint3", point);
    support.publish("QEFSUPPORT-RefPlane1.3", plane);
    support.publish("QEFSUPPORT-RefLine3", line);
    support.publish("QEFSUPPORT-RefBasePlane.3", basePlane);
    ASSERT_TRUE(!!section);

    const VYRBaseUnknown_var expected[] = {point, plane, line, basePlane};
    for (int i = 0; i < 4; ++i) {
        const NumberedGetter& getter = numberedGetters[i];
        SCOPED_TRACE(getter.what);
        VYRBaseUnknown_var element;
        EXPECT_EQ((section.Ptr()->*getter.get)(element), S_OK);
        EXPECT_TRUE(SameObject(element, expected[i]));
    }
}

TEST_F(AdvancedSectionTest, WithoutASectionNumberOnlyTheOutputPlaneAndTheEntryPointSetterWork)
{
    Support support;
    const VYRBaseUnknown_var outputPlane = support.plane(2);
    VYRIEscAdvancedSection_var section = support.publish("QEFSUPPORT-RefPoint10", support.point());
    support.publish("QEFSUPPORT-RefPlane1.10", support.plane(10));
    support.publish("QEFSUPPORT-RefLine10", support.line(10));
    support.publish("QEFSUPPORT-RefBasePlane.10", support.plane(11));
    support.publish("QEFSUPPORT-RefPlane2", outputPlane);
    ASSERT_TRUE(!!section);
    const int ports = support.portCount();

    for (const NumberedGetter& getter : numberedGetters) {
        SCOPED_TRACE(getter.what);
        VYRBaseUnknown_var element = support.point();  // emptied on failure
        EXPECT_EQ((section.Ptr()->*getter.get)(element), E_FAIL);
        EXPECT_TRUE(!element);
    }
    for (const NumberedSetter& setter : numberedSetters) {
        SCOPED_TRACE(setter.what);
        EXPECT_EQ((section.Ptr()->*setter.set)(support.plane(5)), E_FAIL);
    }
    EXPECT_EQ(support.portCount(), ports);

    int state = -1;
    EXPECT_EQ(section->HasBasePlane(state), E_FAIL);
    EXPECT_EQ(state, 2);
    EXPECT_EQ(section->Reserved(), E_NOTIMPL);

    VYRBaseUnknown_var element;
    EXPECT_EQ(section->GetOutputPlane(element), S_OK);
    EXPECT_TRUE(SameObject(element, outputPlane));
    EXPECT_EQ(section->SetOutputPlane(support.plane(3)), S_FALSE);

    VYRIEscSupportReference_var reference;
    EXPECT_EQ(section->GetSupportReference(reference), S_OK);
    EXPECT_TRUE(SameObject(reference, support.reference));

    const VYRBaseUnknown_var newPoint = support.point(7);
    EXPECT_EQ(section->SetEntryPoint(newPoint), S_OK);
    EXPECT_TRUE(SameObject(support.published("QEFSUPPORT-RefPoint10"), newPoint));
}

TEST_F(AdvancedSectionTest, HasBasePlaneTellsABasePlaneFromAnEntryLine)
{
    struct Case {
        const char* what;
        const char* pointPort;
        const char* basePlanePort;  // published when set
        bool basePlanePointsAtNothing;
        int state;
        HRESULT status;
    };
    const Case cases[] = {
        {"base plane", "QEFSUPPORT-RefPoint1", "QEFSUPPORT-RefBasePlane.1", false, 1, S_OK},
        {"entry line only", "QEFSUPPORT-RefPoint2", nullptr, false, 0, S_FALSE},
        {"base plane port pointing at nothing", "QEFSUPPORT-RefPoint3", "QEFSUPPORT-RefBasePlane.3", true, 0, S_FALSE},
        {"no section number", "QEFSUPPORT-RefPoint45", "QEFSUPPORT-RefBasePlane.45", false, 2, E_FAIL},
    };
    Support support;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VYRIEscAdvancedSection_var section = support.publish(c.pointPort, support.point());
        ASSERT_TRUE(!!section);
        if (c.basePlanePort && c.basePlanePointsAtNothing)
            VYRModel::EmptyPort(support.reference, c.basePlanePort);
        else if (c.basePlanePort)
            support.publish(c.basePlanePort, support.plane());

        int state = -1;
        EXPECT_EQ(section->HasBasePlane(state), c.status);
        EXPECT_EQ(state, c.state);

        VYRBaseUnknown_var basePlane;
        EXPECT_EQ(section->GetBasePlane(basePlane), c.status);
        EXPECT_EQ(!basePlane, c.state != 1);
    }
}

TEST_F(AdvancedSectionTest, MissingElementFailsItsGetterWithAnEmptyHandle)
{
    Support support;
    VYRIEscAdvancedSection_var section = VYRModel::EmptyPort(support.reference, "QEFSUPPORT-RefPoint1");
    ASSERT_TRUE(!!section);

    for (Getter get : {&VYRIEscAdvancedSection::GetEntryPoint, &VYRIEscAdvancedSection::GetEntryPlane,
                       &VYRIEscAdvancedSection::GetEntryLine, &VYRIEscAdvancedSection::GetOutputPlane}) {
        VYRBaseUnknown_var element;
        EXPECT_EQ((section.Ptr()->*get)(element), E_FAIL);
        EXPECT_TRUE(!element);
    }
}

// A getter given a handle that already holds an object empties it and fails, even when the
// element exists.
TEST_F(AdvancedSectionTest, GetterGivenAFullHandleEmptiesItAndFails)
{
    Support support;
    VYRIEscAdvancedSection_var section = support.publish("QEFSUPPORT-RefPoint1", support.point());
    support.publish("QEFSUPPORT-RefPlane1.1", support.plane());
    support.publish("QEFSUPPORT-RefLine1", support.line());
    support.publish("QEFSUPPORT-RefBasePlane.1", support.plane(1));
    support.publish("QEFSUPPORT-RefPlane2", support.plane(2));
    ASSERT_TRUE(!!section);

    for (Getter get : {&VYRIEscAdvancedSection::GetEntryPoint, &VYRIEscAdvancedSection::GetEntryPlane,
                       &VYRIEscAdvancedSection::GetEntryLine, &VYRIEscAdvancedSection::GetBasePlane,
                       &VYRIEscAdvancedSection::GetOutputPlane}) {
        VYRBaseUnknown_var element = support.point(9);
        EXPECT_EQ((section.Ptr()->*get)(element), E_FAIL);
        EXPECT_TRUE(!element);
    }
}

TEST_F(AdvancedSectionTest, SettersPublishNewPortsUnderTheSectionsNames)
{
    Support support;
    VYRIEscAdvancedSection_var section = support.publish("QEFSUPPORT-RefPoint2", support.point());
    ASSERT_TRUE(!!section);

    for (const NumberedSetter& setter : numberedSetters) {
        SCOPED_TRACE(setter.what);
        const std::string name = std::string(setter.literal) + "2";
        const VYRBaseUnknown_var element = support.plane(support.portCount());
        EXPECT_EQ((section.Ptr()->*setter.set)(element), S_OK);
        const VYRBaseUnknown_var port = VYRModel::PortNamed(support.reference, name.c_str());
        ASSERT_TRUE(!!port);
        EXPECT_EQ(VYRModel::KnowledgeTypeOf(port), "RZMPort");
        EXPECT_EQ(VYRModel::UpdateCount(port), 0);
        EXPECT_TRUE(SameObject(support.published(name), element));
    }

    const VYRBaseUnknown_var outputPlane = support.plane(99);
    EXPECT_EQ(section->SetOutputPlane(outputPlane), S_OK);
    EXPECT_TRUE(SameObject(support.published("QEFSUPPORT-RefPlane2"), outputPlane));

    // And the getters read back what the setters published.
    VYRBaseUnknown_var element;
    EXPECT_EQ(section->GetEntryPlane(element), S_OK);
    EXPECT_TRUE(SameObject(element, support.published("QEFSUPPORT-RefPlane1.2")));
    element = nullptr;
    EXPECT_EQ(section->GetOutputPlane(element), S_OK);
    EXPECT_TRUE(SameObject(element, outputPlane));
}

TEST_F(AdvancedSectionTest, SettersRefuseAnEmptyHandleAndTouchNothing)
{
    Support support;
    VYRIEscAdvancedSection_var section = support.publish("QEFSUPPORT-RefPoint1", support.point());
    ASSERT_TRUE(!!section);
    const VYRBaseUnknown_var empty;

    for (Setter set : {&VYRIEscAdvancedSection::SetEntryPoint, &VYRIEscAdvancedSection::SetEntryPlane,
                       &VYRIEscAdvancedSection::SetEntryLine, &VYRIEscAdvancedSection::SetBasePlane,
                       &VYRIEscAdvancedSection::SetOutputPlane})
        EXPECT_EQ((section.Ptr()->*set)(empty), E_INVALIDARG);
    EXPECT_EQ(support.portCount(), 1);
    EXPECT_TRUE(!!support.published("QEFSUPPORT-RefPoint1"));
}

TEST_F(AdvancedSectionTest, SupportKeepsItsFirstOutputPlane)
{
    Support support;
    VYRIEscAdvancedSection_var first = support.publish("QEFSUPPORT-RefPoint1", support.point(1));
    VYRIEscAdvancedSection_var second = support.publish("QEFSUPPORT-RefPoint2", support.point(2));
    ASSERT_TRUE(!!first && !!second);
    const VYRBaseUnknown_var planeA = support.plane(1);
    const VYRBaseUnknown_var planeB = support.plane(2);

    EXPECT_EQ(first->SetOutputPlane(planeA), S_OK);
    EXPECT_EQ(second->SetOutputPlane(planeB), S_FALSE);
    EXPECT_EQ(first->SetOutputPlane(planeB), S_FALSE);

    for (VYRIEscAdvancedSection* section : {first.Ptr(), second.Ptr()}) {
        VYRBaseUnknown_var element;
        EXPECT_EQ(section->GetOutputPlane(element), S_OK);
        EXPECT_TRUE(SameObject(element, planeA));
    }
    EXPECT_EQ(support.portCount(), 3);
}

// When the support's ports cannot be read, nothing says the support has no output plane yet:
// the setter fails instead of re-pointing the one it has.
TEST_F(AdvancedSectionTest, OutputPlaneIsKeptWhenItsLookUpFails)
{
    Support support;
    VYRIEscAdvancedSection_var section = support.publish("QEFSUPPORT-RefPoint1", support.point(1));
    ASSERT_TRUE(!!section);
    const VYRBaseUnknown_var planeA = support.plane(1);
    ASSERT_EQ(section->SetOutputPlane(planeA), S_OK);

    // A look-up that fails is checked against the listing, which shows the output plane: it is
    // kept, as when the look-up finds it.
    const struct {
        const char* op;
        VYRFaultMode mode;
        HRESULT status;
    } failures[] = {{"VYRIPLMPort::GetOwner", VYRFaultMode::Status, E_FAIL},
                    {"VYRIPLMPorts::GetPortByName", VYRFaultMode::Status, S_FALSE},
                    {"VYRIPLMPorts::GetPortByName", VYRFaultMode::Empty, S_FALSE}};
    for (const auto& [op, mode, status] : failures) {
        VYRFaultGate::Arm(op, 1, mode, E_FAIL);
        EXPECT_EQ(section->SetOutputPlane(support.plane(2)), status) << op;
        EXPECT_TRUE(VYRFaultGate::Fired()) << op;
        VYRFaultGate::Disarm();

        VYRBaseUnknown_var element;
        EXPECT_EQ(section->GetOutputPlane(element), S_OK);
        EXPECT_TRUE(SameObject(element, planeA)) << op;
    }
}

// The base plane is looked up by its name; a look-up that fails is never read as "no base plane":
// the listing then answers, and a listing that cannot be made fails the getter.
TEST_F(AdvancedSectionTest, FailedLookUpOfTheBasePlaneIsNeverReadAsNone)
{
    Support support;
    VYRIEscAdvancedSection_var withPlane = support.publish("QEFSUPPORT-RefPoint1", support.point(1));
    const VYRBaseUnknown_var basePlane = support.plane(1);
    support.publish("QEFSUPPORT-RefBasePlane.1", basePlane);
    VYRIEscAdvancedSection_var withoutPlane = support.publish("QEFSUPPORT-RefPoint2", support.point(2));
    ASSERT_TRUE(!!withPlane && !!withoutPlane);

    VYRFaultGate::Arm("VYRIPLMPorts::GetPortByName", 1, VYRFaultMode::Status, E_FAIL);
    VYRBaseUnknown_var element;
    EXPECT_EQ(withPlane->GetBasePlane(element), S_OK);
    EXPECT_TRUE(SameObject(element, basePlane));
    VYRFaultGate::Disarm();

    VYRFaultGate::Arm("VYRIPLMPorts::ListPorts", 1, VYRFaultMode::Status, E_FAIL);
    int state = -1;
    EXPECT_EQ(withoutPlane->HasBasePlane(state), E_FAIL);
    EXPECT_EQ(state, 2);
    EXPECT_TRUE(VYRFaultGate::Fired());
    VYRFaultGate::Disarm();

    EXPECT_EQ(withoutPlane->HasBasePlane(state), S_FALSE);
    EXPECT_EQ(state, 0);
}

TEST_F(AdvancedSectionTest, PublishedElementIsRefusedAsAPlaneButTakenAsTheEntryPoint)
{
    Support support;
    const VYRBaseUnknown_var taken = support.point(1);
    support.publish("QEFSUPPORT-RefPoint1", taken);
    const VYRBaseUnknown_var takenPlane = support.plane(1);
    support.publish("QEFSUPPORT-RefPlane1.1", takenPlane);
    VYRIEscAdvancedSection_var section = support.publish("QEFSUPPORT-RefPoint2", support.point(2));
    ASSERT_TRUE(!!section);
    const int ports = support.portCount();

    EXPECT_EQ(section->SetEntryPlane(takenPlane), E_FAIL);
    EXPECT_EQ(section->SetEntryLine(taken), E_FAIL);
    EXPECT_EQ(section->SetBasePlane(takenPlane), E_FAIL);
    EXPECT_EQ(section->SetOutputPlane(takenPlane), E_FAIL);
    EXPECT_EQ(support.portCount(), ports);

    EXPECT_EQ(section->SetEntryPoint(taken), S_OK);
    VYRBaseUnknown_var element;
    EXPECT_EQ(section->GetEntryPoint(element), S_OK);
    EXPECT_TRUE(SameObject(element, taken));
}

// Section 12's entry plane port is listed before section 1's, and its name holds section 1's
// plane name as text: publishing section 1's plane must leave section 12's alone.
TEST_F(AdvancedSectionTest, PublishingAnElementLeavesPortsThatMerelyContainItsName)
{
    for (bool sectionOneHasAPlanePort : {true, false}) {
        SCOPED_TRACE(sectionOneHasAPlanePort ? "re-points section 1's port" : "creates section 1's port");
        Support support(sectionOneHasAPlanePort ? "Tray" : "Bracket");
        const VYRBaseUnknown_var twelfthPlane = support.plane(12);
        support.publish("QEFSUPPORT-RefPoint12", support.point(12));
        support.publish("QEFSUPPORT-RefPlane1.12", twelfthPlane);
        VYRIEscAdvancedSection_var section = support.publish("QEFSUPPORT-RefPoint1", support.point(1));
        ASSERT_TRUE(!!section);
        if (sectionOneHasAPlanePort) support.publish("QEFSUPPORT-RefPlane1.1", support.plane(1));
        const int ports = support.portCount();

        const VYRBaseUnknown_var newPlane = support.plane(100);
        EXPECT_EQ(section->SetEntryPlane(newPlane), S_OK);

        EXPECT_TRUE(SameObject(support.published("QEFSUPPORT-RefPlane1.12"), twelfthPlane));
        EXPECT_TRUE(SameObject(support.published("QEFSUPPORT-RefPlane1.1"), newPlane));
        EXPECT_EQ(support.portCount(), sectionOneHasAPlanePort ? ports : ports + 1);
        VYRBaseUnknown_var element;
        EXPECT_EQ(section->GetEntryPlane(element), S_OK);
        EXPECT_TRUE(SameObject(element, newPlane));
    }
}

TEST_F(AdvancedSectionTest, SupportReferenceIsTheReferenceOwningThePort)
{
    Support support;
    VYRIEscAdvancedSection_var section = support.publish("QEFSUPPORT-RefPoint1", support.point());
    ASSERT_TRUE(!!section);

    VYRIEscSupportReference_var reference;
    EXPECT_EQ(section->GetSupportReference(reference), S_OK);
    EXPECT_TRUE(SameObject(reference, support.reference));

    // A full handle is refused and kept as it was.
    EXPECT_EQ(section->GetSupportReference(reference), E_INVALIDARG);
    EXPECT_TRUE(SameObject(reference, support.reference));

    // A port of that name on a reference that is no support has no support reference.
    const VYRBaseUnknown_var plain = VYRModel::Reference("Plain");
    VYRIEscAdvancedSection_var stray =
        VYRModel::Publish(plain, "QEFSUPPORT-RefPoint1", VYRModel::Point(VYRModel::PartOf(plain), {0, 0, 0}));
    ASSERT_TRUE(!!stray);
    VYRIEscSupportReference_var none;
    EXPECT_EQ(stray->GetSupportReference(none), E_FAIL);
    EXPECT_TRUE(!none);
}

// Success is never reported without the publication, whichever platform call fails, except the
// two whose outcome the publisher does not look at: re-pointing an existing port, and the port
// that a creation hands back.
TEST_F(AdvancedSectionTest, PublishingReportsSuccessOnlyWhenPublishedUnderEveryFault)
{
    for (bool portExists : {false, true}) {
        SCOPED_TRACE(portExists ? "re-pointing" : "creating");
        SweepFaults([&](const Armed& armed) {
            Support support;
            VYRIEscAdvancedSection_var section = support.publish("QEFSUPPORT-RefPoint1", support.point());
            ASSERT_TRUE(!!section);
            if (portExists) support.publish("QEFSUPPORT-RefPlane1.1", support.plane(1));
            const VYRBaseUnknown_var plane = support.plane(2);

            const HRESULT hr = armed([&] { return section->SetEntryPlane(plane); });
            const std::string& faulted = LastFaultedOperation();
            if (faulted == "VYRIPLMPort::SetPointedObject" || faulted == "VYRIPLMPorts::CreatePort") return;
            if (hr == S_OK) {
                EXPECT_TRUE(SameObject(support.published("QEFSUPPORT-RefPlane1.1"), plane));
            }
        });
    }
}

// A getter reports success only with the element actually published, whichever call fails.
TEST_F(AdvancedSectionTest, GettersReportSuccessOnlyWithTheirElementUnderEveryFault)
{
    SweepFaults([&](const Armed& armed) {
        Support support;
        VYRIEscAdvancedSection_var section = support.publish("QEFSUPPORT-RefPoint1", support.point());
        ASSERT_TRUE(!!section);
        const VYRBaseUnknown_var plane = support.plane(1), output = support.plane(2);
        support.publish("QEFSUPPORT-RefPlane1.1", plane);
        support.publish("QEFSUPPORT-RefBasePlane.1", support.plane(3));
        support.publish("QEFSUPPORT-RefPlane2", output);

        VYRBaseUnknown_var element;
        if (armed([&] { return section->GetEntryPlane(element); }) == S_OK) {
            EXPECT_TRUE(SameObject(element, plane));
        }
        element = nullptr;
        if (armed([&] { return section->GetOutputPlane(element); }) == S_OK) {
            EXPECT_TRUE(SameObject(element, output));
        }
        int state = -1;
        const HRESULT hr = armed([&] { return section->HasBasePlane(state); });
        if (hr != E_FAIL || state != -1) {  // a raised error leaves the state unset
            EXPECT_EQ(state, hr == S_OK ? 1 : hr == S_FALSE ? 0 : 2);
        }
        VYRIEscSupportReference_var reference;
        if (armed([&] { return section->GetSupportReference(reference); }) == S_OK) {
            EXPECT_TRUE(SameObject(reference, support.reference));
        }
    });
}

}  // namespace
