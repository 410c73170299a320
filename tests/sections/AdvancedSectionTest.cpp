// The advanced section on its entry-point port, reached through the platform's binding.
#include <string>
#include <vector>

#include "SectionTestSupport.h"
#include "VYRError.h"
#include "VYRFaultGate.h"
#include "VYRIEscAdvancedSection.h"
#include "VYRIEscSupportReference.h"
#include <algorithm>
#include "VYRCallTurn.h"
#include "VYRICkeParm.h"
#include "VYRIEscProfiledSection.h"
#include "VYRIEscSupportInstance.h"
#include "VYRIEscSupportOccurrence.h"
#include "VYRILinkableObject.h"

using namespace sections_test;

namespace {

using Getter = HRESULT (VYRIEscAdvancedSection::*)(VYRBaseUnknown_var&);
using Setter = HRESULT (VYRIEscAdvancedSection::*)(const VYRBaseUnknown_var&);

// An element getter that depends on the section number, held as a member pointer so that one loop
// can run the same checks on several. GetOutputPlane has another signature of use: it works
// without a number and so stays out of the table.
struct NumberedGetter {
    const char* what;
    Getter get;
};

// The order counts: GettersReadTheWholePublicationNamesOfTheirSection pairs row i with its own
// expected[i] and stops at four, so a new row needs a change there as well.
const NumberedGetter numberedGetters[] = {
    {"entry point", &VYRIEscAdvancedSection::GetEntryPoint},
    {"entry plane", &VYRIEscAdvancedSection::GetEntryPlane},
    {"entry line", &VYRIEscAdvancedSection::GetEntryLine},
    {"base plane", &VYRIEscAdvancedSection::GetBasePlane},
};

// A setter that publishes under a name made of a fixed text and the section number. For section 2,
// the literal "QEFSUPPORT-RefPlane1." gives the port "QEFSUPPORT-RefPlane1.2".
struct NumberedSetter {
    const char* what;
    Setter set;
    const char* literal;
};

// The line's literal has no dot before the number, unlike the two planes' literals. SetEntryPoint
// is not listed because it re-points the section's own port and needs no number.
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
    // What follows "QEFSUPPORT-RefPoint" must be one character, and that text must open the name.
    // "QEFSUPPORT-RefPoint9" leaves "9" and gives 9; "QEFSUPPORT-RefPoint10" leaves two characters
    // and gives -1 with E_FAIL. "Old-QEFSUPPORT-RefPoint4" ends in a single digit but has text in
    // front, so it fails too.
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
        // 77 is no expected answer, so a call that leaves the number untouched is caught, also in
        // the failing cases, which must write -1.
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
    // Near misses for section 3: "QEFSUPPORT-RefPlane1.31" contains "QEFSUPPORT-RefPlane1.3", and
    // "QEFSUPPORT-RefLine33" contains "QEFSUPPORT-RefLine3". They must stay ahead of the real
    // ports, because a search that stops at the first name containing the text would then return
    // the wrong element.
    support.publish("QEFSUPPORT-RefPlane1.31", support.plane(31));
    support.publish("QEFSUPPORT-RefLine33", support.line(33));
    support.publish("QEFSUPPORT-RefBasePlane.30", support.plane(33));
    support.publish("QEFSUPPORT-RefPoint1", support.point(1));
    support.publish("QEFSUPPORT-RefPlane1.1", support.plane(1));
    support.publish("QEFSUPPORT-RefLine1", support.line(1));
    support.publish("QEFSUPPORT-RefBasePlane.1", support.plane(11));
    VYRIEscAdvancedSection_var section = support.publish("QEFSUPPORT-RefPoint3", point);
    // These ports are published after the section handle was taken, so the getters must look them
    // up when called and not when the section is bound.
    support.publish("QEFSUPPORT-RefPlane1.3", plane);
    support.publish("QEFSUPPORT-RefLine3", line);
    support.publish("QEFSUPPORT-RefBasePlane.3", basePlane);
    ASSERT_TRUE(!!section);

