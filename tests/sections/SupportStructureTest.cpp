// The support reference, instance and occurrence behaviours, reached through the platform's binding.
#include <string>

#include "SectionTestSupport.h"
#include "VYRFaultGate.h"
#include "VYRIEscAdvancedSection.h"
#include "VYRIEscProfiledSection.h"
#include "VYRIEscSupportInstance.h"
#include "VYRIEscSupportOccurrence.h"
#include "VYRIEscSupportReference.h"
#include "VYRIPLMPort.h"
#include "VYRConveniences.h"
#include <algorithm>
#include <vector>
#include "VYRCallTurn.h"
#include "VYRICkeParm.h"
#include "VYRILinkableObject.h"

using namespace sections_test;

namespace {

// Checks how section ports are counted and found on a support reference, and how an instance or an
// occurrence leads back to that reference. One group of tests reaches the behaviours by converting
// handles; the other also creates some directly on objects that lack what they need. Faults armed
// on named platform calls show which statuses are passed on and which become E_FAIL or a count of
// -1. Two rules run through the tests: an output handle must be empty on entry, and success may
// come with an empty handle, so status and handle are checked together.
class SupportStructureTest : public VYRModuleTest {};

// An object that is not a port gives an empty string, so a wrong result shows up as a failed name
// comparison instead of a call through a null handle.
std::string PortName(const VYRBaseUnknown_var& object)
{
    VYRIPLMPort_var port(object);
    VYRUnicodeString name;
    if (!!port) port->GetName(name);
    return VYRStr(name);
}

// Advanced sections 1 to 3 with every kind of publication, the output plane, and one profiled
// section.
struct FullSupport : Support {
    FullSupport()
    {
        for (int n = 1; n <= 3; ++n) {
            const std::string number = std::to_string(n);
            publish("QEFSUPPORT-RefPoint" + number, point(n));
            publish("QEFSUPPORT-RefPlane1." + number, plane(n));
            // Section 2 is the one with a base plane; for n = 2 the port RefBasePlane.2 holds
            // plane 12, a number apart from the entry planes 1 to 3. Sections 1 and 3 carry a line
            // instead.
            if (n == 2)
                publish("QEFSUPPORT-RefBasePlane." + number, plane(10 + n));
            else
                publish("QEFSUPPORT-RefLine" + number, line(n));
        }
        // RefPlane2 is the output plane of the whole support, not the entry plane of section 2,
        // which is RefPlane1.2.
        publish("QEFSUPPORT-RefPlane2", plane(20));
        VYRModel::Publish(reference, "ROUTINGSECTION.1", axisSystem(), false, "SectionRoutingPort");
    }
};

TEST_F(SupportStructureTest, CountsTheSectionPortsOfEachKind)
{
    FullSupport support;
    VYRIEscSupportReference_var reference = support.reference;
    ASSERT_TRUE(!!reference);

    EXPECT_EQ(reference->GetNumberOfSections(IID_VYRIEscAdvancedSection), 3);
    EXPECT_EQ(reference->GetNumberOfSections(IID_VYRIEscProfiledSection), 1);
    // These are real identifiers but not section kinds. They must give -1 and E_INVALIDARG, so a
    // caller can tell a wrong question from a support without sections, which counts 0.
    for (const IID* other : {&IID_VYRIEscSupportReference, &IID_VYRIPLMPort, &CLSID_VYRBaseUnknown}) {
        EXPECT_EQ(reference->GetNumberOfSections(*other), -1);
        VYRBaseUnknown_var section;
        EXPECT_EQ(reference->GetSection(1, *other, section), E_INVALIDARG);
        EXPECT_TRUE(!section);
    }
    EXPECT_EQ(reference->Reserved(), E_NOTIMPL);

    Support bare("Bare");
    VYRIEscSupportReference_var empty = bare.reference;
    ASSERT_TRUE(!!empty);
    EXPECT_EQ(empty->GetNumberOfSections(IID_VYRIEscAdvancedSection), 0);
    EXPECT_EQ(empty->GetNumberOfSections(IID_VYRIEscProfiledSection), 0);
}

// A port whose name cannot be read may be a section: the count is then unknown, not one less.
TEST_F(SupportStructureTest, AnUnreadablePortNameLeavesTheCountUnknown)
{
    FullSupport support;
    VYRIEscSupportReference_var reference = support.reference;
    ASSERT_TRUE(!!reference);

    // The first read fails before anything is counted. The fifth fails part of the way through the
    // 11 ports, where a partial count has to be thrown away.
    for (int n : {1, 5}) {
        VYRFaultGate::Arm("VYRIPLMPort::GetName", n, VYRFaultMode::Status, E_FAIL);
        EXPECT_EQ(reference->GetNumberOfSections(IID_VYRIEscAdvancedSection), -1) << n;
        EXPECT_TRUE(VYRFaultGate::Fired());
        VYRFaultGate::Disarm();
    }
}

// Section ports are found by whole names: section 1 is not section 12, listed first.
TEST_F(SupportStructureTest, GetSectionFindsThePortOfThatNumberAndKind)
{
    Support support;
    support.publish("QEFSUPPORT-RefPoint12", support.point(12));
    support.publish("QEFSUPPORT-RefPoint1", support.point(1));
    support.publish("QEFSUPPORT-RefPoint2", support.point(2));
    // This port also belongs to section 2, but only the RefPoint port stands for the section, so
    // GetSection must not return this one.
    support.publish("QEFSUPPORT-RefPlane1.2", support.plane(2));
    // It has the same number as an advanced section, so for number 2 only the kind decides which
    // port is found.
    VYRModel::EmptyPort(support.reference, "ROUTINGSECTION.2", "SectionRoutingPort");
    VYRIEscSupportReference_var reference = support.reference;
    ASSERT_TRUE(!!reference);

    struct Case {
        int number;
        const IID* kind;
        const char* portName;  // null when none is found
    };
    // Numbers 4 and 0 match no port and are treated alike: 0 is not refused as an argument.
    // Profiled section 1 is missing too, although an advanced section 1 exists.
    const Case cases[] = {
        {2, &IID_VYRIEscAdvancedSection, "QEFSUPPORT-RefPoint2"},
        {1, &IID_VYRIEscAdvancedSection, "QEFSUPPORT-RefPoint1"},
        {12, &IID_VYRIEscAdvancedSection, "QEFSUPPORT-RefPoint12"},
        {4, &IID_VYRIEscAdvancedSection, nullptr},
        {0, &IID_VYRIEscAdvancedSection, nullptr},
        {2, &IID_VYRIEscProfiledSection, "ROUTINGSECTION.2"},
        {1, &IID_VYRIEscProfiledSection, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.number) + (c.portName ? c.portName : " none"));
        VYRBaseUnknown_var section;
        // Not finding a section is still S_OK, so callers have to test the handle before they use
        // it.
        EXPECT_EQ(reference->GetSection(c.number, *c.kind, section), S_OK);
        if (!c.portName) {
            EXPECT_TRUE(!section);
        } else {
            EXPECT_EQ(PortName(section), c.portName);
        }
    }

