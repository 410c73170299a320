// The sweep over support management and the reference axis: additions that fail leave the support's
// ports and the caller's geometry as they were before the call.
#include <functional>

#include "Sweep.h"
#include "VYREnsServices.h"
#include "VYRIEscAdvancedSection.h"
#include "VYRIEscProfiledSection.h"
#include "VYRIEscSupportManagement.h"
#include "VYRIGSMLinePtDir.h"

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

// Runs an addition. A raised platform error comes out only once the support is as it was: the same
// ports pointing where they pointed, the same number of features in its part.
bool RunAddition(Probe& p, const ManagedSupport& s, const SupportState& before, const std::function<void()>& addition)
{
    if (p.Call(addition)) return true;
    p.Expect(StateOf(s.reference, s.part) == before,
             "a raised error left the support's ports, their targets or its part's features changed");
    return false;
}

// A failed addition answers E_FAIL (or E_INVALIDARG for an argument it could not take as what it
// must be), hands back no section, leaves the support's ports with their targets and its part's
// features as they were, and the caller's elements in their part; a successful one hands back the
// section and adds exactly its ports.
void CheckAddition(Probe& p, HRESULT status, const ManagedSupport& s, const SupportState& state, const Names& added,
                   const VYRBaseUnknown_var& section, const std::vector<VYRBaseUnknown_var>& given, bool byInterface)
{
    p.Status(status, S_OK, byInterface ? std::initializer_list<HRESULT>{E_FAIL, E_INVALIDARG}
                                       : std::initializer_list<HRESULT>{E_FAIL});
    Names before;
    for (const auto& port : state.ports) before.push_back(port.first);
    const Names after = PortNames(s.reference);
    for (const VYRBaseUnknown_var& element : given)
        if (element) p.Expect(VYRModel::PartHolds(s.part, element), "the caller's element left its part");
    if (FAILED(status)) {
        p.Expect(!section, "a failed addition handed a section back");
        p.Expect(after == before, "a failed addition changed the support's ports");
        p.Expect(StateOf(s.reference, s.part) == state,
                 "a failed addition left a port pointing elsewhere or a feature in the part");
        return;
    }
    p.Expect(!!section, "a successful addition handed no section back");
    Names expected = before;
    expected.insert(expected.end(), added.begin(), added.end());
    if (after == expected) return;
    // A port creation that answers success without a port is taken at its word: one of the
    // publications may then be missing, nothing else may differ.
    const bool takenAtItsWord = p.Mode() == VYRFaultMode::Empty && p.FailedCall() == "VYRIPLMPorts::CreatePort";
    Names missingOne;
    for (size_t skip = before.size(); skip < expected.size() && missingOne != after; ++skip) {
        missingOne = expected;
        missingOne.erase(missingOne.begin() + static_cast<long>(skip));
    }
    p.Expect(takenAtItsWord && after == missingOne, "a successful addition made other ports than its own");
}

// The reference axis through a point of the support's part, parallel to a plane of that normal:
// a line is handed out exactly on success.
SweptOperation ReferenceAxis(const char* name, VYRMathVector normal)
{
    return {name, [normal](Probe& p) {
                ManagedSupport s;
                VYRBaseUnknown_var point = VYRModel::Point(s.part, {1, 1, 1});
                VYRBaseUnknown_var plane = VYRModel::Plane(s.part, {1, 1, 1}, normal);
                Held line;
                HRESULT status = kUnset;
                if (!p.Call([&] {
                        VYRIGSMLinePtDir* raw = nullptr;
                        status = VYREnsServices::CreateTheReferenceAxis(point, plane, &raw);
                        line.p = raw;
                    }))
                    return;
                p.Status(status, S_OK, {E_FAIL, kPassedOn});
                p.Expect(FAILED(status) ? !line.p : (!!line.p || p.Mode() == VYRFaultMode::Empty),
                         "a line handed out exactly on success");
            }};
}

// An advanced addition of section `number` on a support that `prepare` gives its earlier sections
// and other ports. With `carried`, the port of that name exists before and the addition re-points it
// at the entry plane.
SweptOperation AdvancedAddition(const char* name, std::function<void(const ManagedSupport&)> prepare, int number,
                                bool withBasePlane, Names added, std::string carried = std::string())
{
    return {name, [=](Probe& p) {
                ManagedSupport s;
                prepare(s);
                ManagedSupport::Advanced a = s.Geometry(number, withBasePlane);
                const SupportState before = StateOf(s.reference, s.part);
                VYRBaseUnknown_var section;
                HRESULT status = kUnset;
                if (!RunAddition(p, s, before, [&] {
                        status = s.management->AddAdvancedSection(a.point, a.entryPlane, a.outputPlane, a.basePlane,
                                                                  section);
                    }))
                    return;
                CheckAddition(p, status, s, before, added, section, {a.point, a.entryPlane, a.outputPlane, a.basePlane},
                              true);
                if (!carried.empty() && SUCCEEDED(status) && !p.Faulted())
                    p.Expect(Same(VYRModel::PublishedElement(s.reference, carried.c_str()), a.entryPlane),
                             "the carried entry plane was not re-pointed");
            }};
}

