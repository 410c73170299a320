// The sweep over support management and the reference axis: additions that fail leave the support's
// ports and the caller's geometry as they were before the call.
#include <algorithm>
#include <functional>

#include "Sweep.h"
#include "VYREnsServices.h"
#include "VYRIEscAdvancedSection.h"
#include "VYRIEscProfiledSection.h"
#include "VYRIEscSupportManagement.h"
#include "VYRIGSMLinePtDir.h"
#include "VYRIPLMPorts.h"

namespace sweep {
namespace {

// A support typed by the module's factory, with the geometry of an advanced section at x: a
// vertical entry plane across x, the output plane y = 5, and a base plane z = 0.
struct ManagedSupport {
    VYRBaseUnknown_var reference = MadeSupport("Tray");
    VYRBaseUnknown_var part = VYRModel::PartOf(reference);
    VYRIEscSupportManagement_var management{reference};

    struct Advanced {
        VYRBaseUnknown_var point, entryPlane, outputPlane, basePlane;
    };
    Advanced Geometry(double x, bool withBasePlane) const
    {
        Advanced a;
        a.point = VYRModel::Point(part, {x, 0, 0});
        a.entryPlane = VYRModel::Plane(part, {x, 0, 0}, {1, 0, 0});
        a.outputPlane = VYRModel::Plane(part, {0, 5, 0}, {0, 1, 0});
        if (withBasePlane) a.basePlane = VYRModel::Plane(part, {x, 0, 0}, {0, 0, 1});
        return a;
    }
    // Adds a section outside the sweep, as the fixture of a later operation.
    VYRBaseUnknown_var AddAdvanced(double x, bool withBasePlane) const
    {
        Advanced a = Geometry(x, withBasePlane);
        VYRBaseUnknown_var section;
        if (management->AddAdvancedSection(a.point, a.entryPlane, a.outputPlane, a.basePlane, section) != S_OK)
            ADD_FAILURE() << "cannot add an advanced section";
        return section;
    }
    VYRBaseUnknown_var AddProfiled(double x) const
    {
        VYRBaseUnknown_var section;
        if (management->AddProfiledSection(VYRModel::AxisSystem(part, {x, 0, 0}),
                                           VYRModel::LengthParameter("V_Depth", 0.1),
                                           VYRModel::LengthParameter("V_Height", 0.2),
                                           VYRModel::LengthParameter("V_Width", 0.3), section, 1, 0) != S_OK)
            ADD_FAILURE() << "cannot add a profiled section";
        return section;
    }
};

// The state with its ports in the order of their names: a port that pointed to nothing is given
// back its emptiness by being made again, last in the listing.
SupportState InAnyOrder(SupportState state, bool anyOrder)
{
    if (anyOrder)
        std::sort(state.ports.begin(), state.ports.end(),
                  [](const PortState& a, const PortState& b) { return a.name < b.name; });
    return state;
}

// Runs an addition. A raised platform error comes out only once the support is as it was: the same
// ports pointing where they pointed, the same number of features in its part.
bool RunAddition(Probe& p, const ManagedSupport& s, const SupportState& before, const std::function<void()>& addition,
                 bool anyOrder = false)
{
    if (p.Call(addition)) return true;
    const std::string difference =
        InAnyOrder(StateOf(s.reference, s.part), anyOrder).DifferenceFrom(InAnyOrder(before, anyOrder));
    p.Expect(difference.empty() || p.InRecovery(), "a raised error left the support changed: " + difference);
    return false;
}

// What a successful addition must have made: its ports in order, each pointing to its element (any
// element where none is named: the entry line the addition builds), and the section port's
// knowledge type and attributes.
struct Made {
    Names ports;
    std::vector<VYRBaseUnknown_var> targets;  // one per port; null: any element
    std::string sectionType = "RZMPort";
    std::string sectionAttributes;
};

// A failed addition answers E_FAIL (or, with `byInterface`, E_INVALIDARG where an interface query
// fails: it cannot take the argument given as an interface as what it must be), hands back no
// section, leaves the support as it was (ports with their targets, types and attributes, the
// support's attributes, its part's features), and the caller's elements in their part; a
// successful one hands back the section and adds exactly its ports, whole. When the recovery
// itself was failed too (a pair, or a call of the undo after a failure by the data), the undo tries
// again: one failure there leaves the support as it was, answered with the usual status; after a
// second one, or a refused allocation, the answer may instead be the status of the call that could
// not be taken back, and what stays is among the addition's own ports.
void CheckAddition(Probe& p, HRESULT status, const ManagedSupport& s, const SupportState& state, const Made& made,
                   const VYRBaseUnknown_var& section, const std::vector<VYRBaseUnknown_var>& given, bool byInterface,
                   HRESULT clean = S_OK, bool anyOrder = false)
{
    const Names& added = made.ports;
    // An addition meant to fail by its data may succeed when the call that finds the data wrong
    // fails itself (an element whose publication cannot be found out is taken as unpublished).
    const bool mayRecover = clean != S_OK;
    // Only a failed recovery passes a platform call's status on: it tells that something may stay.
    // One failure in the recovery is taken back by the undo's retry; a second one (a pair), or a
    // refused allocation, which the sweep cannot place, may leave something.
    const bool mayLeave = p.InRecovery() && (p.Paired() || p.Mode() == VYRFaultMode::Allocation);
    const HRESULT leftover = mayLeave ? kPassedOn : E_FAIL;
    p.Status(status, clean,
             byInterface ? std::initializer_list<HRESULT>{E_FAIL, p.ArgumentRefused({VYRGateKind::Query}),
                                                          mayRecover ? S_OK : E_FAIL, leftover}
                         : std::initializer_list<HRESULT>{E_FAIL, mayRecover ? S_OK : E_FAIL, leftover});
    Names before;
    for (const PortState& port : state.ports) before.push_back(port.name);
    const Names after = PortNames(s.reference);
    for (const VYRBaseUnknown_var& element : given)
        if (element) p.Expect(VYRModel::PartHolds(s.part, element), "the caller's element left its part");
    if (FAILED(status)) {
        p.Expect(!section, "a failed addition handed a section back");
        if (mayLeave && status != E_FAIL && status != E_INVALIDARG) {
            for (const std::string& name : before)
                p.Expect(HasPort(s.reference, name), "a failed addition removed " + name);
            for (const std::string& name : after)
                p.Expect(std::find(before.begin(), before.end(), name) != before.end() ||
                             std::find(added.begin(), added.end(), name) != added.end(),
                         "a failed addition left a port not its own: " + name);
            return;
        }
        const std::string difference =
            InAnyOrder(StateOf(s.reference, s.part), anyOrder).DifferenceFrom(InAnyOrder(state, anyOrder));
        p.Expect(difference.empty(), "a failed addition left the support changed: " + difference);
        return;
    }
    p.Expect(!!section, "a successful addition handed no section back");
    Names expected = before;
    expected.insert(expected.end(), added.begin(), added.end());
    p.Expect(after == expected, "a successful addition made other ports than its own");
    if (after != expected) return;
    const SupportState now = StateOf(s.reference, s.part);
    for (size_t i = 0; i < added.size(); ++i) {
        const VYRBaseUnknown_var element = VYRModel::PublishedElement(s.reference, added[i].c_str());
        const bool kept = added[i] == kOutputPlaneName && !made.targets[i];
        p.Expect(!!element, "a successful addition's port " + added[i] + " points to no element");
        if (made.targets[i] && !kept)
            p.Expect(SameObject(element, made.targets[i]),
                     "a successful addition's port " + added[i] + " points elsewhere");
    }
    const PortState& sectionPort = now.ports[before.size()];
    p.Expect(sectionPort.knowledgeType == made.sectionType,
             "the section port " + sectionPort.name + " is of type " + sectionPort.knowledgeType);
    if (!made.sectionAttributes.empty())
        p.Expect(sectionPort.attributes == made.sectionAttributes,
                 "the section port " + sectionPort.name + " holds " + sectionPort.attributes);
}

// The reference axis from a point to a plane of that normal: where a line can be made, a line is
// handed out exactly on success; where none can, the answer is a failure whatever fails, no line
// is handed out and the part keeps its features.
SweptOperation ReferenceAxis(const char* name, VYRMathVector normal,
                             VYRBaseUnknown_var (*point)(const ManagedSupport&) = nullptr)
{
    return {name, [normal, point](Probe& p) {
                ManagedSupport s;
                VYRBaseUnknown_var from = point ? point(s) : VYRModel::Point(s.part, {1, 1, 1});
                VYRBaseUnknown_var plane = VYRModel::Plane(s.part, {1, 1, 1}, normal);
                const int features = VYRModel::FeatureCount(s.part);
                Held line;
                HRESULT status = kUnanswered;
                if (!p.Call([&] {
                        VYRIGSMLinePtDir* raw = nullptr;
                        status = VYREnsServices::CreateTheReferenceAxis(from, plane, &raw);
                        line.p = raw;
                    }))
                    return;
                if (point) {
                    p.Status(status, E_FAIL, {kPassedOn});
                    p.Expect(!line.p, "a line handed out where none can be made");
                    p.Expect(VYRModel::FeatureCount(s.part) == features, "a feature made where no line can be");
                    return;
                }
                p.Status(status, S_OK, {E_FAIL, kPassedOn});
                p.Expect(FAILED(status) ? !line.p : !!line.p, "a line handed out exactly on success");
            }};
}

VYRBaseUnknown_var LoosePoint(const ManagedSupport&) { return VYRModel::LoosePoint({1, 1, 1}); }
VYRBaseUnknown_var NoSpecObject(const ManagedSupport& s) { return s.reference; }

// How an advanced addition is swept: its fixture, the section added, what it must make, and
// whether it is meant to fail for a reason of its data.
struct AdvancedCase {
    std::function<void(const ManagedSupport&)> prepare = [](const ManagedSupport&) {};
    int number = 1;
    bool withBasePlane = false;
    Names added;
    std::string carried;        // a port of that name exists before; the addition re-points it
    bool emptyCarried = false;  // some carried ports point to nothing: a failure may move them last
    // Spoils the addition's own data once its geometry is made: that element of the geometry is
    // published already, under the port `takenBy` (removed before a retry). The sound data publish
    // another element there.
    VYRBaseUnknown_var ManagedSupport::Advanced::*taken = nullptr;
    std::string takenBy;
};

// The element each port of an advanced section must point to: the given geometry, or any element
// for the entry line the addition builds.
std::vector<VYRBaseUnknown_var> TargetsOf(const Names& added, const ManagedSupport::Advanced& a, int number)
{
    std::vector<VYRBaseUnknown_var> targets;
    for (const std::string& name : added) {
        if (name == PointName(number))
            targets.push_back(a.point);
        else if (name == PlaneName(number))
            targets.push_back(a.entryPlane);
        else if (name == BasePlaneName(number))
            targets.push_back(a.basePlane);
        else if (name == kOutputPlaneName)
            targets.push_back(a.outputPlane);
        else
            targets.push_back(VYRBaseUnknown_var());
    }
    return targets;
}

// An advanced addition of section `number` on a support that `prepare` gives its earlier sections
// and other ports. With `carried`, the port of that name exists before and the addition re-points it
// at the entry plane. Spoiled (AdvancedCase::taken), it fails by its data once it has begun.
std::function<void(Probe&)> AdvancedAdditionOn(const AdvancedCase& c, bool spoiled)
{
    return [=](Probe& p) {
        ManagedSupport s;
        c.prepare(s);
        ManagedSupport::Advanced a = s.Geometry(c.number, c.withBasePlane);
        if (c.taken)
            VYRModel::Publish(s.reference, c.takenBy.c_str(),
                              spoiled ? a.*c.taken : VYRModel::Plane(s.part, {9, 9, 0}, {1, 0, 0}));
        const SupportState before = StateOf(s.reference, s.part);
        VYRBaseUnknown_var section;
        HRESULT status = kUnanswered;
        if (!RunAddition(
                p, s, before,
                [&] {
                    status =
                        s.management->AddAdvancedSection(a.point, a.entryPlane, a.outputPlane, a.basePlane, section);
                },
                c.emptyCarried))
            return;
        CheckAddition(p, status, s, before, Made{c.added, TargetsOf(c.added, a, c.number), "RZMPort", ""}, section,
                      {a.point, a.entryPlane, a.outputPlane, a.basePlane}, false, spoiled ? E_FAIL : S_OK,
                      c.emptyCarried);
        if (!c.carried.empty() && SUCCEEDED(status) && !p.Faulted())
            p.Expect(SameObject(VYRModel::PublishedElement(s.reference, c.carried.c_str()), a.entryPlane),
                     "the carried entry plane was not re-pointed");
        // A failure that left the support as it was leaves nothing in the way of the same
        // addition, once what spoiled it is gone.
        if (c.emptyCarried && status == E_FAIL) {
            if (c.taken) VYRIPLMPorts_var(s.reference)->RemovePortByName(c.takenBy.c_str());
            VYRBaseUnknown_var retried;
            p.Expect(s.management->AddAdvancedSection(a.point, a.entryPlane, a.outputPlane, a.basePlane, retried) ==
                         S_OK,
                     "the same addition failed once more after a failure");
            p.Expect(SameObject(VYRModel::PublishedElement(s.reference, c.carried.c_str()), a.entryPlane),
                     "the retry did not re-point the carried entry plane");
        }
    };
}

// A spoiled addition fails by its data, so that what it does to recover is failed too.
SweptOperation AdvancedAddition(const char* name, const AdvancedCase& c)
{
    SweptOperation operation{name, AdvancedAdditionOn(c, !!c.taken)};
    operation.pairs = true;
    if (c.taken) operation.sound = AdvancedAdditionOn(c, false);
    return operation;
}

// A profiled addition of section 2 with the given shape (2 is refused once the port exists).
std::function<void(Probe&)> ProfiledAdditionOf(int shape)
{
    return [=](Probe& p) {
        ManagedSupport s;
        s.AddProfiled(1);
        VYRBaseUnknown_var axis = VYRModel::AxisSystem(s.part, {2, 0, 0});
        VYRBaseUnknown_var depth = VYRModel::LengthParameter("V_Depth", 0.1);
        VYRBaseUnknown_var height = VYRModel::LengthParameter("V_Height", 0.2);
        VYRBaseUnknown_var width = VYRModel::LengthParameter("V_Width", 0.3);
        const SupportState before = StateOf(s.reference, s.part);
        VYRBaseUnknown_var section;
        HRESULT status = kUnanswered;
        if (!RunAddition(p, s, before, [&] {
                status = s.management->AddProfiledSection(axis, depth, height, width, section, shape, 0);
            }))
            return;
        Made made{{ProfiledName(2)},
                  {axis},
                  "SectionRoutingPort",
                  "V_Depth=Length:0.1 V_Height=Length:0.2 V_Width=Length:0.3 V_Shape=Integer:1 "
                  "V_SectionArrangement=Integer:0 "};
        CheckAddition(p, status, s, before, made, section, {axis}, true, shape == 1 ? S_OK : E_FAIL);
    };
}

SweptOperation ProfiledAddition(const char* name, int shape)
{
    SweptOperation operation{name, ProfiledAdditionOf(shape)};
    operation.pairs = true;
    if (shape != 1) operation.sound = ProfiledAdditionOf(1);
    return operation;
}

std::vector<SweptOperation> Operations()
{
    AdvancedCase first;
    first.added = {PointName(1), PlaneName(1), LineName(1), kOutputPlaneName};
    AdvancedCase second;
    second.prepare = [](const ManagedSupport& s) { s.AddAdvanced(1, false); };
    second.number = 2;
    second.withBasePlane = true;
    second.added = {PointName(2), PlaneName(2), BasePlaneName(2)};
    // Two sections, ports of other kinds between them and the names of section 3's entry plane
    // and entry line carried already, pointing elsewhere: a listing cut short at any port
    // miscounts, and the addition then meets a section of the support's own; the carried
    // ports are re-pointed by the addition and must point back when it fails.
    AdvancedCase third;
    third.prepare = [](const ManagedSupport& s) {
        s.AddAdvanced(1, false);
        VYRModel::Publish(s.reference, "Fixing.1", VYRModel::Point(s.part, {0, 9, 0}));
        s.AddAdvanced(2, true);
        VYRModel::Publish(s.reference, PlaneName(3).c_str(), VYRModel::Plane(s.part, {7, 0, 0}, {1, 0, 0}));
        VYRModel::Publish(s.reference, LineName(3).c_str(), VYRModel::Line(s.part, {7, 0, 0}, {0, 0, 1}));
    };
    third.number = 3;
    third.added = {PointName(3)};
    third.carried = PlaneName(3);
    // Additions that fail by their data once they have begun: the entry plane, or the output plane,
    // is published already, so the setter refuses it and the addition takes back what it made.
    AdvancedCase planeTaken = first;
    planeTaken.taken = &ManagedSupport::Advanced::entryPlane;
    planeTaken.takenBy = "Elsewhere.Plane";
    AdvancedCase outputTaken = first;
    outputTaken.taken = &ManagedSupport::Advanced::outputPlane;
    outputTaken.takenBy = "Elsewhere.Output";
    // Section 1 where ports of its entry plane, its entry line and the output plane point to
    // nothing: the addition re-points each, and a failed one must leave each pointing to nothing
    // again, so that its retry succeeds. Spoiled, it fails by its data once it re-pointed the two.
    AdvancedCase emptyCarried;
    emptyCarried.prepare = [](const ManagedSupport& s) {
        for (const std::string& name : {PlaneName(1), LineName(1), std::string(kOutputPlaneName)})
            VYRModel::EmptyPort(s.reference, name.c_str());
    };
    emptyCarried.added = {PointName(1)};
    emptyCarried.carried = PlaneName(1);
    emptyCarried.emptyCarried = true;
    AdvancedCase emptyCarriedSpoiled = emptyCarried;
    emptyCarriedSpoiled.taken = outputTaken.taken;
    emptyCarriedSpoiled.takenBy = outputTaken.takenBy;
    // The same with a base plane: the undo has the section port, the entry plane's and the base
    // plane's to take back.
    AdvancedCase outputTakenWithBasePlane = outputTaken;
    outputTakenWithBasePlane.withBasePlane = true;
    outputTakenWithBasePlane.added = {PointName(1), PlaneName(1), BasePlaneName(1), kOutputPlaneName};
    return {
        AdvancedAddition("Management AddAdvancedSection", first),
        AdvancedAddition("Management AddAdvancedSection second with a base plane", second),
        AdvancedAddition("Management AddAdvancedSection third among carried names", third),
        AdvancedAddition("Management AddAdvancedSection among empty carried names", emptyCarried),
        AdvancedAddition("Management AddAdvancedSection among empty carried names, output plane published",
                         emptyCarriedSpoiled),
        AdvancedAddition("Management AddAdvancedSection whose entry plane is published", planeTaken),
        AdvancedAddition("Management AddAdvancedSection whose output plane is published", outputTaken),
        AdvancedAddition("Management AddAdvancedSection with a base plane whose output plane is published",
                         outputTakenWithBasePlane),
        ProfiledAddition("Management AddProfiledSection", 1),
        ProfiledAddition("Management AddProfiledSection of a refused shape", 2),
        {"Management RemoveSection advanced",
         [](Probe& p) {
             ManagedSupport s;
             VYRBaseUnknown_var first = s.AddAdvanced(1, false);
             s.AddAdvanced(2, true);
             HRESULT status = kUnanswered;
             if (!p.Call([&] { status = s.management->RemoveSection(first); })) return;
             p.Status(status, S_OK, {E_FAIL});
             // The other section stays whole, and with it the support's output plane.
             for (const std::string& name : {PointName(2), PlaneName(2), BasePlaneName(2)})
                 p.Expect(HasPort(s.reference, name), "the other section lost " + name);
             // A failure that hides a listed port from the count of the sections left can make it
             // none; nothing can tell that from the truth. A name that cannot be read is another
             // matter: the count must not pass it by.
             p.Expect(HasPort(s.reference, kOutputPlaneName) || p.HidesAListedPort(),
                      "the output plane went while a section remains");
             // The removal of each port is made whatever the status of the others: a successful
             // removal leaves none of the section's ports, or the one whose removal was refused.
             if (SUCCEEDED(status)) {
                 int left = 0;
                 for (const std::string& name : {PointName(1), PlaneName(1), LineName(1)})
                     left += HasPort(s.reference, name);
                 p.Expect(left == 0 || (left == 1 && p.Failed(VYRGateKind::Action)),
                          "a successful removal left " + std::to_string(left) + " of the section's ports");
             }
         }},
        {"Management RemoveSection profiled",
         [](Probe& p) {
             ManagedSupport s;
             VYRBaseUnknown_var section = s.AddProfiled(1);
             VYRBaseUnknown_var axis = VYRModel::PublishedElement(s.reference, ProfiledName(1).c_str());
             HRESULT status = kUnanswered;
             if (!p.Call([&] { status = s.management->RemoveSection(section); })) return;
             p.Status(status, S_OK, {E_FAIL});
             if (SUCCEEDED(status)) {
                 p.Expect(!HasPort(s.reference, ProfiledName(1)), "a successful removal left the port");
                 p.Expect(!VYRModel::PartHolds(s.part, axis), "a successful removal left the axis system");
             }
         }},

        // The reference axis: an oblique plane takes the projection path, a plane parallel to a
        // reference plane the direct one.
        ReferenceAxis("Services CreateTheReferenceAxis oblique", {1, 1, 1}),
        ReferenceAxis("Services CreateTheReferenceAxis parallel", {0, 0, 1}),
        ReferenceAxis("Services CreateTheReferenceAxis parallel to YZ", {1, 0, 0}),
        ReferenceAxis("Services CreateTheReferenceAxis parallel to ZX", {0, 1, 0}),
        ReferenceAxis("Services CreateTheReferenceAxis point of no part", {0, 0, 1}, LoosePoint),
        ReferenceAxis("Services CreateTheReferenceAxis point that is no spec object", {0, 0, 1}, NoSpecObject),
    };
}

INSTANTIATE_TEST_SUITE_P(Management, SweepTest, ::testing::ValuesIn(Operations()), TestName);

}  // namespace
}  // namespace sweep