    // The port found is the section: section 2 reads its number, section 12 cannot.
    VYRBaseUnknown_var second;
    ASSERT_EQ(reference->GetSection(2, IID_VYRIEscAdvancedSection, second), S_OK);
    VYRIEscAdvancedSection_var advanced = second;
    ASSERT_TRUE(!!advanced);
    // Starts at a value no section has, so the 2 expected below must have been written by the
    // call.
    int number = -1;
    EXPECT_EQ(advanced->GetSectionNumber(number), S_OK);
    EXPECT_EQ(number, 2);

    VYRBaseUnknown_var twelfth;
    ASSERT_EQ(reference->GetSection(12, IID_VYRIEscAdvancedSection, twelfth), S_OK);
    advanced = twelfth;
    ASSERT_TRUE(!!advanced);
    // Finding a port by its number and reading the number back are separate operations: GetSection
    // accepts 12, yet GetSectionNumber fails on the port it returned.
    EXPECT_EQ(advanced->GetSectionNumber(number), E_FAIL);

    VYRBaseUnknown_var profiled;
    ASSERT_EQ(reference->GetSection(2, IID_VYRIEscProfiledSection, profiled), S_OK);
    EXPECT_TRUE(!!VYRIEscProfiledSection_var(profiled));

    // A full handle is refused and kept as it was.
    EXPECT_EQ(reference->GetSection(1, IID_VYRIEscAdvancedSection, second), E_INVALIDARG);
    EXPECT_EQ(PortName(second), "QEFSUPPORT-RefPoint2");
}