std::vector<SweptOperation> Operations()
{
    return {
        AdvancedAddition("Management AddAdvancedSection", [](const ManagedSupport&) {}, 1, false,
                         {PointName(1), PlaneName(1), LineName(1), kOutputPlaneName}),
        AdvancedAddition(
            "Management AddAdvancedSection second with a base plane",
            [](const ManagedSupport& s) { s.AddAdvanced(1, false); }, 2, true,
            {PointName(2), PlaneName(2), BasePlaneName(2)}),
        // Two sections, ports of other kinds between them and the names of section 3's entry plane
        // and entry line carried already, pointing elsewhere: a listing cut short at any port
        // miscounts, and the addition then meets a section of the support's own; the carried
        // ports are re-pointed by the addition and must point back when it fails.
        AdvancedAddition(
            "Management AddAdvancedSection third among carried names",
            [](const ManagedSupport& s) {
                s.AddAdvanced(1, false);
                VYRModel::Publish(s.reference, "Fixing.1", VYRModel::Point(s.part, {0, 9, 0}));
                s.AddAdvanced(2, true);
                VYRModel::Publish(s.reference, PlaneName(3).c_str(), VYRModel::Plane(s.part, {7, 0, 0}, {1, 0, 0}));
                VYRModel::Publish(s.reference, LineName(3).c_str(), VYRModel::Line(s.part, {7, 0, 0}, {0, 0, 1}));
            },
            3, false, {PointName(3)}, PlaneName(3)),
        {"Management AddProfiledSection", [](Probe& p) {
             ManagedSupport s;
             s.AddProfiled(1);
             VYRBaseUnknown_var axis = VYRModel::AxisSystem(s.part, {2, 0, 0});
             VYRBaseUnknown_var depth = VYRModel::LengthParameter("V_Depth", 0.1);
             VYRBaseUnknown_var height = VYRModel::LengthParameter("V_Height", 0.2);
             VYRBaseUnknown_var width = VYRModel::LengthParameter("V_Width", 0.3);
             const SupportState before = StateOf(s.reference, s.part);
             VYRBaseUnknown_var section;
             HRESULT status = kUnset;
             if (!RunAddition(p, s, before, [&] {
                     status = s.management->AddProfiledSection(axis, depth, height, width, section, 1, 0);
                 }))
                 return;
             CheckAddition(p, status, s, before, {ProfiledName(2)}, section, {axis}, true);
         }},
        {"Management RemoveSection advanced", [](Probe& p) {
             ManagedSupport s;
             VYRBaseUnknown_var first = s.AddAdvanced(1, false);
             s.AddAdvanced(2, true);
             HRESULT status = kUnset;
             if (!p.Call([&] { status = s.management->RemoveSection(first); })) return;
             p.Status(status, S_OK, {E_FAIL, E_INVALIDARG});
             // The other section stays whole, and with it the support's output plane.
             for (const std::string& name : {PointName(2), PlaneName(2), BasePlaneName(2)})
                 p.Expect(HasPort(s.reference, name), "the other section lost " + name);
             // A listing that fails is its end, and a name read as empty holds no section text, so
             // the count of the sections left can come out as none; nothing can tell that from the
             // truth. A name that cannot be read is another matter: the count must not pass it by.
             const bool listingEnded = p.FailedCall() == "VYRIPLMObjectIterator::Next" ||
                                       (p.Mode() == VYRFaultMode::Empty && p.FailedCall() == "VYRIPLMPort::GetName");
             p.Expect(HasPort(s.reference, kOutputPlaneName) || listingEnded,
                      "the output plane went while a section remains");
             // The removal of each port is made whatever its status.
             if (SUCCEEDED(status) && p.FailedCall() != "VYRIPLMPorts::RemovePortByName")
                 p.Expect(!HasPort(s.reference, PointName(1)) && !HasPort(s.reference, PlaneName(1)) &&
                              !HasPort(s.reference, LineName(1)),
                          "a successful removal left a port of the section");
         }},
        {"Management RemoveSection profiled", [](Probe& p) {
             ManagedSupport s;
             VYRBaseUnknown_var section = s.AddProfiled(1);
             VYRBaseUnknown_var axis = VYRModel::PublishedElement(s.reference, ProfiledName(1).c_str());
             HRESULT status = kUnset;
             if (!p.Call([&] { status = s.management->RemoveSection(section); })) return;
             p.Status(status, S_OK, {E_FAIL, E_INVALIDARG});
             if (SUCCEEDED(status)) {
                 p.Expect(!HasPort(s.reference, ProfiledName(1)), "a successful removal left the port");
                 // A deletion answered as done without being done cannot be seen.
                 const bool unseen = p.Mode() == VYRFaultMode::Empty &&
                                     p.FailedCall() == "VYREsbGeometricalServices::RemoveObject";
                 p.Expect(!VYRModel::PartHolds(s.part, axis) || unseen, "a successful removal left the axis system");
             }
         }},

        // The reference axis: an oblique plane takes the projection path, a plane parallel to a
        // reference plane the direct one.
        ReferenceAxis("Services CreateTheReferenceAxis oblique", {1, 1, 1}),
        ReferenceAxis("Services CreateTheReferenceAxis parallel", {0, 0, 1}),
    };
}

INSTANTIATE_TEST_SUITE_P(Management, SweepTest, ::testing::ValuesIn(Operations()), TestName);

}  // namespace
}  // namespace sweep
