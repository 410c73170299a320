// The exact answers of the section behaviours and of the support reference, instance and
// occurrence where a platform call fails, succeeds with nothing, or answers a success other than
// S_OK; a failed look-up never reads as "nothing published".
#include <algorithm>
#include <string>
#include <vector>

#include "SectionTestSupport.h"
#include "VYRCallTurn.h"
#include "VYRICkeParm.h"
#include "VYRIEscAdvancedSection.h"
#include "VYRIEscProfiledSection.h"
#include "VYRIEscSupportInstance.h"
#include "VYRIEscSupportOccurrence.h"
#include "VYRIEscSupportReference.h"
#include "VYRILinkableObject.h"

// Runs the section and support interfaces on small models built through Support and VYRModel, and
// makes one chosen platform call misbehave while a single operation runs. A fault is addressed by
// the call's name and its turn; where the turn is not simply 1, a clean run records the calls and
// the turn is worked out from that record. The faulted run therefore has to start from the same
// model state as the clean one. AnswerUnder hands back the operation's own answer, while WithFault
// serves the tests that store the result themselves. The creation functions declared here let
// tests bind an implementation to an object of the wrong kind.
extern "C" VYRBaseUnknown* CreateBOAVYRIEscAdvancedSectionVYREEscAdvancedSection(VYRBaseUnknown*, VYRBaseUnknown*);
extern "C" VYRBaseUnknown* CreateBOAVYRIEscProfiledSectionVYREEscProfiledSection(VYRBaseUnknown*, VYRBaseUnknown*);
extern "C" VYRBaseUnknown* CreateBOAVYRIEscSupportInstanceVYREEscSupportInstance(VYRBaseUnknown*, VYRBaseUnknown*);
extern "C" VYRBaseUnknown* CreateBOAVYRIEscSupportOccurrenceVYREEscSupportOccurrence(VYRBaseUnknown*, VYRBaseUnknown*);
extern "C" VYRBaseUnknown* CreateBOAVYRIEscSupportReferenceVYREEscSupportReference(VYRBaseUnknown*, VYRBaseUnknown*);

using namespace sections_test;
using call_turn::kInjected;
using call_turn::kUnanswered;

