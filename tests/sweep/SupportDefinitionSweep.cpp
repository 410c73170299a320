// The sweep over the support definition: the worker and its sections, its extension on a support's
// occurrence, and the port update.
#include <algorithm>
#include <memory>

#include "Sweep.h"
#include "VYREnsServices.h"
#include "VYREnsSupportDefinition.h"
#include "VYREnsSupportSection.h"
#include "VYRIEnsSupportDefinition.h"
#include "VYRILinkableObject.h"
#include "VYRIPrdObject.h"
#include "VYRListPtrVYREnsSupportSection.h"
#include "VYRListValVYRBaseUnknown_var.h"
#include "VYRConveniences.h"

namespace sweep {
namespace {

using List = VYRListValVYRBaseUnknown_var;

// A list builder: on success the list of the loaded sections' elements of one kind; under a fault,
// no list or one no longer than that.
SweptOperation ListOperation(const char* name, List* (VYREnsSupportDefinition::*build)(), int size)
{
    // The lambda runs after this function has returned, so it captures the member pointer and the
    // size by value. A reference capture would dangle by the time the suite runs the operation.
    return {name, [build, size](Probe& p) {
                SupportFixture s;
                VYREnsSupportDefinition definition(s.reference);
                std::unique_ptr<List> list;
                // The builder returns a raw list that belongs to the caller. The unique_ptr is
                // declared outside the call, so the list can still be inspected afterwards and is
                // freed on every way out. When Call answers false, the operation ends without
                // judging anything.
                if (!p.Call([&] { list.reset((definition.*build)()); })) return;
                // With a size of 2, a run under a fault passes with no list or with 0, 1 or 2
                // elements, while a run without one passes with exactly 2. A third element fails
                // in both.
                p.Expect(p.Faulted() ? (!list || list->Size() <= size) : (list && list->Size() == size),
                         "a list of the wrong size");
            }};
}

// The same list through the extension on an occurrence.
SweptOperation ExtensionListOperation(const char* name, List* (VYRIEnsSupportDefinition::*build)(), int size)
{
    // The binding is done before Call, so the call covers the list building alone; the binding has
    // an operation of its own further down. The member pointer is applied to the raw pointer from
    // Ptr(), since a handler's -> operator does not provide ->*.
    return {name, [build, size](Probe& p) {
                SupportFixture s;
                VYRBaseUnknown_var occurrence = VYRModel::Occurrence({VYRModel::Instance(s.reference)});
                VYRIEnsSupportDefinition_var definition(occurrence);
                std::unique_ptr<List> list;
                if (!p.Call([&] { list.reset((definition.Ptr()->*build)()); })) return;
                p.Expect(p.Faulted() ? (!list || list->Size() <= size) : (list && list->Size() == size),
                         "a list of the wrong size");
            }};
}

// An addition that fails leaves the support's ports and the definition's sections as they were; one
// that succeeds publishes section 3 and records it.
void CheckAddition(Probe& p, HRESULT status, const SupportFixture& s, const Names& before, int sections,
                   const std::vector<VYRBaseUnknown_var>& given)
{
    p.Status(status, S_OK, {E_FAIL});
    // The ports are read again from the reference and compared as a sequence, so a changed order
    // counts as a change just like a lost or extra name.
    const Names after = PortNames(s.reference);
    if (FAILED(status)) {
        // A creation that hands back its port with a failure has made it, and the addition takes it
        // back like the others.
        p.Expect(after == before, "a failed addition changed the support's ports");
        // The fixture loads two sections, so a failure has to leave the count at 2. The callers
        // read the count after the addition, from the same definition that made it.
        p.Expect(sections == 2, "a failed addition changed the number of sections");
        return;
    }
    // The number in a port name is the place of the new section in the support, which is 3 after
    // the two loaded ones. It is not the 4 with which the callers make their elements. Four names
    // are possible, but a section uses three of them, as it has either a line or a base plane.
    const Names section3 = {PointName(3), PlaneName(3), LineName(3), BasePlaneName(3)};
    // New ports are expected at the end, so the names are split at the old length. With 7 ports
    // before and 10 after, the last 3 are the added ones. The minimum keeps the split inside the
    // list when ports were lost: with 5 after, nothing counts as added, and the comparison of 5
    // names with 7 fails instead of reading past the end.
    Names added(after.begin() + std::min(after.size(), before.size()), after.end());
    p.Expect(Names(after.begin(), after.begin() + std::min(after.size(), before.size())) == before,
             "a successful addition changed the ports already there");
    // Membership alone would also accept an addition that published one or two ports; the count
    // that follows requires three.
    for (const std::string& name : added)
        p.Expect(std::find(section3.begin(), section3.end(), name) != section3.end(), "an unexpected port " + name);
    p.Expect(added.size() == 3, "a successful addition did not publish section 3");
    // Each publication points to its element, in order: point, plane, then line or base plane.
    for (size_t i = 0; i < added.size() && i < given.size(); ++i)
        p.Expect(SameObject(s.Published(added[i]), given[i]), "the publication " + added[i] + " points elsewhere");
    p.Expect(sections == 3, "a successful addition did not record its section");
    // The ports only point to the caller's elements, so an element has to stay in the part where
    // it was made, even once it is published.
    for (const VYRBaseUnknown_var& element : given)
        p.Expect(VYRModel::PartHolds(s.part, element), "an addition took the caller's element out of its part");
}

// Builds the table of swept operations. An entry pairs a name with a lambda that makes its own
// SupportFixture, prepares the arguments, runs the code under test inside p.Call and then judges
// the outcome, so no entry relies on what another left behind. Results are declared before the
// call with values that no proper answer has, which shows up a call that never wrote them.
std::vector<SweptOperation> Operations()
{
    std::vector<SweptOperation> table = {
        // The worker.
        {"Definition Load",
         [](Probe& p) {
             SupportFixture s;
             // Both start values lie outside the accepted answers: -2 fails the test for 0 to 2,
             // and 2 fails the test for at most 1. An answer that was never assigned is therefore
             // noticed even under a fault.
             int count = -2;
             unsigned char defined = 2;
             if (!p.Call([&] {
                     // The definition is built inside the call, because loading the sections is
                     // itself what is swept here. The operations after this one build it
                     // beforehand, so that their calls hold only the method under test.
                     VYREnsSupportDefinition definition(s.reference);
                     count = definition.GetNumberOfSections();
                     defined = definition.IsSupportAlreadyDefined();
                 }))
                 return;
             // A fault loses the sections whose ports it hides, none more: all of them where the
             // load absorbs it (the table of absorbed failures), a smaller count otherwise.
             p.Expect(p.Faulted() ? (count >= 0 && count <= 2) : count == 2, "a wrong number of sections loaded");
             // This is reported apart from the check above: a run under a fault that loads one
             // section passes that check, yet answers no here.
             p.Answer(count == 2, "two sections loaded");
             p.Expect(p.Faulted() ? defined <= 1 : defined == 1, "a wrong answer whether the support is defined");
         }},
        {"Definition GetSection",
         [](Probe& p) {
             SupportFixture s;
             VYREnsSupportDefinition definition(s.reference);
             VYREnsSupportSection* section = nullptr;
             // The section handed out belongs to the caller. The owner takes it inside the call,
             // right after it arrives, and the raw pointer stays available for the comparison with
             // the status.
             std::unique_ptr<VYREnsSupportSection> owned;
             HRESULT status = kUnanswered;
             if (!p.Call([&] {
                     // Sections are counted from 1, so 2 asks for the last of the two loaded
                     // sections.
                     status = definition.GetSection(2, section);
                     owned.reset(section);
                 }))
                 return;
             p.Status(status, S_OK, {E_FAIL});
             // This works in both directions: a success without a section fails, and so does a
             // failure that leaves a pointer behind.
             p.Expect(SUCCEEDED(status) == !!section, "a section handed out exactly when the status says so");
         }},
        {"Definition GetOutputPlane",
         [](Probe& p) {
             SupportFixture s;
             VYREnsSupportDefinition definition(s.reference);
             VYRBaseUnknown_var plane;
             // The getter has no status, so a null plane is its only sign that it found none. That
             // is accepted under a fault, but another element in place of the output plane never
             // is.
             if (!p.Call([&] { plane = Adopt(definition.GetOutputPlane()); })) return;
             p.Expect(!plane || SameObject(plane, s.outputPlane), "another element than the output plane");
             p.Expect(p.Faulted() || !!plane, "no output plane");
         }},
        ListOperation("Definition GetInputPoints", &VYREnsSupportDefinition::GetInputPoints, 2),
        ListOperation("Definition GetInputPlanes", &VYREnsSupportDefinition::GetInputPlanes, 2),
        ListOperation("Definition GetInputLines", &VYREnsSupportDefinition::GetInputLines, 1),
        ListOperation("Definition GetBasePlanes", &VYREnsSupportDefinition::GetBasePlanes, 2),
        {"Definition AddSection",
         [](Probe& p) {
             SupportFixture s;
             VYREnsSupportDefinition definition(s.reference);
             VYRBaseUnknown_var point = s.NewPoint(4), plane = s.NewPlane(4), line = s.NewLine(4);
             VYRILinkableObject_var lpoint(point), lplane(plane), lline(line);
             // The names are taken after the new elements exist and just before the call, so a
             // difference found later comes from the addition.
             const Names before = PortNames(s.reference);
             HRESULT status = kUnanswered;
             if (!p.Call([&] { status = definition.AddSection(lpoint, lplane, lline, nullptr); })) return;
             CheckAddition(p, status, s, before, definition.GetNumberOfSections(), {point, plane, line});
         }},
        {"Definition AddSection with a base plane",
         [](Probe& p) {
             SupportFixture s;
             VYREnsSupportDefinition definition(s.reference);
             VYRBaseUnknown_var point = s.NewPoint(4), plane = s.NewPlane(4);
             VYRBaseUnknown_var base = VYRModel::Plane(s.part, {4, 0, 0}, {0, 0, 1});
             VYRILinkableObject_var lpoint(point), lplane(plane), lbase(base);
             const Names before = PortNames(s.reference);
             HRESULT status = kUnanswered;
             // The base plane takes the fourth argument and the line stays null. The expected
             // elements are then point, plane and base plane, and the third new port has to point
             // to the base plane.
             if (!p.Call([&] { status = definition.AddSection(lpoint, lplane, nullptr, lbase); })) return;
             CheckAddition(p, status, s, before, definition.GetNumberOfSections(), {point, plane, base});
         }},
        {"Definition CreatePLO",
         [](Probe& p) {
             SupportFixture s;
             VYRIPrdObject_var context(s.reference);
             VYRILinkableObject_var element(s.point1);
             VYRILinkableObject* plo = nullptr;
             VYRBaseUnknown_var owned;
             HRESULT status = kUnanswered;
             if (!p.Call([&] {
                     // The method is static, so no definition is built and the call covers the
                     // creation of one PLO without any loading of sections.
                     status = VYREnsSupportDefinition::CreatePLO(context, element, plo);
                     owned = Adopt(plo);
                 }))
                 return;
             p.Status(status, S_OK, {E_FAIL, kPassedOn});
             p.Expect(FAILED(status) ? !plo : !!plo, "a PLO handed out exactly when the status says so");
         }},
        {"Definition SetOutputPlane",
         [](Probe& p) {
             SupportFixture s(true, false, false);
             VYREnsSupportDefinition definition(s.reference);
             VYRBaseUnknown_var plane = VYRModel::Plane(s.part, {0, 5, 0}, {0, 1, 0});
             VYRILinkableObject_var lplane(plane);
             HRESULT status = kUnanswered;
             if (!p.Call([&] { status = definition.SetOutputPlane(lplane); })) return;
             p.Status(status, S_OK, {E_FAIL});
             // It is not enough that a port of that name exists: it has to lead to the plane that
             // was passed in. After a failure only the status is judged.
             if (SUCCEEDED(status))
                 p.Expect(SameObject(s.Published(kOutputPlaneName), plane),
                          "success without the output plane published");
         }},
        {"Definition IsAValidSupport",
         [](Probe& p) {
             SupportFixture s;
             VYREnsSupportDefinition definition(s.reference);
             HRESULT status = kUnanswered;
             if (!p.Call([&] { status = definition.IsAValidSupport(); })) return;
             p.Status(status, S_OK, {E_FAIL, kPassedOn});
         }},

        // A section of the worker.
        {"Section copy, assignment and destruction",
         [](Probe& p) {
             SupportFixture s;
             VYRIPrdObject_var support(s.reference);
             bool copied = false;
             if (!p.Call([&] {
                     // The three sections live and die inside the call, so their destructors are
                     // swept together with the copy and the assignment. The third starts with a
                     // support only, so a point found in it can only have come through the
                     // assignment.
                     VYREnsSupportSection section(s.point1, s.plane1, s.line1, nullptr, support);
                     VYREnsSupportSection copy(section);
                     VYREnsSupportSection other(support);
                     other = copy;
                     VYRBaseUnknown* point = nullptr;
                     copied = SUCCEEDED(other.GetInputPoint(point)) && point;
                     // The getter hands out a counted reference, which is given back here;
                     // otherwise the point would keep one reference too many.
                     if (point) point->Release();
                 }))
                 return;
             p.Expect(p.Faulted() || copied, "the assigned section lost its entry point");
         }},
        {"Section getters",
         [](Probe& p) {
             SupportFixture s;
             VYREnsSupportSection section(s.point1, s.plane1, s.line1, nullptr, nullptr);
             HRESULT statuses[4] = {kUnanswered, kUnanswered, kUnanswered, kUnanswered};
             Held elements[4];
             if (!p.Call([&] {
                     statuses[0] = section.GetInputPoint(elements[0].p);
                     statuses[1] = section.GetInputPlane(elements[1].p);
                     statuses[2] = section.GetInputLine(elements[2].p);
                     statuses[3] = section.GetBasePlane(elements[3].p);
                 }))
                 return;
             // The loop stops before the fourth getter, because the section was built without a
             // base plane and that getter has to fail in every judged run, with or without a
             // fault.
             for (int i = 0; i < 3; ++i) {
                 p.Status(statuses[i], S_OK, {kPassedOn, E_FAIL});
                 // A success with a null element is accepted only when the probe reports that a
                 // call succeeded with nothing handed back. A failure has to leave the pointer
                 // null in any case.
                 p.Expect(FAILED(statuses[i]) ? !elements[i].p : (!!elements[i].p || p.NothingHandedBack()),
                          "an element handed out exactly on success");
             }
             p.Expect(statuses[3] == E_FAIL && !elements[3].p, "a base plane from a section without one");
         }},
        {"Section setters",
         [](Probe& p) {
             SupportFixture s;
             // The section starts without elements or a support, and only the statuses are judged.
             // The line is left to the next operation, where setting it also publishes a port.
             VYREnsSupportSection section;
             HRESULT statuses[3] = {kUnanswered, kUnanswered, kUnanswered};
             if (!p.Call([&] {
                     statuses[0] = section.SetInputPoint(s.point1);
                     statuses[1] = section.SetInputPlane(s.plane1);
                     statuses[2] = section.SetBasePlane(s.basePlane2);
                 }))
                 return;
             for (HRESULT status : statuses) p.Status(status, S_OK, {kPassedOn, E_FAIL});
         }},
        {"Section SetInputLine with publication",
         [](Probe& p) {
             SupportFixture s;
             VYRIPrdObject_var support(s.reference);
             // The section begins with a base plane and no line, and without a support. The
             // support comes with the call that sets the line, and the 2 passed there is the
             // number in the port name looked for afterwards.
             VYREnsSupportSection section(s.point2, s.plane2, nullptr, s.basePlane2, nullptr);
             VYRBaseUnknown_var line = s.NewLine(2);
             HRESULT status = kUnanswered;
             if (!p.Call([&] { status = section.SetInputLine(line, support, 2, 1); })) return;
             // A query or a knowledge type answered as a success with nothing leaves the extraction
             // or the port's creation without its argument: their refusal is passed on.
             p.Status(status, S_OK, {E_FAIL, kPassedOn, kLaterRefusal});
             // A failure reported after the work was done may leave the port in place, so its
             // absence is demanded only when the probe says that the work was not done.
             if (FAILED(status) && !p.WorkDone())
                 p.Expect(!HasPort(s.reference, LineName(2)), "a failed publication left its port");
         }},
        {"Section list",
         [](Probe& p) {
             SupportFixture s;
             int size = 0;
             if (!p.Call([&] {
                     // The list holds pointers to sections on the stack, so it must never delete
                     // them. They are declared before the lists and therefore outlive them. The
                     // copy has 2 entries, 4 once the list is appended to it, and 2 again without
                     // the duplicates. Both sections are equally empty, so the duplicates have to
                     // be told by address and not by content.
                     VYREnsSupportSection first, second;
                     VYRListPtrVYREnsSupportSection list;
                     list.Append(&first);
                     list.Append(&second);
                     VYRListPtrVYREnsSupportSection copy(list);
                     copy.Append(list);
                     copy.RemoveDuplicates();
                     size = copy.Size();
                     copy.RemoveAll();
                 }))
                 return;
             p.Expect(size == 2, "the list lost or kept pointers");
         }},

        // The extension, bound to an occurrence of the support.
        {"Extension binding and loading",
         [](Probe& p) {
             SupportFixture s;
             VYRBaseUnknown_var occurrence = VYRModel::Occurrence({VYRModel::Instance(s.reference)});
             int count = -2;
             bool bound = false;
             // Here the binding is swept too, so it is inside the call and may fail. The count is
             // asked for only when the handler is bound and otherwise stays at -2.
             if (!p.Call([&] {
                     VYRIEnsSupportDefinition_var definition(occurrence);
                     bound = !!definition;
                     if (definition) count = definition->GetNumberOfSections();
                 }))
                 return;
             if (!p.Faulted()) p.Expect(bound && count == 2, "the extension does not load the two sections");
             // A bound extension may answer -1 under a fault, which the worker's own load may not.
             // The start value of -2 remains excluded.
             if (bound) p.Expect(count >= -1 && count <= 2, "a wrong number of sections");
         }},
        {"Extension GetSectionType",
         [](Probe& p) {
             SupportFixture s;
             VYRBaseUnknown_var occurrence = VYRModel::Occurrence({VYRModel::Instance(s.reference)});
             VYRIEnsSupportDefinition_var definition(occurrence);
             // The start text differs from the type expected on success, so a success that leaves
             // the argument untouched is noticed.
             VYRUnicodeString type("unset");
             HRESULT status = kUnanswered;
             if (!p.Call([&] { status = definition->GetSectionType(type, 1); })) return;
             p.Status(status, S_OK, {E_FAIL, kPassedOn});
             p.Expect(VYRStr(type) == (FAILED(status) ? "" : "Standard"), "section type \"" + VYRStr(type) + "\"");
         }},
        {"Extension IsSupportAlreadyDefined",
         [](Probe& p) {
             SupportFixture s;
             // Here and in several operations below, the extension is bound to the reference
             // itself instead of an occurrence, so the sweep takes in both ways of reaching it.
             VYRIEnsSupportDefinition_var definition(s.reference);
             unsigned char defined = 2;
             if (!p.Call([&] { defined = definition->IsSupportAlreadyDefined(); })) return;
             p.Expect(p.Faulted() ? defined <= 1 : defined == 1, "a wrong answer whether the support is defined");
         }},
        {"Extension SetOutputPlane",
         [](Probe& p) {
             SupportFixture s(true, false, false);
             VYRIEnsSupportDefinition_var definition(s.reference);
             VYRBaseUnknown_var plane = VYRModel::Plane(s.part, {0, 5, 0}, {0, 1, 0});
             VYRILinkableObject_var lplane(plane);
             HRESULT status = kUnanswered;
             if (!p.Call([&] { status = definition->SetOutputPlane(lplane); })) return;
             p.Status(status, S_OK, {E_FAIL});
             if (SUCCEEDED(status))
                 p.Expect(SameObject(s.Published(kOutputPlaneName), plane),
                          "success without the output plane published");
         }},
        {"Extension GetNumberOfSections",
         [](Probe& p) {
             SupportFixture s;
             VYRIEnsSupportDefinition_var definition(s.reference);
             int count = -2;
             if (!p.Call([&] { count = definition->GetNumberOfSections(); })) return;
             // The handler is bound before the call, and the expectation is not relaxed under a
             // fault: 2 is required in every judged run.
             p.Expect(count == 2, "a wrong number of sections");
         }},
        ExtensionListOperation("Extension GetInputPoints", &VYRIEnsSupportDefinition::GetInputPoints, 2),
        ExtensionListOperation("Extension GetInputPlanes", &VYRIEnsSupportDefinition::GetInputPlanes, 2),
        ExtensionListOperation("Extension GetInputLines", &VYRIEnsSupportDefinition::GetInputLines, 1),
        ExtensionListOperation("Extension GetBasePlanes", &VYRIEnsSupportDefinition::GetBasePlanes, 2),
        {"Extension GetOutputPlane",
         [](Probe& p) {
             SupportFixture s;
             VYRIEnsSupportDefinition_var definition(s.reference);
             VYRBaseUnknown_var plane;
             if (!p.Call([&] { plane = Adopt(definition->GetOutputPlane()); })) return;
             p.Expect(p.Faulted() ? (!plane || SameObject(plane, s.outputPlane)) : SameObject(plane, s.outputPlane),
                      "not the output plane");
         }},
        {"Extension AddSection",
         [](Probe& p) {
             SupportFixture s;
             VYRBaseUnknown_var occurrence = VYRModel::Occurrence({VYRModel::Instance(s.reference)});
             VYRIEnsSupportDefinition_var definition(occurrence);
             VYRBaseUnknown_var point = s.NewPoint(4), plane = s.NewPlane(4), line = s.NewLine(4);
             VYRILinkableObject_var lpoint(point), lplane(plane), lline(line);
             // The addition goes through the occurrence, but the ports are compared on the
             // reference, so the new section has to arrive there.
             const Names before = PortNames(s.reference);
             HRESULT status = kUnanswered;
             if (!p.Call([&] { status = definition->AddSection(lpoint, lplane, lline, nullptr); })) return;
             CheckAddition(p, status, s, before, definition->GetNumberOfSections(), {point, plane, line});
         }},
        {"Extension GetSectionElements",
         [](Probe& p) {
             SupportFixture s;
             VYRIEnsSupportDefinition_var definition(s.reference);
             Held e[4];
             // The four names are references to the pointers inside the array, so whatever the
             // call writes lands in its entries.
             VYRBaseUnknown *&point = e[0].p, *&plane = e[1].p, *&line = e[2].p, *&base = e[3].p;
             HRESULT status = kUnanswered;
             if (!p.Call([&] { status = definition->GetSectionElements(1, point, plane, line, base); })) return;
             p.Status(status, S_OK, {E_FAIL, kPassedOn});
             if (FAILED(status))
                 p.Expect(!point && !plane && !line && !base, "a failure handed elements out");
             else
                 p.Expect(!!line != !!base, "a success without exactly one of line and base plane");
             // The first section was defined with a line, so a line handed out has to be that one.
             // Under a fault a base plane may come instead, which the check before this one
             // accepts.
             if (line) p.Expect(SameObject(line, s.line1), "another element than the entry line");
         }},
        {"Extension SetInputLine",
         [](Probe& p) {
             SupportFixture s;
             VYRIEnsSupportDefinition_var definition(s.reference);
             VYRBaseUnknown_var line = s.NewLine(2);
             HRESULT status = kUnanswered;
             // The section number comes first here and no support is passed, unlike the worker
             // section's method: the extension is already bound to its support.
             if (!p.Call([&] { status = definition->SetInputLine(2, line, 1); })) return;
             // A query or a knowledge type answered as a success with nothing leaves the extraction
             // or the port's creation without its argument: their refusal is passed on.
             p.Status(status, S_OK, {E_FAIL, kPassedOn, kLaterRefusal});
             if (FAILED(status) && !p.WorkDone())
                 p.Expect(!HasPort(s.reference, LineName(2)), "a failed publication left its port");
         }},
        {"Extension IsAValidSupport",
         [](Probe& p) {
             SupportFixture s;
             VYRIEnsSupportDefinition_var definition(s.reference);
             HRESULT status = kUnanswered;
             if (!p.Call([&] { status = definition->IsAValidSupport(); })) return;
             p.Status(status, S_OK, {E_FAIL, kPassedOn});
         }},
        {"Extension GetSubType",
         [](Probe& p) {
             SupportFixture s;
             // The value is stored on the reference before the occurrence is made, so the
             // extension has to find its way from the occurrence back to the reference to read it.
             VYRModel::SetString(s.reference, "V_Ens_SubType", "Hanger");
             VYRBaseUnknown_var occurrence = VYRModel::Occurrence({VYRModel::Instance(s.reference)});
             VYRIEnsSupportDefinition_var definition(occurrence);
             VYRUnicodeString text("unset");
             HRESULT status = kUnanswered;
             if (!p.Call([&] { status = definition->GetSubType(text); })) return;
             p.Status(status, S_OK, {E_FAIL, kPassedOn});
             // A value read as empty text is handed on as it came.
             p.Expect(VYRStr(text) == "Hanger" || (p.Faulted() && (VYRStr(text) == "unset" || VYRStr(text).empty())),
                      "subtype " + VYRStr(text));
         }},
        {"Extension SetSubType",
         [](Probe& p) {
             SupportFixture s;
             VYRModel::SetString(s.reference, "V_Ens_SubType", "Hanger");
             VYRBaseUnknown_var occurrence = VYRModel::Occurrence({VYRModel::Instance(s.reference)});
             VYRIEnsSupportDefinition_var definition(occurrence);
             HRESULT status = kUnanswered;
             // The new text differs from the stored one, so reading the attribute back tells a
             // write from a call that changed nothing.
             if (!p.Call([&] { status = definition->SetSubType("Cantilever"); })) return;
             p.Status(status, S_OK, {E_FAIL, kPassedOn});
             const std::string stored = VYRModel::GetString(s.reference, "V_Ens_SubType");
             // A reference, or its attribute access, that a failure leaves out (a failed query: an
             // object without that interface; a success with nothing handed back) answers the
             // navigation's success with nothing written; past that, success means written (the
             // equipment's entry holds the same write to that under every failure).
             const bool leftOut = p.Failed(VYRGateKind::Query) || p.NothingHandedBack();
             // For example, a failed query with S_OK and "Hanger" still stored ends here as
             // accepted. The same result without such a failure goes on to the check below and
             // fails there.
             if (SUCCEEDED(status) && leftOut && stored == "Hanger") return;
             // A success requires "Cantilever" and a failure requires "Hanger". The one exception
             // is a failure reported after the work was done, where the new text may already be
             // stored.
             p.Expect(stored == (SUCCEEDED(status) ? "Cantilever" : "Hanger") ||
                          (p.WorkDone() && stored == "Cantilever"),
                      "stored subtype " + stored + " after status " + std::to_string(status));
         }},

        // The port update.
        {"Services UpdatePort",
         [](Probe& p) {
             SupportFixture s;
             VYRBaseUnknown_var port = s.Port(PointName(1));
             HRESULT status = kUnanswered;
             if (!p.Call([&] { status = VYREnsServices::UpdatePort(port); })) return;
             // One of the accepted failures is not a constant: the probe supplies it for a query
             // on the argument, and it is asked for after the call.
             p.Status(status, S_OK, {p.ArgumentRefused({VYRGateKind::Query}), kPassedOn});
         }},
    };
    return table;
}

// The suite makes a test from each table entry, so a new entry runs without further registration.
// Entry names contain spaces and commas, which GoogleTest does not allow in test names, so
// TestName has to turn them into valid ones, and these must stay unique.
INSTANTIATE_TEST_SUITE_P(SupportDefinition, SweepTest, ::testing::ValuesIn(Operations()), TestName);

}  // namespace
}  // namespace sweep