// A support with an instance and an occurrence of it, and the behaviours bound to those.
struct Placed {
    // The order of these members matters: they are initialised from top to bottom, and each one
    // below is built from one above it. Moving the occurrence before the instance would build it
    // from an empty handle.
    Support support;
    VYRBaseUnknown_var instance = VYRModel::Instance(support.reference);
    VYRBaseUnknown_var occurrence = VYRModel::Occurrence({instance});
    VYRIEscSupportInstance_var onInstance{instance};
    VYRIEscSupportOccurrence_var onOccurrence{occurrence};
};

TEST_F(SupportStructureTest, InstanceAndOccurrenceLeadToTheSupportReferenceAndTheInstance)
{
    Placed placed;
    const Support& support = placed.support;
    const VYRBaseUnknown_var& instance = placed.instance;
    VYRIEscSupportInstance_var& onInstance = placed.onInstance;
    VYRIEscSupportOccurrence_var& onOccurrence = placed.onOccurrence;
    ASSERT_TRUE(!!onInstance && !!onOccurrence);

    VYRIEscSupportReference_var fromInstance;
    EXPECT_EQ(onInstance->GetSupportReference(fromInstance), S_OK);
    EXPECT_TRUE(SameObject(fromInstance, support.reference));

    VYRIEscSupportReference_var fromOccurrence;
    EXPECT_EQ(onOccurrence->GetSupportReference(fromOccurrence), S_OK);
    EXPECT_TRUE(SameObject(fromOccurrence, support.reference));

    VYRIEscSupportInstance_var instanceOfOccurrence;
    EXPECT_EQ(onOccurrence->GetSupportInstance(instanceOfOccurrence), S_OK);
    EXPECT_TRUE(SameObject(instanceOfOccurrence, instance));

    // Full handles are refused and kept as they were.
    EXPECT_EQ(onInstance->GetSupportReference(fromInstance), E_INVALIDARG);
    // The handle was filled by the instance's call, yet the occurrence refuses it as well: what
    // counts is that it is full, not who filled it.
    EXPECT_EQ(onOccurrence->GetSupportReference(fromInstance), E_INVALIDARG);
    EXPECT_TRUE(SameObject(fromInstance, support.reference));
    EXPECT_EQ(onOccurrence->GetSupportInstance(instanceOfOccurrence), E_INVALIDARG);
    EXPECT_TRUE(SameObject(instanceOfOccurrence, instance));
}