    // Same order as numberedGetters: entry point, entry plane, entry line, base plane.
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
    // With "10" behind the text no number is read. The ports ending in 10 below do exist, so a
    // getter that took 10 as the number would find an element and break the expected E_FAIL.
    VYRIEscAdvancedSection_var section = support.publish("QEFSUPPORT-RefPoint10", support.point());
    support.publish("QEFSUPPORT-RefPlane1.10", support.plane(10));
    support.publish("QEFSUPPORT-RefLine10", support.line(10));
    support.publish("QEFSUPPORT-RefBasePlane.10", support.plane(11));
    support.publish("QEFSUPPORT-RefPlane2", outputPlane);
    ASSERT_TRUE(!!section);
    // Counted once the set-up is complete, so the refused setters can be shown to have added no
    // port.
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

    // State 2 goes with E_FAIL and means that the question could not be answered, which callers
    // must keep apart from 0, no base plane.
    int state = -1;
    EXPECT_EQ(section->HasBasePlane(state), E_FAIL);
    EXPECT_EQ(state, 2);
    EXPECT_EQ(section->Reserved(), E_NOTIMPL);

    VYRBaseUnknown_var element;
    EXPECT_EQ(section->GetOutputPlane(element), S_OK);
    EXPECT_TRUE(SameObject(element, outputPlane));
    // S_FALSE here tells that the support already has an output plane and that the new one was not
    // taken.
    EXPECT_EQ(section->SetOutputPlane(support.plane(3)), S_FALSE);

    VYRIEscSupportReference_var reference;
    EXPECT_EQ(section->GetSupportReference(reference), S_OK);
    EXPECT_TRUE(SameObject(reference, support.reference));

    // The entry point is the element behind the section's own port. Setting it re-points that port
    // and leaves its name alone, so an unreadable number does not stand in the way.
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
    // Status and state go in pairs: S_OK with 1, S_FALSE with 0, E_FAIL with 2. The cases share
    // one support and therefore use different numbers; section 2 also shows that the base plane
    // already published for section 1 is not taken for its own.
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
        // The port exists under the right name but has no target, which must count the same as
        // having no port.
        if (c.basePlanePort && c.basePlanePointsAtNothing)
            VYRModel::EmptyPort(support.reference, c.basePlanePort);
        else if (c.basePlanePort)
            support.publish(c.basePlanePort, support.plane());

        int state = -1;
        EXPECT_EQ(section->HasBasePlane(state), c.status);
        EXPECT_EQ(state, c.state);

        VYRBaseUnknown_var basePlane;
        // GetBasePlane answers with the same status as HasBasePlane. As S_FALSE is a success code,
        // SUCCEEDED alone does not tell a caller that it holds a plane; it must compare with S_OK
        // or test the handle.
        EXPECT_EQ(section->GetBasePlane(basePlane), c.status);
        EXPECT_EQ(!basePlane, c.state != 1);
    }
}

