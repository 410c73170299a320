// The sweep over the sections on ports: the advanced and the profiled section, and the support's
// reference, instance and occurrence behaviours.
#include "Sweep.h"
#include "VYRICkeParm.h"
#include "VYRIEscAdvancedSection.h"
#include "VYRIEscProfiledSection.h"
#include "VYRIEscSupportInstance.h"
#include "VYRIEscSupportOccurrence.h"
#include "VYRIEscSupportReference.h"

namespace sweep {
namespace {

using AdvancedGet = HRESULT (VYRIEscAdvancedSection::*)(VYRBaseUnknown_var&);
using AdvancedSet = HRESULT (VYRIEscAdvancedSection::*)(const VYRBaseUnknown_var&);

// A getter of section `section`: on success the element published under the name, on failure an
// empty handle; `absent` is the success that a getter answers when the element may be missing.
SweptOperation AdvancedGetter(const char* name, AdvancedGet get, int section,
                              VYRBaseUnknown_var SupportFixture::*element, std::string (*portName)(int))
{
    // The lambda captures by value because the parameters of this factory are gone by the time a
    // test runs the operation. When p.Call answers false the body returns at once, so the checks
    // below judge a status and a handle only from a call that came back.
    return {name, [=](Probe& p) {
                SupportFixture s;
                VYRIEscAdvancedSection_var advanced(s.Port(PointName(section)));
                VYRBaseUnknown_var found;
                HRESULT status = kUnanswered;
                if (!p.Call([&] { status = (advanced.Ptr()->*get)(found); })) return;
                // The getter is recognised by comparing member pointers, since GetBasePlane is the
                // one getter in this table that may answer S_FALSE for an element that is missing.
                // A getter added to the table with the same habit has to be added to this test, or
                // its S_FALSE counts as a wrong status.
                const bool basePlane = get == &VYRIEscAdvancedSection::GetBasePlane;
                if (basePlane)
                    p.Status(status, S_OK, {S_FALSE, E_FAIL});
                else
                    p.Status(status, S_OK, {E_FAIL});
                // S_FALSE passes SUCCEEDED, so the comparison is with S_OK itself. A base plane
                // getter that answers S_FALSE must therefore leave the handle empty, just as one
                // that answers E_FAIL must.
                if (status == S_OK)
                    p.Expect(SameObject(found, s.*element), "another element than the one under " + portName(section));
                else
                    p.Expect(!found, "an element handed out with a status other than S_OK");
            }};
}

// A setter that publishes a new element for a section: on success the element is published under
// the name; a failed creation of a new port leaves no port of that name, a failed re-pointing of
// an existing port leaves it pointing at the old element or the new one.
SweptOperation AdvancedSetter(const char* name, AdvancedSet set, int section, std::string (*portName)(int),
                              bool existing, bool basePlaneKind)
{
    // One body serves two cases. With `existing` true the port is there before the call and may
    // only be pointed elsewhere; with it false the call has to create the port. The flag must
    // match what the fixture publishes for that section, because it decides what a failed call may
    // leave behind.
    return {
        name, [=](Probe& p) {
            SupportFixture s;
            VYRIEscAdvancedSection_var advanced(s.Port(PointName(section)));
            const std::string wanted = portName(section);
            // Read before the call, since a successful setter changes what the name leads to. It
            // serves as the second permitted result when an existing port could not be re-pointed.
            const VYRBaseUnknown_var old = s.Published(wanted);
            // The new element must be a different object from the fixture's own, or the checks
            // could not tell a re-pointed port from an untouched one. A plane is made first in
            // every case and then replaced by a point or a line for the two setters that take
            // those; all of this happens before p.Call, outside the call under test.
            VYRBaseUnknown_var element = basePlaneKind ? VYRModel::Plane(s.part, {9, 0, 0}, {0, 0, 1}) : s.NewPlane(9);
            if (set == &VYRIEscAdvancedSection::SetEntryPoint) element = s.NewPoint(9);
            if (set == &VYRIEscAdvancedSection::SetEntryLine) element = s.NewLine(9);
            // Taken after the new element exists, so that whatever making the element did to the
            // names is not blamed on the setter.
            const Names before = PortNames(s.reference);
            HRESULT status = kUnanswered;
            if (!p.Call([&] { status = (advanced.Ptr()->*set)(element); })) return;
            p.Status(status, S_OK, {E_FAIL});
            // The result is read back through the fixture rather than through the matching getter,
            // so a fault in the getter cannot hide one in the setter.
            const VYRBaseUnknown_var now = s.Published(wanted);
            if (SUCCEEDED(status)) {
                p.Expect(SameObject(now, element), "success without the element published under " + wanted);
            } else if (existing) {
                // After a failure both ends of the change are accepted, but nothing between them:
                // an empty port or a third object fails the check.
                p.Expect(SameObject(now, old) || SameObject(now, element),
                         "a failed setter left " + wanted + " elsewhere");
            } else {
                // A creation that made its port yet answered a failure leaves it.
                p.Expect(!now || (p.WorkDone() && SameObject(now, element)), "a failed setter left a port " + wanted);
            }
            // This holds on success and on failure alike: re-pointing may neither add, remove nor
            // rename a port of the reference.
            if (existing) p.Expect(PortNames(s.reference) == before, "a re-pointing setter changed the ports");
        }};
}

using ProfiledNumberGet = HRESULT (VYRIEscProfiledSection::*)(int&);
using ProfiledNumberSet = HRESULT (VYRIEscProfiledSection::*)(const int&);
using ProfiledParameterGet = HRESULT (VYRIEscProfiledSection::*)(VYRICkeParm_var&);
using ProfiledParameterSet = HRESULT (VYRIEscProfiledSection::*)(const VYRICkeParm_var&);

// Shared by the profiled operations. The setters' checks look up the same port again by
// ProfiledName(1), so the name here and there must stay the same for the value written and the
// value read to belong to one port.
VYRIEscProfiledSection_var ProfiledSection(const SupportFixture& s)
{
    return VYRIEscProfiledSection_var(s.Port(ProfiledName(1)));
}

// A whole-number attribute holding 1: read as 0 or 1 on success; on failure the caller's number
// stays as it was, or is 2 for a stored value outside 0 and 1.
SweptOperation ProfiledNumberGetter(const char* name, ProfiledNumberGet get)
{
    return {name, [=](Probe& p) {
                SupportFixture s;
                VYRIEscProfiledSection_var section = ProfiledSection(s);
                // 7 is none of the numbers the getter may write (0, 1 or 2), so a number left
                // alone can be told from one that was written. A failure that leaves 7 or 2
                // passes; a failure that leaves 0 or 1 does not, because the caller could take it
                // for a real answer.
                int value = 7;
                HRESULT status = kUnanswered;
                if (!p.Call([&] { status = (section.Ptr()->*get)(value); })) return;
                p.Status(status, S_OK, {E_FAIL});
                // Without a fault the number must be the stored 1. Under a fault 0 is accepted as
                // well, but 7 with a success status still fails, as it means that nothing was
                // read.
                if (SUCCEEDED(status))
                    p.Expect(p.Faulted() ? (value == 0 || value == 1) : value == 1, "value " + std::to_string(value));
                else
                    p.Expect(value == 7 || value == 2, "a failed getter gave " + std::to_string(value));
            }};
}

// `attribute` must name the attribute that `set` writes, because the check reads it straight from
// the port and does not go through the section.
SweptOperation ProfiledNumberSetter(const char* name, ProfiledNumberSet set, const char* attribute)
{
    return {name, [=](Probe& p) {
                SupportFixture s;
                VYRIEscProfiledSection_var section = ProfiledSection(s);
                // The attribute starts at 1, so writing 0 makes a visible change; writing 1 would
                // pass even if the setter did nothing.
                const int value = 0;
                HRESULT status = kUnanswered;
                if (!p.Call([&] { status = (section.Ptr()->*set)(value); })) return;
                p.Status(status, S_OK, {E_FAIL});
                const int stored = VYRModel::GetInteger(s.Port(ProfiledName(1)), attribute);
                // Success demands a stored 0. After a failure the old 1 is expected, and 0 is
                // accepted only when p.WorkDone() holds, that is when the write took place and the
                // failure was answered afterwards. Any other number fails in both cases.
                p.Expect(stored == (SUCCEEDED(status) ? 0 : 1) || (p.WorkDone() && stored == 0),
                         std::string(attribute) + " " + std::to_string(stored) + " after status " +
                             std::to_string(status));
            }};
}

// Only the agreement of status and handle is checked here, not the value of the parameter.
SweptOperation ProfiledParameterGetter(const char* name, ProfiledParameterGet get)
{
    return {name, [=](Probe& p) {
                SupportFixture s;
                VYRIEscProfiledSection_var section = ProfiledSection(s);
                VYRICkeParm_var parameter;
                HRESULT status = kUnanswered;
                if (!p.Call([&] { status = (section.Ptr()->*get)(parameter); })) return;
                p.Status(status, S_OK, {E_FAIL});
                // The double negation turns the handle into a bool, so that one comparison catches
                // both mismatches: success with an empty handle, and failure with a filled one.
                p.Expect(SUCCEEDED(status) == !!parameter, "a parameter handed out exactly on success");
            }};
}

// `old` is the number the fixture stores in the attribute. It is compared without a tolerance, so
// it has to be written exactly as the fixture has it, and it must differ from 0.5 for the check to
// tell the two apart.
SweptOperation ProfiledParameterSetter(const char* name, ProfiledParameterSet set, const char* attribute, double old)
{
    return {name, [=](Probe& p) {
                SupportFixture s;
                VYRIEscProfiledSection_var section = ProfiledSection(s);
                VYRICkeParm_var parameter(VYRModel::LengthParameter(attribute, 0.5));
                HRESULT status = kUnanswered;
                if (!p.Call([&] { status = (section.Ptr()->*set)(parameter); })) return;
                // A parameter that cannot be told to hold a value (the question answers no) counts as
                // one without a usable value.
                p.Status(status, S_OK, {E_FAIL, p.ArgumentRefused({VYRGateKind::Value})});
                // For V_Height, with 0.2 as the old number, success needs 0.5. A failure needs
                // 0.2, or 0.5 when the work was done before the failure was answered; a number in
                // neither place, such as 0, fails.
                const double stored = VYRModel::GetReal(s.Port(ProfiledName(1)), attribute);
                p.Expect(stored == (SUCCEEDED(status) ? 0.5 : old) || (p.WorkDone() && stored == 0.5),
                         std::string(attribute) + " " + std::to_string(stored) + " after status " +
                             std::to_string(status));
            }};
}

// A navigation: the platform's own status, and on success the support's reference behaviour (or
// the instance's); a handle only with a non-negative status.
template <class Handle>
void CheckNavigation(Probe& p, HRESULT status, const Handle& found, const VYRBaseUnknown_var& expected)
{
    // Besides E_FAIL a navigation may answer kPassedOn, which the other operations here do not
    // accept.
    p.Status(status, S_OK, {E_FAIL, kPassedOn});
    if (FAILED(status)) p.Expect(!found, "a handle handed out with a failure");
    if (found) p.Expect(SameObject(found, expected), "navigation to another object");
    // Under a fault a success with an empty handle is tolerated, so the demand for an object is
    // made only without one. Together with the check above, a run without a fault must reach
    // exactly the expected object.
    if (!p.Faulted()) p.Expect(!!found, "no object reached");
}

// The list is built before any test runs, so no fixture is made here: each operation creates its
// own inside its lambda. The operations therefore share no fixture, and one that changes ports or
// attributes does not disturb the next.
std::vector<SweptOperation> Operations()
{
    return {
        // The advanced section on the port of section 1 (standard) or 2 (retainer).
        {"Advanced HasBasePlane",
         [](Probe& p) {
             // Section 2 is the one whose base plane the fixture publishes. The state and the
             // status must agree as pairs: 1 with S_OK, 0 with S_FALSE, 2 with E_FAIL. The
             // starting -1 belongs to no pair, so a call that leaves the state unset is caught.
             SupportFixture s;
             VYRIEscAdvancedSection_var section(s.Port(PointName(2)));
             int state = -1;
             HRESULT status = kUnanswered;
             if (!p.Call([&] { status = section->HasBasePlane(state); })) return;
             p.Status(status, S_OK, {S_FALSE, E_FAIL});
             p.Expect((status == S_OK && state == 1) || (status == S_FALSE && state == 0) ||
                          (status == E_FAIL && state == 2),
                      "state " + std::to_string(state) + " with status " + std::to_string(status));
         }},
        {"Advanced Reserved",
         [](Probe& p) {
             SupportFixture s;
             VYRIEscAdvancedSection_var section(s.Port(PointName(1)));
             HRESULT status = kUnanswered;
             if (!p.Call([&] { status = section->Reserved(); })) return;
             // E_NOTIMPL is the one right answer, with or without a fault, so the status is
             // compared directly instead of going through p.Status.
             p.Expect(status == E_NOTIMPL, "not E_NOTIMPL");
         }},
        {"Advanced GetSupportReference",
         [](Probe& p) {
             SupportFixture s;
             VYRIEscAdvancedSection_var section(s.Port(PointName(1)));
             VYRIEscSupportReference_var reference;
             HRESULT status = kUnanswered;
             if (!p.Call([&] { status = section->GetSupportReference(reference); })) return;
             p.Status(status, S_OK, {E_FAIL});
             // The handle is checked in both directions: success must give the fixture's own
             // reference, and a failure must leave the handle empty.
             p.Expect(SUCCEEDED(status) ? SameObject(reference, s.reference) : !reference, "a wrong support reference");
         }},
        {"Advanced GetSectionNumber",
         [](Probe& p) {
             SupportFixture s;
             VYRIEscAdvancedSection_var section(s.Port(PointName(1)));
             // 0 is neither the right number 1 nor the -1 that a failure must write, so a getter
             // that leaves the number unset fails the check whatever status it gives.
             int number = 0;
             HRESULT status = kUnanswered;
             if (!p.Call([&] { status = section->GetSectionNumber(number); })) return;
             // The section's port is reached through the object the section is bound to: an object
             // that cannot be queried as a port is no port at all.
             p.Status(status, S_OK, {E_FAIL, p.ArgumentRefused({VYRGateKind::Query})});
             p.Expect(SUCCEEDED(status) ? number == 1 : number == -1, "number " + std::to_string(number));
         }},
        AdvancedGetter("Advanced GetEntryPoint", &VYRIEscAdvancedSection::GetEntryPoint, 1, &SupportFixture::point1,
                       PointName),
        AdvancedSetter("Advanced SetEntryPoint", &VYRIEscAdvancedSection::SetEntryPoint, 1, PointName, true, false),
        AdvancedGetter("Advanced GetEntryPlane", &VYRIEscAdvancedSection::GetEntryPlane, 1, &SupportFixture::plane1,
                       PlaneName),
        AdvancedSetter("Advanced SetEntryPlane", &VYRIEscAdvancedSection::SetEntryPlane, 1, PlaneName, true, false),
        {"Advanced GetOutputPlane",
         [](Probe& p) {
             SupportFixture s;
             VYRIEscAdvancedSection_var section(s.Port(PointName(1)));
             // The output plane belongs to the support as a whole: it is asked for through section
             // 1 but published under a name without a section number.
             VYRBaseUnknown_var plane;
             HRESULT status = kUnanswered;
             if (!p.Call([&] { status = section->GetOutputPlane(plane); })) return;
             p.Status(status, S_OK, {E_FAIL});
             p.Expect(SUCCEEDED(status) ? SameObject(plane, s.outputPlane) : !plane, "a wrong output plane");
         }},
        {"Advanced SetOutputPlane",
         [](Probe& p) {
             // The setter creates the output plane here, so the fixture must start without one;
             // with the default fixture the call would take the S_FALSE path of the next
             // operation. That is also why a failure is expected to leave nothing under the name,
             // unless the port was already made.
             SupportFixture s(true, false, false);
             VYRIEscAdvancedSection_var section(s.Port(PointName(1)));
             VYRBaseUnknown_var plane = VYRModel::Plane(s.part, {0, 5, 0}, {0, 1, 0});
             HRESULT status = kUnanswered;
             if (!p.Call([&] { status = section->SetOutputPlane(plane); })) return;
             p.Status(status, S_OK, {E_FAIL});
             const VYRBaseUnknown_var now = s.Published(kOutputPlaneName);
             if (SUCCEEDED(status))
                 p.Expect(SameObject(now, plane), "output plane not published");
             else
                 p.Expect(!now || (p.WorkDone() && SameObject(now, plane)), "a failed setter left an output plane");
         }},
        {"Advanced SetOutputPlane kept",
         [](Probe& p) {
             // The default fixture already publishes an output plane, and the setter must not
             // replace it.
             SupportFixture s;
             VYRIEscAdvancedSection_var section(s.Port(PointName(1)));
             VYRBaseUnknown_var plane = VYRModel::Plane(s.part, {0, 6, 0}, {0, 1, 0});
             HRESULT status = kUnanswered;
             if (!p.Call([&] { status = section->SetOutputPlane(plane); })) return;
             // S_FALSE is the regular answer here: the call succeeds but keeps what is there. The
             // check that follows does not depend on the status, so even a run that answers S_OK
             // or E_FAIL must leave the first plane published.
             p.Status(status, S_FALSE, {E_FAIL, S_OK});
             p.Expect(SameObject(s.Published(kOutputPlaneName), s.outputPlane), "the first output plane was replaced");
         }},
        AdvancedGetter("Advanced GetEntryLine", &VYRIEscAdvancedSection::GetEntryLine, 1, &SupportFixture::line1,
                       LineName),
        AdvancedSetter("Advanced SetEntryLine", &VYRIEscAdvancedSection::SetEntryLine, 2, LineName, false, false),
        AdvancedGetter("Advanced GetBasePlane", &VYRIEscAdvancedSection::GetBasePlane, 2, &SupportFixture::basePlane2,
                       BasePlaneName),
        AdvancedSetter("Advanced SetBasePlane", &VYRIEscAdvancedSection::SetBasePlane, 1, BasePlaneName, false, true),

        // The profiled section on the port "ROUTINGSECTION.1".
        ProfiledNumberGetter("Profiled GetSectionArrangement", &VYRIEscProfiledSection::GetSectionArrangement),
        ProfiledNumberSetter("Profiled SetSectionArrangement", &VYRIEscProfiledSection::SetSectionArrangement,
                             "V_SectionArrangement"),
        {"Profiled GetSupportReference",
         [](Probe& p) {
             SupportFixture s;
             VYRIEscProfiledSection_var section = ProfiledSection(s);
             // The profiled section hangs on another port than the advanced one, yet it must lead
             // to the same support reference.
             VYRIEscSupportReference_var reference;
             HRESULT status = kUnanswered;
             if (!p.Call([&] { status = section->GetSupportReference(reference); })) return;
             p.Status(status, S_OK, {E_FAIL});
             p.Expect(SUCCEEDED(status) ? SameObject(reference, s.reference) : !reference, "a wrong support reference");
         }},
        {"Profiled GetSectionNumber",
         [](Probe& p) {
             SupportFixture s;
             VYRIEscProfiledSection_var section = ProfiledSection(s);
             // As with the advanced section, the starting 0 matches neither the 1 of a success nor
             // the -1 of a failure.
             int number = 0;
             HRESULT status = kUnanswered;
             if (!p.Call([&] { status = section->GetSectionNumber(number); })) return;
             p.Status(status, S_OK, {E_FAIL});
             p.Expect(SUCCEEDED(status) ? number == 1 : number == -1, "number " + std::to_string(number));
         }},
        {"Profiled GetAxisSystem",
         [](Probe& p) {
             SupportFixture s;
             VYRIEscProfiledSection_var section = ProfiledSection(s);
             VYRBaseUnknown_var axis;
             HRESULT status = kUnanswered;
             if (!p.Call([&] { status = section->GetAxisSystem(axis); })) return;
             p.Status(status, S_OK, {E_FAIL});
             // The expected axis system is the object that the profiled port itself points at, as
             // the setter's check below also relies on.
             p.Expect(SUCCEEDED(status) ? SameObject(axis, s.axisSystem) : !axis, "a wrong axis system");
         }},
        {"Profiled SetAxisSystem",
         [](Probe& p) {
             SupportFixture s;
             VYRIEscProfiledSection_var section = ProfiledSection(s);
             // A second axis system, distinct from the fixture's, so that the port's target shows
             // whether the setter took effect.
             VYRBaseUnknown_var axis = VYRModel::AxisSystem(s.part, {8, 0, 0});
             HRESULT status = kUnanswered;
             if (!p.Call([&] { status = section->SetAxisSystem(axis); })) return;
             // The axis system is refused when it cannot be queried as what it must be, or when the
             // port refuses to point at it.
             p.Status(status, S_OK, {E_FAIL, p.ArgumentRefused({VYRGateKind::Query, VYRGateKind::Action})});
             // Setting the axis system re-points the section's own port, so the result is read
             // under the port's name. A failure should leave the fixture's axis system there; the
             // new one is accepted after a failure only when the work was already done.
             const VYRBaseUnknown_var now = s.Published(ProfiledName(1));
             p.Expect(SameObject(now, SUCCEEDED(status) ? axis : s.axisSystem) ||
                          (p.WorkDone() && SameObject(now, axis)),
                      "the port points elsewhere");
         }},
        ProfiledNumberGetter("Profiled GetShape", &VYRIEscProfiledSection::GetShape),
        ProfiledNumberSetter("Profiled SetShape", &VYRIEscProfiledSection::SetShape, "V_Shape"),
        ProfiledParameterGetter("Profiled GetHeight", &VYRIEscProfiledSection::GetHeight),
        ProfiledParameterSetter("Profiled SetHeight", &VYRIEscProfiledSection::SetHeight, "V_Height", 0.2),
        ProfiledParameterGetter("Profiled GetWidth", &VYRIEscProfiledSection::GetWidth),
        ProfiledParameterSetter("Profiled SetWidth", &VYRIEscProfiledSection::SetWidth, "V_Width", 0.3),
        ProfiledParameterGetter("Profiled GetDepth", &VYRIEscProfiledSection::GetDepth),
        ProfiledParameterSetter("Profiled SetDepth", &VYRIEscProfiledSection::SetDepth, "V_Depth", 0.1),

        // The support reference, instance and occurrence.
        {"SupportReference GetSection",
         [](Probe& p) {
             SupportFixture s;
             VYRIEscSupportReference_var reference(s.reference);
             VYRBaseUnknown_var section;
             HRESULT status = kUnanswered;
             // The interface id selects the kind of section and the number counts within that
             // kind: 2 with the advanced id means the port PointName(2).
             if (!p.Call([&] { status = reference->GetSection(2, IID_VYRIEscAdvancedSection, section); })) return;
             p.Status(status, S_OK, {E_FAIL});
             if (FAILED(status)) p.Expect(!section, "a section handed out with a failure");
             if (section) p.Expect(SameObject(section, s.Port(PointName(2))), "another port than section 2's");
             // Under a fault a success without a section is let through, but a section that is
             // handed out must still be the right one. Without a fault the section has to be
             // found.
             if (!p.Faulted()) p.Expect(!!section, "section 2 not found");
         }},
        {"SupportReference GetSection profiled",
         [](Probe& p) {
             SupportFixture s;
             VYRIEscSupportReference_var reference(s.reference);
             VYRBaseUnknown_var section;
             HRESULT status = kUnanswered;
             // The same call with the profiled id: number 1 must now lead to ProfiledName(1) and
             // not to the entry point port of section 1.
             if (!p.Call([&] { status = reference->GetSection(1, IID_VYRIEscProfiledSection, section); })) return;
             p.Status(status, S_OK, {E_FAIL});
             if (FAILED(status)) p.Expect(!section, "a section handed out with a failure");
             if (section) p.Expect(SameObject(section, s.Port(ProfiledName(1))), "another port than the profiled one");
             if (!p.Faulted()) p.Expect(!!section, "the profiled section not found");
         }},
        {"SupportReference Reserved",
         [](Probe& p) {
             SupportFixture s;
             VYRIEscSupportReference_var reference(s.reference);
             HRESULT status = kUnanswered;
             if (!p.Call([&] { status = reference->Reserved(); })) return;
             p.Expect(status == E_NOTIMPL, "not E_NOTIMPL");
         }},
        {"SupportReference GetNumberOfSections",
         [](Probe& p) {
             SupportFixture s;
             VYRIEscSupportReference_var reference(s.reference);
             // -1 is a legitimate answer under a fault, so the counts start at -2, which no branch
             // of the check accepts.
             int advanced = -2, profiled = -2;
             // Both counts are taken within one probed call, so a fault may spoil one and leave
             // the other whole; each is therefore judged on its own below.
             if (!p.Call([&] {
                     advanced = reference->GetNumberOfSections(IID_VYRIEscAdvancedSection);
                     profiled = reference->GetNumberOfSections(IID_VYRIEscProfiledSection);
                 }))
                 return;
             // A failure answers -1; one that hides a listed port gives a smaller count, never a
             // larger one.
             auto allowed = [&](int count, int all) {
                 // For the advanced sections, where all is 2: a count of 2 passes in any run, -1
                 // only under a fault, 0 or 1 only when the fault hides a listed port, and 3 in no
                 // run. For the profiled ones, where all is 1, the only smaller count is 0.
                 return count == all || (p.Faulted() && count == -1) ||
                        (p.HidesAListedPort() && count >= 0 && count < all);
             };
             p.Expect(allowed(advanced, 2), "advanced count " + std::to_string(advanced));
             p.Expect(allowed(profiled, 1), "profiled count " + std::to_string(profiled));
         }},
        {"SupportInstance GetSupportReference",
         [](Probe& p) {
             SupportFixture s;
             // The instance is made from the fixture's reference, so the way back from it must end
             // at that same object.
             VYRIEscSupportInstance_var instance(VYRModel::Instance(s.reference));
             VYRIEscSupportReference_var reference;
             HRESULT status = kUnanswered;
             if (!p.Call([&] { status = instance->GetSupportReference(reference); })) return;
             CheckNavigation(p, status, reference, s.reference);
         }},
        {"SupportOccurrence GetSupportReference",
         [](Probe& p) {
             SupportFixture s;
             // The occurrence is built on a path of a single instance, so reaching the reference
             // means going from the occurrence through that instance.
             VYRIEscSupportOccurrence_var occurrence(VYRModel::Occurrence({VYRModel::Instance(s.reference)}));
             VYRIEscSupportReference_var reference;
             HRESULT status = kUnanswered;
             if (!p.Call([&] { status = occurrence->GetSupportReference(reference); })) return;
             CheckNavigation(p, status, reference, s.reference);
         }},
        {"SupportOccurrence GetSupportInstance",
         [](Probe& p) {
             SupportFixture s;
             // The instance is kept in a variable because it is both the path of the occurrence
             // and the object expected back; SameObject needs the very instance the occurrence was
             // built on.
             VYRBaseUnknown_var instance = VYRModel::Instance(s.reference);
             VYRIEscSupportOccurrence_var occurrence(VYRModel::Occurrence({instance}));
             VYRIEscSupportInstance_var found;
             HRESULT status = kUnanswered;
             if (!p.Call([&] { status = occurrence->GetSupportInstance(found); })) return;
             CheckNavigation(p, status, found, instance);
         }},
    };
}

// The prefix keeps these tests apart from the other instantiations of SweepTest, and the unnamed
// namespace lets each sweep have its own Operations().
INSTANTIATE_TEST_SUITE_P(Sections, SweepTest, ::testing::ValuesIn(Operations()), TestName);

}  // namespace
}  // namespace sweep