// The navigation's own status comes back unchanged, with an empty handle when nothing came back.
TEST_F(SupportStructureTest, NavigationStatusIsPassedOnUnchanged)
{
    // Differs from E_FAIL and E_INVALIDARG, so a behaviour that put its own failure in place of
    // the navigation's status would be noticed. The cast is there because the literal does not fit
    // a signed 32-bit value.
    const HRESULT refused = static_cast<HRESULT>(0x80040155);
    Placed placed;
    VYRIEscSupportInstance_var& onInstance = placed.onInstance;
    VYRIEscSupportOccurrence_var& onOccurrence = placed.onOccurrence;
    ASSERT_TRUE(!!onInstance && !!onOccurrence);

    struct Case {
        const char* operation;
        VYRFaultMode mode;
        HRESULT status;
    };
    // In the second case the navigation claims success but hands back nothing; that S_OK is passed
    // on, and only the empty handle tells the caller that there is no reference.
    const Case cases[] = {
        {"Status", VYRFaultMode::Status, refused},
        {"Empty", VYRFaultMode::Empty, S_OK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        VYRIEscSupportReference_var reference;
        // Armed right before the call under test, so that call number 1 is the one made by this
        // operation and not one made while the objects were set up.
        VYRFaultGate::Arm("VYRIPLMNavInstance::GetReference", 1, c.mode, refused);
        EXPECT_EQ(onInstance->GetSupportReference(reference), c.status);
        EXPECT_TRUE(VYRFaultGate::Fired());
        // This also lets the same handle serve the occurrence's call below; had it been filled,
        // that call would answer E_INVALIDARG before reaching the navigation.
        EXPECT_TRUE(!reference);

        VYRFaultGate::Arm("VYRIPLMNavOccurrence::GetReference", 1, c.mode, refused);
        EXPECT_EQ(onOccurrence->GetSupportReference(reference), c.status);
        EXPECT_TRUE(VYRFaultGate::Fired());
        EXPECT_TRUE(!reference);

        VYRIEscSupportInstance_var found;
        VYRFaultGate::Arm("VYRIPLMNavOccurrence::GetInstance", 1, c.mode, refused);
        EXPECT_EQ(onOccurrence->GetSupportInstance(found), c.status);
        EXPECT_TRUE(VYRFaultGate::Fired());
        EXPECT_TRUE(!found);
        VYRFaultGate::Disarm();
    }
}

// Success is reported only with the object actually found, whichever call fails.
TEST_F(SupportStructureTest, OperationsReportSuccessOnlyWithTheirOutcomeUnderEveryFault)
{
    // The model is built afresh inside the body and outside armed, so an operation starts from a
    // complete support and the assertion on the three behaviours does not depend on a fault.
    SweepFaults([&](const Armed& armed) {
        FullSupport support;
        const VYRBaseUnknown_var instance = VYRModel::Instance(support.reference);
        const VYRBaseUnknown_var occurrence = VYRModel::Occurrence({instance});
        VYRIEscSupportReference_var reference = support.reference;
        VYRIEscSupportInstance_var onInstance = instance;
        VYRIEscSupportOccurrence_var onOccurrence = occurrence;
        ASSERT_TRUE(!!reference && !!onInstance && !!onOccurrence);

        VYRBaseUnknown_var section;
        // S_OK alone is not enough, since a faulted call may succeed without a result. The name is
        // compared only when there is a port to name.
        if (armed([&] { return reference->GetSection(2, IID_VYRIEscAdvancedSection, section); }) == S_OK && !!section) {
            EXPECT_EQ(PortName(section), "QEFSUPPORT-RefPoint2");
        }
        // The count has no status of its own, so the lambda answers S_OK for it. The value -2 can
        // remain only if the assignment was never reached, while -1 is the operation's own answer
        // for an unknown count.
        int count = -2;
        armed([&] {
            count = reference->GetNumberOfSections(IID_VYRIEscAdvancedSection);
            return S_OK;
        });
        EXPECT_TRUE(count >= -2 && count <= 3) << count;

        VYRIEscSupportReference_var fromInstance, fromOccurrence;
        if (armed([&] { return onInstance->GetSupportReference(fromInstance); }) == S_OK && !!fromInstance) {
            EXPECT_TRUE(SameObject(fromInstance, support.reference));
        }
        if (armed([&] { return onOccurrence->GetSupportReference(fromOccurrence); }) == S_OK && !!fromOccurrence) {
            EXPECT_TRUE(SameObject(fromOccurrence, support.reference));
        }
        VYRIEscSupportInstance_var fromOccurrenceInstance;
        if (armed([&] { return onOccurrence->GetSupportInstance(fromOccurrenceInstance); }) == S_OK &&
            !!fromOccurrenceInstance) {
            EXPECT_TRUE(SameObject(fromOccurrenceInstance, instance));
        }
    });
}

}  // namespace

using namespace sections_test;