TEST_F(AdvancedSectionTest, MissingElementFailsItsGetterWithAnEmptyHandle)
{
    Support support;
    // The port's name still gives section number 1, so the getters get past the number and fail
    // for want of an element: the entry point has a port without a target, the other three have no
    // port at all.
    VYRIEscAdvancedSection_var section = VYRModel::EmptyPort(support.reference, "QEFSUPPORT-RefPoint1");
    ASSERT_TRUE(!!section);

    // GetBasePlane is left out on purpose, since a base plane that is not published is an S_FALSE
    // answer and no failure.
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
    // All five elements are published, so the full handle is the only reason left for a getter to
    // fail.
    VYRIEscAdvancedSection_var section = support.publish("QEFSUPPORT-RefPoint1", support.point());
    support.publish("QEFSUPPORT-RefPlane1.1", support.plane());
    support.publish("QEFSUPPORT-RefLine1", support.line());
    support.publish("QEFSUPPORT-RefBasePlane.1", support.plane(1));
    support.publish("QEFSUPPORT-RefPlane2", support.plane(2));
    ASSERT_TRUE(!!section);

    for (Getter get : {&VYRIEscAdvancedSection::GetEntryPoint, &VYRIEscAdvancedSection::GetEntryPlane,
                       &VYRIEscAdvancedSection::GetEntryLine, &VYRIEscAdvancedSection::GetBasePlane,
                       &VYRIEscAdvancedSection::GetOutputPlane}) {
        // The unrelated point must be gone afterwards, not left for the caller to mistake for the
        // element. Code that reuses a handle for these getters has to empty it before the call.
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
        // The port count goes 1, 2, 3 as the setters publish, so each pass asks for a different
        // plane. One plane for all three would be refused from the second setter on, because a
        // published element cannot be published again this way.
        const VYRBaseUnknown_var element = support.plane(support.portCount());
        EXPECT_EQ((section.Ptr()->*setter.set)(element), S_OK);
        const VYRBaseUnknown_var port = VYRModel::PortNamed(support.reference, name.c_str());
        ASSERT_TRUE(!!port);
        EXPECT_EQ(VYRModel::KnowledgeTypeOf(port), "RZMPort");
        // The setter creates the port but does not run its update.
        EXPECT_EQ(VYRModel::UpdateCount(port), 0);
        EXPECT_TRUE(SameObject(support.published(name), element));
    }

    // The 2 in "QEFSUPPORT-RefPlane2" is part of a fixed name and not this section's number:
    // sections with other numbers use the same port, as the support has one output plane for all
    // its sections.
    const VYRBaseUnknown_var outputPlane = support.plane(99);
    EXPECT_EQ(section->SetOutputPlane(outputPlane), S_OK);
    EXPECT_TRUE(SameObject(support.published("QEFSUPPORT-RefPlane2"), outputPlane));

    // And the getters read back what the setters published.
    VYRBaseUnknown_var element;
    EXPECT_EQ(section->GetEntryPlane(element), S_OK);
    EXPECT_TRUE(SameObject(element, support.published("QEFSUPPORT-RefPlane1.2")));
    // Emptied first, because the getter would fail on the handle filled by the call above.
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

    // SetEntryPoint is included: it accepts elements that the other setters refuse as already
    // published, but an empty handle is invalid for it as well.
    for (Setter set : {&VYRIEscAdvancedSection::SetEntryPoint, &VYRIEscAdvancedSection::SetEntryPlane,
                       &VYRIEscAdvancedSection::SetEntryLine, &VYRIEscAdvancedSection::SetBasePlane,
                       &VYRIEscAdvancedSection::SetOutputPlane})
        EXPECT_EQ((section.Ptr()->*set)(empty), E_INVALIDARG);
    // The one port is the section's own entry point.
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

    // The first plane set is final for the support. The second section is refused, and so is the
    // first section when it tries to replace its own choice; both refusals are S_FALSE and not an
    // error, so a caller must look at the exact status to know whether its plane was taken.
    EXPECT_EQ(first->SetOutputPlane(planeA), S_OK);
    EXPECT_EQ(second->SetOutputPlane(planeB), S_FALSE);
    EXPECT_EQ(first->SetOutputPlane(planeB), S_FALSE);

    for (VYRIEscAdvancedSection* section : {first.Ptr(), second.Ptr()}) {
        VYRBaseUnknown_var element;
        EXPECT_EQ(section->GetOutputPlane(element), S_OK);
        EXPECT_TRUE(SameObject(element, planeA));
    }
    // Two entry points and one output plane; the refused calls added nothing.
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
    // Gives the support an output plane before any fault is armed; the loop then tries to replace
    // it while one platform call fails.
    ASSERT_EQ(section->SetOutputPlane(planeA), S_OK);

    // A look-up that fails is checked against the listing, which shows the output plane: it is
    // kept, as when the look-up finds it.
    const struct {
        const char* op;
        VYRFaultMode mode;
        // Without the owner there is no reference whose ports could be read, hence E_FAIL. When
        // only the look-up by name fails, the listing still finds planeA and the setter gives its
        // usual S_FALSE.
        HRESULT status;
    } failures[] = {{"VYRIPLMPort::GetOwner", VYRFaultMode::Status, E_FAIL},
                    {"VYRIPLMPorts::GetPortByName", VYRFaultMode::Status, S_FALSE},
                    {"VYRIPLMPorts::GetPortByName", VYRFaultMode::Empty, S_FALSE}};
    for (const auto& [op, mode, status] : failures) {
        VYRFaultGate::Arm(op, 1, mode, E_FAIL);
        EXPECT_EQ(section->SetOutputPlane(support.plane(2)), status) << op;
        // Without this check a row would prove nothing if the setter stopped making the faulted
        // call.
        EXPECT_TRUE(VYRFaultGate::Fired()) << op;
        // Disarmed before the getter runs, so that the reading back is not itself disturbed.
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

    // Only the look-up by name fails, so the plane can still be found through the listing and the
    // getter succeeds.
    VYRFaultGate::Arm("VYRIPLMPorts::GetPortByName", 1, VYRFaultMode::Status, E_FAIL);
    VYRBaseUnknown_var element;
    EXPECT_EQ(withPlane->GetBasePlane(element), S_OK);
    EXPECT_TRUE(SameObject(element, basePlane));
    VYRFaultGate::Disarm();

    // Section 2 has no base plane, and its look-up by name is not disturbed here. The fault fires
    // all the same: a name that is not found is confirmed against the listing, and if that fails
    // the answer is 2, unknown, instead of 0.
    VYRFaultGate::Arm("VYRIPLMPorts::ListPorts", 1, VYRFaultMode::Status, E_FAIL);
    int state = -1;
    EXPECT_EQ(withoutPlane->HasBasePlane(state), E_FAIL);
    EXPECT_EQ(state, 2);
    EXPECT_TRUE(VYRFaultGate::Fired());
    VYRFaultGate::Disarm();

    // The same question without the fault gives a plain "none", so the failure above came from the
    // listing alone.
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

    // Being published by any port is enough for a refusal, even though these elements belong to
    // section 1 and the setters are called on section 2. The same rule holds for the output plane.
    EXPECT_EQ(section->SetEntryPlane(takenPlane), E_FAIL);
    EXPECT_EQ(section->SetEntryLine(taken), E_FAIL);
    EXPECT_EQ(section->SetBasePlane(takenPlane), E_FAIL);
    EXPECT_EQ(section->SetOutputPlane(takenPlane), E_FAIL);
    EXPECT_EQ(support.portCount(), ports);

    // The entry point has no such rule: afterwards the ports of section 1 and section 2 point to
    // the same element.
    EXPECT_EQ(section->SetEntryPoint(taken), S_OK);
    VYRBaseUnknown_var element;
    EXPECT_EQ(section->GetEntryPoint(element), S_OK);
    EXPECT_TRUE(SameObject(element, taken));
}

// Section 12's entry plane port is listed before section 1's, and its name holds section 1's
// plane name as text: publishing section 1's plane must leave section 12's alone.
TEST_F(AdvancedSectionTest, PublishingAnElementLeavesPortsThatMerelyContainItsName)
{
    // Both ways of publishing are tried, since each has to pick the port by its whole name:
    // "QEFSUPPORT-RefPlane1.12" contains "QEFSUPPORT-RefPlane1.1" in either case.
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
        // Re-pointing keeps the number of ports, creating adds one. An unchanged count in the
        // second pass would mean that section 12's port had been used.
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
    // This differs from the element getters, which empty a full handle and answer E_FAIL: here the
    // argument is reported as invalid and the caller keeps its object.
    EXPECT_TRUE(SameObject(reference, support.reference));

    // A port of that name on a reference that is no support has no support reference.
    const VYRBaseUnknown_var plain = VYRModel::Reference("Plain");
    // The port answers for the section interface although its owner is no support, so holding a
    // section does not prove that there is a support reference behind it; GetSupportReference has
    // to be checked.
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
    // The two passes take different paths through the setter: one changes a port that is there,
    // the other has to create it.
    for (bool portExists : {false, true}) {
        SCOPED_TRACE(portExists ? "re-pointing" : "creating");
        // The support is built inside the body because the setter may change its ports before it
        // fails, and the next run needs the initial state. Only the setter is wrapped in armed;
        // the set-up and the reading back are not.
        SweepFaults([&](const Armed& armed) {
            Support support;
            VYRIEscAdvancedSection_var section = support.publish("QEFSUPPORT-RefPoint1", support.point());
            ASSERT_TRUE(!!section);
            if (portExists) support.publish("QEFSUPPORT-RefPlane1.1", support.plane(1));
            const VYRBaseUnknown_var plane = support.plane(2);

            const HRESULT hr = armed([&] { return section->SetEntryPlane(plane); });
            const std::string& faulted = LastFaultedOperation();
            if (faulted == "VYRIPLMPort::SetPointedObject" || faulted == "VYRIPLMPorts::CreatePort") return;
            // One direction only: S_OK requires the plane to be published, while a failing status
            // says nothing here about what the port points to.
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
        // Two different planes, so a getter that returned the other one's element would be
        // noticed.
        const VYRBaseUnknown_var plane = support.plane(1), output = support.plane(2);
        support.publish("QEFSUPPORT-RefPlane1.1", plane);
        support.publish("QEFSUPPORT-RefBasePlane.1", support.plane(3));
        support.publish("QEFSUPPORT-RefPlane2", output);

        VYRBaseUnknown_var element;
        if (armed([&] { return section->GetEntryPlane(element); }) == S_OK) {
            EXPECT_TRUE(SameObject(element, plane));
        }
        // The next getter would fail on a full handle, and its check would then be skipped without
        // a word.
        element = nullptr;
        if (armed([&] { return section->GetOutputPlane(element); }) == S_OK) {
            EXPECT_TRUE(SameObject(element, output));
        }
        int state = -1;
        const HRESULT hr = armed([&] { return section->HasBasePlane(state); });
        // When the call got as far as writing the state, status and state must agree: S_OK with 1,
        // S_FALSE with 0, a failure with 2. E_FAIL together with the initial -1 is the one pair
        // let through.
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

using namespace sections_test;

namespace {

using call_turn::kInjected;
using call_turn::kUnanswered;

class AdvancedStatusTest : public VYRModuleTest {};

// Where the look-up of a section's base plane fails: the section port's own query, its owner, the
// query of the owner's ports, the mediator's query on the pointed object, or the geometry.
struct LookUpFailure {
    const char* name;
    // The operation to fail. A name such as QueryInterface occurs several times in one getter, so
    // it does not identify a call by itself; anchor and after select the one that is meant.
    const char* call;
    const char* anchor;  // locates the call's turn in a clean run
    bool after;          // the first call after the anchor, else the last one before it
    VYRFaultMode mode;
};

// GetOwner separates two queries: the last one before it is made on the section port, the first
// one after it asks the owner for its ports. The first query after GetPointedObject asks for the
// mediator. Rows without an anchor fail the first call of their operation, and after has no effect
// on them.
const LookUpFailure kLookUpFailures[] = {
    {"port query fails", "QueryInterface", "VYRIPLMPort::GetOwner", false, VYRFaultMode::Status},
    {"port query gives nothing", "QueryInterface", "VYRIPLMPort::GetOwner", false, VYRFaultMode::Success},
    {"owner fails", "VYRIPLMPort::GetOwner", nullptr, false, VYRFaultMode::Status},
    {"owner not handed back", "VYRIPLMPort::GetOwner", nullptr, false, VYRFaultMode::Empty},
    {"ports query fails", "QueryInterface", "VYRIPLMPort::GetOwner", true, VYRFaultMode::Status},
    {"ports query gives nothing", "QueryInterface", "VYRIPLMPort::GetOwner", true, VYRFaultMode::Empty},
    {"mediator query fails", "QueryInterface", "VYRIPLMPort::GetPointedObject", true, VYRFaultMode::Status},
    {"mediator query gives nothing", "QueryInterface", "VYRIPLMPort::GetPointedObject", true, VYRFaultMode::Success},
    {"geometry fails", "VYRIPrdLinkableObjectMediator::GetGeometry", nullptr, false, VYRFaultMode::Status},
    {"geometry not handed back", "VYRIPrdLinkableObjectMediator::GetGeometry", nullptr, false, VYRFaultMode::Empty},
};

// Turns a row into the count to arm, numbered from 1 among the calls of that operation. For the
// calls QueryInterface, GetOwner, QueryInterface with GetOwner as the anchor, the query before is
// turn 1 and the query after is turn 2.
long TurnOf(const LookUpFailure& failure, const std::vector<std::string>& calls)
{
    if (!failure.anchor) return 1;
    return failure.after ? call_turn::TurnAfter(calls, failure.call, failure.anchor)
                         : call_turn::TurnBefore(calls, failure.call, failure.anchor);
}

TEST_F(AdvancedStatusTest, AFailedLookUpIsAFailureNeverNothingPublished)
{
    Support support;
    VYRBaseUnknown_var port = support.publish("QEFSUPPORT-RefPoint1", support.point());
    support.publish("QEFSUPPORT-RefPlane1.1", support.plane());
    support.publish("QEFSUPPORT-RefBasePlane.1", VYRModel::Plane(support.part, {0, 0, 0}, {0, 0, 1}));
    VYRIEscAdvancedSection_var section(port);
    ASSERT_TRUE(!!section);

    // The turns are taken from a recorded run without faults, one for each method, because a turn
    // found in the calls of GetBasePlane need not hold for HasBasePlane.
    VYRBaseUnknown_var found;
    const std::vector<std::string> getCalls =
        call_turn::CleanCalls([&] { ASSERT_EQ(section->GetBasePlane(found), S_OK); });
    // The recorded run filled the handle. Left full, it would make the getter fail whatever the
    // fault did, and the loop below would pass for the wrong reason.
    found = nullptr;
    int state = -1;
    const std::vector<std::string> hasCalls =
        call_turn::CleanCalls([&] { ASSERT_EQ(section->HasBasePlane(state), S_OK); });
    ASSERT_EQ(state, 1);

    for (const LookUpFailure& failure : kLookUpFailures) {
        SCOPED_TRACE(failure.name);
        const long getTurn = TurnOf(failure, getCalls);
        // A turn that is not positive means that the call was not found in the recorded run, so
        // there would be nothing to fail.
        ASSERT_GT(getTurn, 0);
        EXPECT_EQ(call_turn::AnswerUnder(failure.call, getTurn, failure.mode, kInjected,
                                         [&] { return section->GetBasePlane(found); }),
                  E_FAIL);
        EXPECT_FALSE(found);

        const long hasTurn = TurnOf(failure, hasCalls);
        ASSERT_GT(hasTurn, 0);
        // Reset in each pass, or the 2 left by the previous row would satisfy the check below.
        state = -1;
        EXPECT_EQ(call_turn::AnswerUnder(failure.call, hasTurn, failure.mode, kInjected,
                                         [&] { return section->HasBasePlane(state); }),
                  E_FAIL);
        EXPECT_EQ(state, 2);
    }
}

// Section number 0 is read, yet it is no section: every number-based operation fails, and a
// missing base plane is not taken for "none published".
TEST_F(AdvancedStatusTest, SectionNumberZeroIsNoSection)
{
    Support support;
    VYRBaseUnknown_var port = support.publish("QEFSUPPORT-RefPoint0", support.point());
    // The entry plane is published under number 0, so the failure of its getter below comes from
    // the number being refused and not from a port that does not exist.
    support.publish("QEFSUPPORT-RefPlane1.0", support.plane());
    VYRBaseUnknown_var output =
        support.publish("QEFSUPPORT-RefPlane2", VYRModel::Plane(support.part, {0, 5, 0}, {0, 1, 0}));
    VYRIEscAdvancedSection_var section(port);
    ASSERT_TRUE(!!section);
    const int ports = support.portCount();

    int number = -1;
    // Reading succeeds with 0, so S_OK from GetSectionNumber is not enough to show that a section
    // has a usable number.
    EXPECT_EQ(section->GetSectionNumber(number), S_OK);
    EXPECT_EQ(number, 0);
    VYRBaseUnknown_var element;
    EXPECT_EQ(section->GetEntryPlane(element), E_FAIL);
    EXPECT_FALSE(element);
    // No base plane is published here. Section 2 in HasBasePlaneTellsABasePlaneFromAnEntryLine
    // gets S_FALSE in that situation; with number 0 the answer is a failure.
    EXPECT_EQ(section->GetBasePlane(element), E_FAIL);
    EXPECT_FALSE(element);
    int state = -1;
    EXPECT_EQ(section->HasBasePlane(state), E_FAIL);
    EXPECT_EQ(state, 2);
    EXPECT_EQ(section->SetEntryLine(support.line(3)), E_FAIL);
    EXPECT_EQ(support.portCount(), ports);
    EXPECT_EQ(section->GetOutputPlane(element), S_OK) << "the output plane needs no number";
    EXPECT_TRUE(SameObject(element, VYRModel::PublishedElement(support.reference, "QEFSUPPORT-RefPlane2")));
}

// An implementation bound to an object that is no port reads no number.
TEST_F(AdvancedStatusTest, AnObjectThatIsNoPortHasNoNumber)
{
    Support support;
    // The implementation is created directly on the support reference, since the entry-point port
    // that the other tests go through is just what must be absent here.
    auto advanced =
        Created<VYRIEscAdvancedSection_var>(CreateBOAVYRIEscAdvancedSectionVYREEscAdvancedSection, support.reference);
    ASSERT_TRUE(!!advanced);
    int number = 7;
    // The two kinds of section differ in status, E_INVALIDARG here and E_FAIL for the profiled one
    // below, but both overwrite the number with -1.
    EXPECT_EQ(advanced->GetSectionNumber(number), E_INVALIDARG);
    EXPECT_EQ(number, -1);

    auto profiled =
        Created<VYRIEscProfiledSection_var>(CreateBOAVYRIEscProfiledSectionVYREEscProfiledSection, support.reference);
    ASSERT_TRUE(!!profiled);
    number = 7;
    EXPECT_EQ(profiled->GetSectionNumber(number), E_FAIL);
    EXPECT_EQ(number, -1);
}

// Re-pointing the section port: a refusal is E_FAIL; another success is a success.
TEST_F(AdvancedStatusTest, SetEntryPointAnswersTheRePointing)
{
    // The setter goes by the status of the re-pointing and not by its effect: a failure reported
    // after the port has moved is still E_FAIL. A success code other than S_OK, here S_FALSE,
    // comes back as S_OK.
    const call_turn::Answering cases[] = {{"refused", VYRFaultMode::Status, kInjected, E_FAIL},
                                          {"refused after the work", VYRFaultMode::StatusWithResult, kInjected, E_FAIL},
                                          {"another success", VYRFaultMode::SuccessWithResult, S_FALSE, S_OK}};
    for (const call_turn::Answering& c : cases) {
        SCOPED_TRACE(c.name);
        Support support;
        VYRBaseUnknown_var port = support.publish("QEFSUPPORT-RefPoint1", support.point());
        VYRIEscAdvancedSection_var section(port);
        ASSERT_TRUE(!!section);
        VYRBaseUnknown_var moved = support.point(4);
        EXPECT_EQ(call_turn::AnswerUnder("VYRIPLMPort::SetPointedObject", 1, c.mode, c.status,
                                         [&] { return section->SetEntryPoint(moved); }),
                  c.answer);
    }
}

// A new publication is made only when its port is: a creation that answers success without the
// port fails the setter.
TEST_F(AdvancedStatusTest, ACreationWithoutThePortFailsThePublication)
{
    // In both modes the creation reports success but makes no port, so a setter that trusted the
    // status alone would claim a publication that does not exist.
    for (VYRFaultMode mode : {VYRFaultMode::Empty, VYRFaultMode::Success}) {
        SCOPED_TRACE(VYRFaultGate::ModeName(mode));
        Support support;
        VYRBaseUnknown_var port = support.publish("QEFSUPPORT-RefPoint1", support.point());
        VYRIEscAdvancedSection_var section(port);
        ASSERT_TRUE(!!section);
        // The element is new and unpublished, so the failure cannot come from the refusal of
        // published elements.
        VYRBaseUnknown_var line = support.line(2);
        EXPECT_EQ(call_turn::AnswerUnder("VYRIPLMPorts::CreatePort", 1, mode, S_FALSE,
                                         [&] { return section->SetEntryLine(line); }),
                  E_FAIL);
        EXPECT_FALSE(VYRModel::PortNamed(support.reference, "QEFSUPPORT-RefLine1"));
    }
}

// Publishing under a name a port already carries re-points that port (no new port); the setter
// still needs the port type and the PLO, and fails without them. A re-pointing that fails fails
// the setter, the port left where the platform left it.
TEST_F(AdvancedStatusTest, PublishingOverAnExistingPort)
{
    // What the port must point to afterwards: the new plane, the one it had, or, with Either,
    // whatever it is, for rows that settle the setter's answer but not the state of the port.
    enum class Publishes { Replacement, Before, Either };
    struct Case {
        const char* name;
        const char* call;  // null: nothing fails
        VYRFaultMode mode;
        HRESULT answer;
        Publishes now;
    };
    // The last two rows both answer E_FAIL but leave different targets: a refusal keeps the old
    // plane, a failure reported after the work leaves the new one. A failed setter therefore does
    // not mean that the port is unchanged, and nothing is rolled back.
    const Case cases[] = {
        {"re-pointed", nullptr, VYRFaultMode::None, S_OK, Publishes::Replacement},
        {"no port type", "VYRCkeTypeProtectedServices::RetrieveKnowledgeType", VYRFaultMode::Empty, E_FAIL,
         Publishes::Either},
        {"port type unread", "VYRCkeTypeProtectedServices::RetrieveKnowledgeType", VYRFaultMode::Status, E_FAIL,
         Publishes::Either},
        {"no PLO", "VYRIPLOInfo::BuildLinkableObject", VYRFaultMode::Empty, E_FAIL, Publishes::Either},
        {"re-pointing refused", "VYRIPLMPort::SetPointedObject", VYRFaultMode::Status, E_FAIL, Publishes::Before},
        {"re-pointing refused once done", "VYRIPLMPort::SetPointedObject", VYRFaultMode::StatusWithResult, E_FAIL,
         Publishes::Replacement},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Support support;
        VYRBaseUnknown_var port = support.publish("QEFSUPPORT-RefPoint1", support.point());
        VYRBaseUnknown_var previous = support.plane(1);
        support.publish("QEFSUPPORT-RefPlane1.1", previous);
        VYRIEscAdvancedSection_var section(port);
        ASSERT_TRUE(!!section);
        VYRBaseUnknown_var replacement = support.plane(2);
        // The whole list of names is kept, not only its length, so a port removed and another
        // added would also be noticed.
        const std::vector<std::string> names = VYRModel::PortNames(support.reference);
        // Stays at this value if the setter is not run, which then differs from the expected
        // answer. The lambda stores the status outside because the result of WithFault is needed
        // for the check that it succeeded.
        HRESULT status = kUnanswered;
        auto set = [&] { status = section->SetEntryPlane(replacement); };
        if (c.call) {
            ASSERT_TRUE(call_turn::WithFault(c.call, 1, c.mode, kInjected, set));
        } else {
            set();
        }
        EXPECT_EQ(status, c.answer);
        EXPECT_EQ(VYRModel::PortNames(support.reference), names) << "no port is added";
        if (c.now != Publishes::Either) {
            EXPECT_TRUE(SameObject(support.published("QEFSUPPORT-RefPlane1.1"),
                                   c.now == Publishes::Replacement ? replacement : previous));
        }
    }
}

// The support's one output plane: a port of its name that points to nothing is re-pointed; one
// whose pointed object cannot be read is no proof that there is none, and the setter fails.
TEST_F(AdvancedStatusTest, AnOutputPlanePortThatCannotBeReadIsNotRePointed)
{
    // Both runs must start from the same ports, or the call counted in the first would not be the
    // same call in the second. The output plane port is there from the start but has no target.
    auto fixture = [](Support& support) {
        VYRModel::EmptyPort(support.reference, "QEFSUPPORT-RefPlane2");
        return VYRIEscAdvancedSection_var(support.publish("QEFSUPPORT-RefPoint1", support.point()));
    };
    long lastRead = 0;
    {
        // A first run without faults, in a scope of its own so that its support is gone before the
        // second one is built.
        Support support;
        VYRIEscAdvancedSection_var section = fixture(support);
        ASSERT_TRUE(!!section);
        VYRBaseUnknown_var plane = VYRModel::Plane(support.part, {0, 5, 0}, {0, 1, 0});
        const std::vector<std::string> calls =
            call_turn::CleanCalls([&] { EXPECT_EQ(section->SetOutputPlane(plane), S_OK); });
        EXPECT_TRUE(SameObject(support.published("QEFSUPPORT-RefPlane2"), plane)) << "re-pointed";
        // The number of reads is also the turn of the last one: with two reads, turn 2. That last
        // read is taken to be the one that finds the output plane port empty, so a change to the
        // setter that reads a pointed object later on would move the fault elsewhere.
        lastRead = static_cast<long>(std::count(calls.begin(), calls.end(), "VYRIPLMPort::GetPointedObject"));
    }
    // With no read at all there would be no turn to arm.
    ASSERT_GT(lastRead, 0);
    Support support;
    VYRIEscAdvancedSection_var section = fixture(support);
    VYRBaseUnknown_var plane = VYRModel::Plane(support.part, {0, 5, 0}, {0, 1, 0});
    // The port really has no target, and the clean run did re-point it. Only the failed read makes
    // the difference, so the setter has to stop when it cannot know.
    EXPECT_EQ(call_turn::AnswerUnder("VYRIPLMPort::GetPointedObject", lastRead, VYRFaultMode::Status, kInjected,
                                     [&] { return section->SetOutputPlane(plane); }),
              E_FAIL);
    // The port still points to nothing: the plane was not published in spite of the failure.
    EXPECT_FALSE(support.published("QEFSUPPORT-RefPlane2"));
}

}  // namespace