namespace {

// An implementation made by its creation function on any object, as the platform would bind it.
template <class Handle>
Handle Created(VYRBaseUnknown* (*creation)(VYRBaseUnknown*, VYRBaseUnknown*), const VYRBaseUnknown_var& object)
{
    // The creation function may give null, in which case the handle stays empty and the callers'
    // assertions stop the test. Otherwise the reference it returned is released only after the
    // handle has been built, so the object is still alive when the handle takes hold of it.
    VYRBaseUnknown* raw = creation(object, nullptr);
    Handle handle(raw);
    if (raw) raw->Release();
    return handle;
}

class AdvancedStatusTest : public VYRModuleTest {};

// Where the look-up of a section's base plane fails: the section port's own query, its owner, the
// query of the owner's ports, the mediator's query on the pointed object, or the geometry.
struct LookUpFailure {
    const char* name;
    const char* call;
    // Null means that the call needs no locating, and its first turn is used.
    const char* anchor;  // locates the call's turn in a clean run
    bool after;          // the first call after the anchor, else the last one before it
    VYRFaultMode mode;
};

// The rows follow the look-up from the section port to the geometry. QueryInterface is called at
// several stages, so its rows need an anchor; GetOwner and GetGeometry are addressed by their
// first turn.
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

// Turns count the calls of one name, starting at 1. If a clean run gives QueryInterface,
// QueryInterface, GetOwner, QueryInterface, then the anchor GetOwner yields turn 2 with after
// false and turn 3 with after true.
long TurnOf(const LookUpFailure& failure, const std::vector<std::string>& calls)
{
    if (!failure.anchor) return 1;
    return failure.after ? call_turn::TurnAfter(calls, failure.call, failure.anchor)
                         : call_turn::TurnBefore(calls, failure.call, failure.anchor);
}

TEST_F(AdvancedStatusTest, AFailedLookUpIsAFailureNeverNothingPublished)
{
    // The trailing 1 ties the three ports together: RefPoint1 makes this section number 1, whose
    // entry plane is RefPlane1.1 and whose base plane is RefBasePlane.1. With the base plane
    // really published, an answer of "none" under a fault would be wrong.
    Support support;
    VYRBaseUnknown_var port = support.publish("QEFSUPPORT-RefPoint1", support.point());
    support.publish("QEFSUPPORT-RefPlane1.1", support.plane());
    support.publish("QEFSUPPORT-RefBasePlane.1", VYRModel::Plane(support.part, {0, 0, 0}, {0, 0, 1}));
    VYRIEscAdvancedSection_var section(port);
    ASSERT_TRUE(!!section);

    VYRBaseUnknown_var found;
    // An ASSERT inside the lambda leaves only the lambda, not the test. The recorded calls are
    // used further down to place the faults for GetBasePlane.
    const std::vector<std::string> getCalls =
        call_turn::CleanCalls([&] { ASSERT_EQ(section->GetBasePlane(found), S_OK); });
    // The clean run filled this handle. Emptying it lets the checks in the loop show that a
    // failing look-up hands nothing out.
    found = nullptr;
    int state = -1;
    // HasBasePlane gets a record of its own, because a turn taken from the calls of GetBasePlane
    // need not point at the same step here.
    const std::vector<std::string> hasCalls =
        call_turn::CleanCalls([&] { ASSERT_EQ(section->HasBasePlane(state), S_OK); });
    ASSERT_EQ(state, 1);

    for (const LookUpFailure& failure : kLookUpFailures) {
        SCOPED_TRACE(failure.name);
        const long getTurn = TurnOf(failure, getCalls);
        // A turn that is not positive means the call was not located in the clean run, so there
        // would be nothing to make fail.
        ASSERT_GT(getTurn, 0);
        // The expected answer is E_FAIL for each row, whether the platform call failed outright or
        // succeeded without a result; the status of the failing call is not passed on.
        EXPECT_EQ(call_turn::AnswerUnder(failure.call, getTurn, failure.mode, kInjected,
                                         [&] { return section->GetBasePlane(found); }),
                  E_FAIL);
        EXPECT_FALSE(found);

        const long hasTurn = TurnOf(failure, hasCalls);
        ASSERT_GT(hasTurn, 0);
        // -1 is neither the 1 of a published plane nor the 2 of a failed look-up, so a state that
        // was not written shows up.
        state = -1;
        EXPECT_EQ(call_turn::AnswerUnder(failure.call, hasTurn, failure.mode, kInjected,
                                         [&] { return section->HasBasePlane(state); }),
                  E_FAIL);
        // State 2 accompanies E_FAIL and is distinct from the 1 that the clean run gave for the
        // same model.
        EXPECT_EQ(state, 2);
    }
}

// Section number 0 is read, yet it is no section: every number-based operation fails, and a
// missing base plane is not taken for "none published".
TEST_F(AdvancedStatusTest, SectionNumberZeroIsNoSection)
{
    Support support;
    VYRBaseUnknown_var port = support.publish("QEFSUPPORT-RefPoint0", support.point());
    // An entry plane is published under the matching name, so the failure of GetEntryPlane below
    // comes from the number 0 and not from a missing port.
    support.publish("QEFSUPPORT-RefPlane1.0", support.plane());
    VYRBaseUnknown_var output =
        support.publish("QEFSUPPORT-RefPlane2", VYRModel::Plane(support.part, {0, 5, 0}, {0, 1, 0}));
    VYRIEscAdvancedSection_var section(port);
    ASSERT_TRUE(!!section);
    // Counted after all the publishing above, so that the refused SetEntryLine can be shown to
    // have added no port.
    const int ports = support.portCount();

    int number = -1;
    EXPECT_EQ(section->GetSectionNumber(number), S_OK);
    EXPECT_EQ(number, 0);
    VYRBaseUnknown_var element;
    EXPECT_EQ(section->GetEntryPlane(element), E_FAIL);
    EXPECT_FALSE(element);
    EXPECT_EQ(section->GetBasePlane(element), E_FAIL);
    EXPECT_FALSE(element);
    int state = -1;
    // No base plane is published here, yet the answer has to be a failure with state 2, since
    // without a valid number the question cannot be settled.
    EXPECT_EQ(section->HasBasePlane(state), E_FAIL);
    EXPECT_EQ(state, 2);
    EXPECT_EQ(section->SetEntryLine(support.line(3)), E_FAIL);
    EXPECT_EQ(support.portCount(), ports);
    // Comes last among the getters because it fills element, which the checks before it expect to
    // be empty.
    EXPECT_EQ(section->GetOutputPlane(element), S_OK) << "the output plane needs no number";
    EXPECT_TRUE(SameObject(element, VYRModel::PublishedElement(support.reference, "QEFSUPPORT-RefPlane2")));
}

// An implementation bound to an object that is no port reads no number.
TEST_F(AdvancedStatusTest, AnObjectThatIsNoPortHasNoNumber)
{
    // The support reference owns ports but is not one itself, which makes it a real object of the
    // wrong kind.
    Support support;
    auto advanced =
        Created<VYRIEscAdvancedSection_var>(CreateBOAVYRIEscAdvancedSectionVYREEscAdvancedSection, support.reference);
    ASSERT_TRUE(!!advanced);
    // Starting at 7 shows that the failing call overwrites its output with -1 and does not leave
    // the caller's value in place.
    int number = 7;
    EXPECT_EQ(advanced->GetSectionNumber(number), E_INVALIDARG);
    EXPECT_EQ(number, -1);

    auto profiled =
        Created<VYRIEscProfiledSection_var>(CreateBOAVYRIEscProfiledSectionVYREEscProfiledSection, support.reference);
    ASSERT_TRUE(!!profiled);
    // Set back to 7, as the -1 left by the first call would hide an output that was not written.
    number = 7;
    // The two section kinds differ here: the profiled one answers E_FAIL where the advanced one
    // answers E_INVALIDARG. Callers that compare exact codes depend on the difference.
    EXPECT_EQ(profiled->GetSectionNumber(number), E_FAIL);
    EXPECT_EQ(number, -1);
}

// Re-pointing the section port: a refusal is E_FAIL; another success is a success.
TEST_F(AdvancedStatusTest, SetEntryPointAnswersTheRePointing)
{
    // Each row gives the fault mode, the status to inject and the answer expected from the setter.
    // S_FALSE is a success code, and the setter turns it into S_OK instead of passing it on.
    const call_turn::Answering cases[] = {{"refused", VYRFaultMode::Status, kInjected, E_FAIL},
                                          {"refused after the work", VYRFaultMode::StatusWithResult, kInjected, E_FAIL},
                                          {"another success", VYRFaultMode::SuccessWithResult, S_FALSE, S_OK}};
    for (const call_turn::Answering& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh support for each row, because the modes that do the work re-point the port and
        // would change the start of the next row.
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
    // In both modes the creation reports success but gives no port, so a setter that tested only
    // the status would wrongly report a publication.
    for (VYRFaultMode mode : {VYRFaultMode::Empty, VYRFaultMode::Success}) {
        SCOPED_TRACE(VYRFaultGate::ModeName(mode));
        Support support;
        VYRBaseUnknown_var port = support.publish("QEFSUPPORT-RefPoint1", support.point());
        VYRIEscAdvancedSection_var section(port);
        ASSERT_TRUE(!!section);
        VYRBaseUnknown_var line = support.line(2);
        EXPECT_EQ(call_turn::AnswerUnder("VYRIPLMPorts::CreatePort", 1, mode, S_FALSE,
                                         [&] { return section->SetEntryLine(line); }),
                  E_FAIL);
        // RefLine1 is the name an entry line of section 1 would be published under; it must not
        // exist after the failure.
        EXPECT_FALSE(VYRModel::PortNamed(support.reference, "QEFSUPPORT-RefLine1"));
    }
}

// Publishing under a name a port already carries re-points that port (no new port); the setter
// still needs the port type and the PLO, and fails without them.
TEST_F(AdvancedStatusTest, PublishingOverAnExistingPort)
{
    struct Case {
        const char* name;
        const char* call;  // null: nothing fails
        VYRFaultMode mode;
        HRESULT answer;
    };
    // The three failing rows hit steps that look needless when the port already exists. They pin
    // down that the setter goes through them for a re-pointing too.
    const Case cases[] = {
        {"re-pointed", nullptr, VYRFaultMode::None, S_OK},
        {"no port type", "VYRCkeTypeProtectedServices::RetrieveKnowledgeType", VYRFaultMode::Empty, E_FAIL},
        {"port type unread", "VYRCkeTypeProtectedServices::RetrieveKnowledgeType", VYRFaultMode::Status, E_FAIL},
        {"no PLO", "VYRIPLOInfo::BuildLinkableObject", VYRFaultMode::Empty, E_FAIL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Support support;
        VYRBaseUnknown_var port = support.publish("QEFSUPPORT-RefPoint1", support.point());
        support.publish("QEFSUPPORT-RefPlane1.1", support.plane(1));
        VYRIEscAdvancedSection_var section(port);
        ASSERT_TRUE(!!section);
        // Differs from the plane(1) already published, so the identity check at the end can tell
        // the new target from the old one.
        VYRBaseUnknown_var replacement = support.plane(2);
        // Comparing the whole list of names, and not just its length, also catches a port that was
        // replaced by one of another name.
        const std::vector<std::string> names = VYRModel::PortNames(support.reference);
        // A starting value that stands for "no answer yet", so a setter that did not run is not
        // mistaken for one that succeeded.
        HRESULT status = kUnanswered;
        auto set = [&] { status = section->SetEntryPlane(replacement); };
        if (c.call) {
            ASSERT_TRUE(call_turn::WithFault(c.call, 1, c.mode, kInjected, set));
        } else {
            set();
        }
        EXPECT_EQ(status, c.answer);
        EXPECT_EQ(VYRModel::PortNames(support.reference), names) << "no port is added";
        // Only the successful row checks the target. For the failing rows the test settles the
        // answer and the port names, but not what the port points to afterwards.
        if (c.answer == S_OK) {
            EXPECT_TRUE(SameObject(support.published("QEFSUPPORT-RefPlane1.1"), replacement));
        }
    }
}

// The support's one output plane: a port of its name that points to nothing is re-pointed; one
// whose pointed object cannot be read is no proof that there is none, and the setter fails.
TEST_F(AdvancedStatusTest, AnOutputPlanePortThatCannotBeReadIsNotRePointed)
{
    // Builds the same start for both runs: an output plane port without a target, then a section
    // on the support. The turn counted in the first run is only meaningful in the second if this
    // state is identical.
    auto fixture = [](Support& support) {
        VYRModel::EmptyPort(support.reference, "QEFSUPPORT-RefPlane2");
        return VYRIEscAdvancedSection_var(support.publish("QEFSUPPORT-RefPoint1", support.point()));
    };
    long lastRead = 0;
    {
        // The inner scope keeps the clean run's support apart, since that run fills the output
        // plane port and the faulted run needs it empty.
        Support support;
        VYRIEscAdvancedSection_var section = fixture(support);
        ASSERT_TRUE(!!section);
        VYRBaseUnknown_var plane = VYRModel::Plane(support.part, {0, 5, 0}, {0, 1, 0});
        const std::vector<std::string> calls =
            call_turn::CleanCalls([&] { EXPECT_EQ(section->SetOutputPlane(plane), S_OK); });
        EXPECT_TRUE(SameObject(support.published("QEFSUPPORT-RefPlane2"), plane)) << "re-pointed";
        // Turns start at 1, so the number of reads is also the turn of the last one: with three
        // reads recorded, the fault goes to turn 3.
        lastRead = static_cast<long>(std::count(calls.begin(), calls.end(), "VYRIPLMPort::GetPointedObject"));
    }
    // Zero would mean that the setter read no pointed object at all, leaving no read to fail.
    ASSERT_GT(lastRead, 0);
    Support support;
    VYRIEscAdvancedSection_var section = fixture(support);
    VYRBaseUnknown_var plane = VYRModel::Plane(support.part, {0, 5, 0}, {0, 1, 0});
    EXPECT_EQ(call_turn::AnswerUnder("VYRIPLMPort::GetPointedObject", lastRead, VYRFaultMode::Status, kInjected,
                                     [&] { return section->SetOutputPlane(plane); }),
              E_FAIL);
    // The port still has no target, so the setter gave up before re-pointing it and did not merely
    // report a failure afterwards.
    EXPECT_FALSE(support.published("QEFSUPPORT-RefPlane2"));
}

class ProfiledStatusTest : public VYRModuleTest {};

TEST_F(ProfiledStatusTest, SetAxisSystemStatuses)
{
    Support support;
    VYRBaseUnknown_var axis = support.axisSystem(0);
    // A profiled section sits on a port that points to its axis system, unlike the advanced
    // sections above, whose port points to a point.
    VYRBaseUnknown_var port =
        VYRModel::Publish(support.reference, "ROUTINGSECTION.1", axis, true, "SectionRoutingPort");
    VYRIEscProfiledSection_var section(port);
    ASSERT_TRUE(!!section);

    // A null handle and an object of the wrong kind are both turned down as bad arguments, before
    // any fault is brought in.
    EXPECT_EQ(section->SetAxisSystem(VYRBaseUnknown_var()), E_INVALIDARG);
    EXPECT_EQ(section->SetAxisSystem(support.plane()), E_INVALIDARG) << "a plane is no axis system";
    VYRBaseUnknown_var other = support.axisSystem(2);
    HRESULT status = kUnanswered;
    // A refusal by the port is reported as E_INVALIDARG here, whereas SetEntryPoint of the
    // advanced section answers E_FAIL for the same refused call.
    ASSERT_TRUE(call_turn::WithFault("VYRIPLMPort::SetPointedObject", 1, VYRFaultMode::Status, kInjected,
                                     [&] { status = section->SetAxisSystem(other); }));
    EXPECT_EQ(status, E_INVALIDARG) << "a port that refuses the axis system";
    EXPECT_EQ(call_turn::AnswerUnder("VYRIPLMPort::SetPointedObject", 1, VYRFaultMode::SuccessWithResult, S_FALSE,
                                     [&] { return section->SetAxisSystem(other); }),
              S_OK);
    VYRBaseUnknown_var got;
    // Reading the axis system back shows that the S_FALSE run really re-pointed the port, from
    // axis system 0 to axis system 2.
    EXPECT_EQ(section->GetAxisSystem(got), S_OK);
    EXPECT_TRUE(SameObject(got, other));
}

TEST_F(ProfiledStatusTest, DimensionSetterStatuses)
{
    Support support;
    VYRBaseUnknown_var port =
        VYRModel::Publish(support.reference, "ROUTINGSECTION.1", support.axisSystem(), true, "SectionRoutingPort");
    VYRIEscProfiledSection_var section(port);
    ASSERT_TRUE(!!section);
    using Setter = HRESULT (VYRIEscProfiledSection::*)(const VYRICkeParm_var&);
    // Pairs each setter with the port attribute it writes, so that one loop can check the stored
    // value by name.
    const std::vector<std::pair<const char*, Setter>> setters = {{"V_Height", &VYRIEscProfiledSection::SetHeight},
                                                                 {"V_Width", &VYRIEscProfiledSection::SetWidth},
                                                                 {"V_Depth", &VYRIEscProfiledSection::SetDepth}};
    for (const auto& [attribute, setter] : setters) {
        SCOPED_TRACE(attribute);
        // A parameter that exists but holds no value is treated like a null one: E_INVALIDARG,
        // with the attribute left unset.
        VYRICkeParm_var valueless(VYRModel::ValuelessParameter(attribute));
        VYRICkeParm_var length(VYRModel::LengthParameter(attribute, 0.25));
        // The built-in ->* operator needs a raw pointer, hence Ptr() on the handle.
        EXPECT_EQ((section.Ptr()->*setter)(VYRICkeParm_var()), E_INVALIDARG);
        EXPECT_EQ((section.Ptr()->*setter)(valueless), E_INVALIDARG);
        EXPECT_FALSE(VYRModel::HasValue(port, attribute));

        // The capture setter = setter makes a copy because C++17 does not let a lambda capture a
        // structured binding directly.
        EXPECT_EQ(call_turn::AnswerUnder("VYRIEnsPLMAttrAccess::SetAttributeValue", 1, VYRFaultMode::Status, kInjected,
                                         [&, setter = setter] { return (section.Ptr()->*setter)(length); }),
                  E_FAIL);
        EXPECT_FALSE(VYRModel::HasValue(port, attribute));
        // Has to follow the checks that the attribute has no value, because this mode does the
        // write. S_FALSE from the attribute access becomes S_OK.
        EXPECT_EQ(call_turn::AnswerUnder("VYRIEnsPLMAttrAccess::SetAttributeValue", 1, VYRFaultMode::SuccessWithResult,
                                         S_FALSE, [&, setter = setter] { return (section.Ptr()->*setter)(length); }),
                  S_OK);
        // The length is stored as given: 0.25 in the parameter reads back as 0.25 from the port.
        EXPECT_DOUBLE_EQ(VYRModel::GetReal(port, attribute), 0.25);
    }
}

// A port whose whole name is one character is read as that character's number.
TEST_F(ProfiledStatusTest, AOneCharacterNameIsItsOwnNumber)
{
    Support support;
    // The name has no prefix and no dot, so the number has to come from the whole of it: "4" gives
    // 4, not the character code 52.
    VYRBaseUnknown_var port =
        VYRModel::Publish(support.reference, "4", support.axisSystem(), true, "SectionRoutingPort");
    VYRIEscProfiledSection_var section(port);
    ASSERT_TRUE(!!section);
    int number = -1;
    EXPECT_EQ(section->GetSectionNumber(number), S_OK);
    EXPECT_EQ(number, 4);
}

class StructureStatusTest : public VYRModuleTest {};

// A missing navigation or ports interface, or a listing that fails, is E_FAIL with an empty
// handle; a failed navigation answers its own status.
TEST_F(StructureStatusTest, MissingInterfacesAndFailedListingsAreFailures)
{
    Support support;
    // Makes section 1 exist, so that the failed GetSection on the real support below is due to the
    // listing and not to an absent section.
    VYRBaseUnknown_var sectionPort = support.publish("QEFSUPPORT-RefPoint1", support.point());
    VYRBaseUnknown_var instance = VYRModel::Instance(support.reference);
    VYRBaseUnknown_var occurrence = VYRModel::Occurrence({instance});
    // A string parameter offers none of the navigation or ports interfaces the implementations
    // look for, so it serves as the unsuitable object for all three.
    VYRBaseUnknown_var parameter = VYRModel::StringParameter("Label", "Tray");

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
    EXPECT_EQ(onInstance->GetSupportReference(reference), E_FAIL);
    EXPECT_EQ(onOccurrence->GetSupportReference(reference), E_FAIL);
    EXPECT_EQ(onOccurrence->GetSupportInstance(instanceOut), E_FAIL);
    EXPECT_EQ(onReference->GetSection(1, IID_VYRIEscAdvancedSection, section), E_FAIL);
    // The count is returned directly, without a status, so -1 is how a failure is told from a
    // support with 0 sections.
    EXPECT_EQ(onReference->GetNumberOfSections(IID_VYRIEscAdvancedSection), -1);
    EXPECT_FALSE(reference);
    EXPECT_FALSE(instanceOut);
    EXPECT_FALSE(section);

    // The listing of a real support fails.
    VYRIEscSupportReference_var ofSupport(support.reference);
    ASSERT_TRUE(!!ofSupport);
    EXPECT_EQ(call_turn::AnswerUnder("VYRIPLMPorts::ListPorts", 1, VYRFaultMode::Status, kInjected,
                                     [&] { return ofSupport->GetSection(1, IID_VYRIEscAdvancedSection, section); }),
              E_FAIL);
    EXPECT_FALSE(section);
    // Starts at 0, a plausible count, so the -1 expected below must come from the call.
    int count = 0;
    // The listing answers S_OK but gives no list, and that too counts as a failure, not as an
    // empty support. WithFault is used because the operation returns a count and not an HRESULT.
    ASSERT_TRUE(call_turn::WithFault("VYRIPLMPorts::ListPorts", 1, VYRFaultMode::Empty, S_OK,
                                     [&] { count = ofSupport->GetNumberOfSections(IID_VYRIEscAdvancedSection); }));
    EXPECT_EQ(count, -1);

    // The navigations pass their own status on, with an empty handle.
    VYRIEscSupportInstance_var ofInstance(instance);
    VYRIEscSupportOccurrence_var ofOccurrence(occurrence);
    ASSERT_TRUE(!!ofInstance);
    ASSERT_TRUE(!!ofOccurrence);
    // Here the injected status itself must come back, in contrast to the E_FAIL given above when
    // the interface is missing. A caller can thus tell a navigation that failed from one that
    // could not be started.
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
    // S_FALSE also passes through unchanged, where the section setters turn it into S_OK; callers
    // should test for success and not compare with S_OK. This run fills reference, so it comes
    // after the checks that need it empty.
    EXPECT_EQ(call_turn::AnswerUnder("VYRIPLMNavInstance::GetReference", 1, VYRFaultMode::SuccessWithResult, S_FALSE,
                                     [&] { return ofInstance->GetSupportReference(reference); }),
              S_FALSE);
    EXPECT_TRUE(!!reference);
}

}  // namespace