namespace {

using call_turn::kInjected;
using call_turn::kUnanswered;

// These tests pin the exact status of each failure: a navigation's own status goes through, while
// a missing interface, a failed listing or a behaviour that cannot be had becomes E_FAIL.
class StructureStatusTest : public VYRModuleTest {};

// A missing navigation or ports interface, or a listing that fails, is E_FAIL with an empty
// handle; a failed navigation answers its own status.
TEST_F(StructureStatusTest, MissingInterfacesAndFailedListingsAreFailures)
{
    Support support;
    VYRBaseUnknown_var sectionPort = support.publish("QEFSUPPORT-RefPoint1", support.point());
    VYRBaseUnknown_var instance = VYRModel::Instance(support.reference);
    VYRBaseUnknown_var occurrence = VYRModel::Occurrence({instance});
    // A string parameter is neither an instance, an occurrence nor a reference, so it stands in
    // for an object without the navigation and ports interfaces.
    VYRBaseUnknown_var parameter = VYRModel::StringParameter("Label", "Tray");

    // The creation function is called directly, so the behaviour exists on the parameter whether
    // or not the platform would have bound it there.
    auto onInstance =
        Created<VYRIEscSupportInstance_var>(CreateBOAVYRIEscSupportInstanceVYREEscSupportInstance, parameter);
    auto onOccurrence =
        Created<VYRIEscSupportOccurrence_var>(CreateBOAVYRIEscSupportOccurrenceVYREEscSupportOccurrence, parameter);
    auto onReference =
        Created<VYRIEscSupportReference_var>(CreateBOAVYRIEscSupportReferenceVYREEscSupportReference, parameter);
    ASSERT_TRUE(!!onInstance);
    ASSERT_TRUE(!!onOccurrence);
    ASSERT_TRUE(!!onReference);
    VYRIEscSupportReference_var reference;
    VYRIEscSupportInstance_var instanceOut;
    VYRBaseUnknown_var section;
    // The same handles are used again in the calls below; each failure must leave them empty, or
    // the next call would answer E_INVALIDARG instead of E_FAIL.
    EXPECT_EQ(onInstance->GetSupportReference(reference), E_FAIL);
    EXPECT_EQ(onOccurrence->GetSupportReference(reference), E_FAIL);
    EXPECT_EQ(onOccurrence->GetSupportInstance(instanceOut), E_FAIL);
    EXPECT_EQ(onReference->GetSection(1, IID_VYRIEscAdvancedSection, section), E_FAIL);
    EXPECT_EQ(onReference->GetNumberOfSections(IID_VYRIEscAdvancedSection), -1);
    EXPECT_FALSE(reference);
    EXPECT_FALSE(instanceOut);
    EXPECT_FALSE(section);

    // The listing of a real support fails.
    VYRIEscSupportReference_var ofSupport(support.reference);
    ASSERT_TRUE(!!ofSupport);
    // Section 1 is published on this support, so the failure comes from the listing. Its status
    // kInjected is replaced by E_FAIL, unlike the navigation statuses further down.
    EXPECT_EQ(call_turn::AnswerUnder("VYRIPLMPorts::ListPorts", 1, VYRFaultMode::Status, kInjected,
                                     [&] { return ofSupport->GetSection(1, IID_VYRIEscAdvancedSection, section); }),
              E_FAIL);
    EXPECT_FALSE(section);
    // Starts at 0 because that is the wrong answer to rule out: a listing that succeeds without
    // handing back a list must give -1, not a support without sections.
    int count = 0;
    ASSERT_TRUE(call_turn::WithFault("VYRIPLMPorts::ListPorts", 1, VYRFaultMode::Empty, S_OK,
                                     [&] { count = ofSupport->GetNumberOfSections(IID_VYRIEscAdvancedSection); }));
    EXPECT_EQ(count, -1);

    // The navigations pass their own status on, with an empty handle.
    VYRIEscSupportInstance_var ofInstance(instance);
    VYRIEscSupportOccurrence_var ofOccurrence(occurrence);
    ASSERT_TRUE(!!ofInstance);
    ASSERT_TRUE(!!ofOccurrence);
    EXPECT_EQ(call_turn::AnswerUnder("VYRIPLMNavInstance::GetReference", 1, VYRFaultMode::Status, kInjected,
                                     [&] { return ofInstance->GetSupportReference(reference); }),
              kInjected);
    EXPECT_FALSE(reference);
    EXPECT_EQ(call_turn::AnswerUnder("VYRIPLMNavOccurrence::GetReference", 1, VYRFaultMode::Status, kInjected,
                                     [&] { return ofOccurrence->GetSupportReference(reference); }),
              kInjected);
    EXPECT_FALSE(reference);
    EXPECT_EQ(call_turn::AnswerUnder("VYRIPLMNavOccurrence::GetInstance", 1, VYRFaultMode::Status, kInjected,
                                     [&] { return ofOccurrence->GetSupportInstance(instanceOut); }),
              kInjected);
    EXPECT_FALSE(instanceOut);
    // A success other than S_OK is passed on too, this time with the reference filled in. It comes
    // last because the full handle would be refused by any further call.
    EXPECT_EQ(call_turn::AnswerUnder("VYRIPLMNavInstance::GetReference", 1, VYRFaultMode::SuccessWithResult, S_FALSE,
                                     [&] { return ofInstance->GetSupportReference(reference); }),
              S_FALSE);
    EXPECT_TRUE(!!reference);
}

// A navigation that reaches a support whose behaviour cannot be had (the platform refused the
// memory for it, or could not reach the instance's reference to tell that it applies) is E_FAIL
// with an empty handle; what is no support leaves the handle empty with the navigation's success.
TEST_F(StructureStatusTest, ASupportWhoseBehaviourCannotBeHadIsAFailure)
{
    Support support;
    const VYRBaseUnknown_var instance = VYRModel::Instance(support.reference);
    const VYRBaseUnknown_var occurrence = VYRModel::Occurrence({instance});
    struct Case {
        const char* name;
        const char* call;  // empty: the first allocation is refused
        VYRFaultMode mode;
    };
    // The last two cases differ in whether the failing call also hands back an object; a result
    // that arrives with a failure status must not be used.
    const Case cases[] = {
        {"memory refused", "", VYRFaultMode::Allocation},
        {"reference unreached", "VYRIPrdObject::GetReferenceObject", VYRFaultMode::Status},
        {"reference handed back with a failure", "VYRIPrdObject::GetReferenceObject", VYRFaultMode::StatusWithResult},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Nothing is bound to the instance, so the navigation binds its behaviour.
        VYRIEscSupportOccurrence_var onOccurrence(occurrence);
        ASSERT_TRUE(!!onOccurrence);
        VYRIEscSupportInstance_var found;
        // The navigation itself succeeds here and only the behaviour of what it found is out of
        // reach, so the answer is E_FAIL and not the injected status.
        EXPECT_EQ(call_turn::AnswerUnder(c.call, 1, c.mode, kInjected,
                                         [&] { return onOccurrence->GetSupportInstance(found); }),
                  E_FAIL);
        EXPECT_FALSE(found);
    }
    {
        SCOPED_TRACE("memory refused for the reference's behaviour");
        // Both behaviours are bound before memory is refused, so the first allocation to fail
        // falls inside the call under test and not in these conversions.
        VYRIEscSupportInstance_var onInstance(instance);
        VYRIEscSupportOccurrence_var onOccurrence(occurrence);
        ASSERT_TRUE(!!onInstance && !!onOccurrence);
        VYRIEscSupportReference_var reference;
        EXPECT_EQ(call_turn::AnswerUnder("", 1, VYRFaultMode::Allocation, kInjected,
                                         [&] { return onInstance->GetSupportReference(reference); }),
                  E_FAIL);
        EXPECT_FALSE(reference);
        EXPECT_EQ(call_turn::AnswerUnder("", 1, VYRFaultMode::Allocation, kInjected,
                                         [&] { return onOccurrence->GetSupportReference(reference); }),
                  E_FAIL);
        EXPECT_FALSE(reference);
    }

    // An instance of a reference that is no support, and an occurrence of another.
    const VYRBaseUnknown_var plain = VYRModel::Reference("Plain");
    // Created directly for the same reason as on the parameter above: the test needs the behaviour
    // on an instance that is not a support's.
    auto onPlain = Created<VYRIEscSupportInstance_var>(CreateBOAVYRIEscSupportInstanceVYREEscSupportInstance,
                                                       VYRModel::Instance(plain));
    auto onPlainOccurrence = Created<VYRIEscSupportOccurrence_var>(
        CreateBOAVYRIEscSupportOccurrenceVYREEscSupportOccurrence, VYRModel::Occurrence({VYRModel::Instance(plain)}));
    ASSERT_TRUE(!!onPlain && !!onPlainOccurrence);
    VYRIEscSupportReference_var reference;
    // S_OK with an empty handle means the reference is no support, while E_FAIL above means it is
    // one whose behaviour could not be had; callers can tell the two apart only by the status.
    EXPECT_EQ(onPlain->GetSupportReference(reference), S_OK);
    EXPECT_FALSE(reference);
    VYRIEscSupportInstance_var found;
    EXPECT_EQ(onPlainOccurrence->GetSupportInstance(found), S_OK);
    EXPECT_FALSE(found);
}

}  // namespace
