// Shared fixture of the support-definition tests: supports built with the platform's builders,
// their sections published under the module's names, and small readers of what the module hands
// back. Handles on session objects live in the test bodies only, so that they are all given back
// before the fixture checks that the session left nothing alive.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "VYRBaseUnknown_var.h"
#include "VYREnsSupportDefinition.h"
#include "VYREnsSupportSection.h"
#include "VYRError.h"
#include "VYRILinkableObject.h"
#include "VYRIPrdObject.h"
#include "VYRModel.h"
#include "VYRModuleTest.h"
#include "VYRPlatformTypes.h"

namespace support_test {

inline std::string PointName(int n) { return "QEFSUPPORT-RefPoint" + std::to_string(n); }
inline std::string PlaneName(int n) { return "QEFSUPPORT-RefPlane1." + std::to_string(n); }
inline std::string LineName(int n) { return "QEFSUPPORT-RefLine" + std::to_string(n); }
inline std::string BasePlaneName(int n) { return "QEFSUPPORT-RefBasePlane." + std::to_string(n); }
inline const char* OutputPlaneName() { return "QEFSUPPORT-RefPlane2"; }

// Which elements of a section exist.
struct Shape {
    bool point = true;
    bool plane = true;
    bool line = false;
    bool basePlane = false;
};
inline Shape Standard() { return Shape{true, true, true, false}; }
inline Shape Retainer() { return Shape{true, true, false, true}; }

struct Elements {
    VYRBaseUnknown_var point, plane, line, basePlane;
};

// The elements as the linkable objects that additions take.
struct Linkables {
    VYRILinkableObject_var point, plane, line, basePlane;
    explicit Linkables(const Elements& e) : point(e.point), plane(e.plane), line(e.line), basePlane(e.basePlane) {}
};

// A port whose name holds the entry-point text without being an entry-point name: the loader
// counts it as a section, so that a section without its entry point still loads.
inline void CountExtraSection(const VYRBaseUnknown_var& support)
{
    VYRModel::EmptyPort(support, "Spare-QEFSUPPORT-RefPoint");
}

using vyrtest::Adopt;
using vyrtest::Identity;
using vyrtest::SameObject;
using vyrtest::SameOrNone;

// Elements of section n built in the support's part (distinct per n, so that mixing up sections
// shows), without publishing them.
inline Elements MakeElements(const VYRBaseUnknown_var& support, int n, Shape shape)
{
    VYRBaseUnknown_var part = VYRModel::PartOf(support);
    const double x = n;
    Elements e;
    if (shape.point) e.point = VYRModel::Point(part, {x, 0, 0});
    if (shape.plane) e.plane = VYRModel::Plane(part, {x, 0, 0}, {1, 0, 0});
    if (shape.line) e.line = VYRModel::Line(part, {x, 0, 0}, {0, 1, 0});
    if (shape.basePlane) e.basePlane = VYRModel::Plane(part, {x, 0, 0}, {0, 0, 1});
    return e;
}

// Publishes the existing elements of section n under the module's names, as the module does.
inline Elements PublishSection(const VYRBaseUnknown_var& support, int n, Shape shape)
{
    Elements e = MakeElements(support, n, shape);
    if (!!e.point) VYRModel::Publish(support, PointName(n).c_str(), e.point);
    if (!!e.plane) VYRModel::Publish(support, PlaneName(n).c_str(), e.plane);
    if (!!e.line) VYRModel::Publish(support, LineName(n).c_str(), e.line);
    if (!!e.basePlane) VYRModel::Publish(support, BasePlaneName(n).c_str(), e.basePlane);
    return e;
}

inline VYRBaseUnknown_var PublishOutputPlane(const VYRBaseUnknown_var& support)
{
    VYRBaseUnknown_var plane = VYRModel::Plane(VYRModel::PartOf(support), {0, 0, 5}, {0, 0, 1});
    VYRModel::Publish(support, OutputPlaneName(), plane);
    return plane;
}

// A support reference with no representation instance (so nothing can be published on it).
inline VYRBaseUnknown_var BareSupport(const char* name)
{
    VYRBaseUnknown_var support = VYRModel::BareReference(name);
    VYRModel::SetString(support, "V_discipline", "SharedSupportPart");
    return support;
}

// The elements of a section copy handed out by the worker (which the copy's deletion releases).
inline Elements ElementsOf(VYREnsSupportSection& section)
{
    Elements e;
    VYRBaseUnknown* raw = nullptr;
    if (SUCCEEDED(section.GetInputPoint(raw))) e.point = Adopt(raw);
    raw = nullptr;
    if (SUCCEEDED(section.GetInputPlane(raw))) e.plane = Adopt(raw);
    raw = nullptr;
    if (SUCCEEDED(section.GetInputLine(raw))) e.line = Adopt(raw);
    raw = nullptr;
    if (SUCCEEDED(section.GetBasePlane(raw))) e.basePlane = Adopt(raw);
    return e;
}

inline Elements SectionOf(VYREnsSupportDefinition& definition, int position)
{
    VYREnsSupportSection* raw = nullptr;
    if (FAILED(definition.GetSection(position, raw))) return Elements{};
    std::unique_ptr<VYREnsSupportSection> copy(raw);
    return ElementsOf(*copy);
}

inline std::vector<VYRBaseUnknown_var> Entries(VYRListValVYRBaseUnknown_var* list)
{
    std::unique_ptr<VYRListValVYRBaseUnknown_var> owned(list);
    std::vector<VYRBaseUnknown_var> entries;
    if (!owned) return entries;
    for (int i = 1; i <= owned->Size(); ++i) entries.push_back((*owned)[i]);
    return entries;
}

inline bool HasPort(const VYRBaseUnknown_var& support, const std::string& name)
{
    return !!VYRModel::PortNamed(support, name.c_str());
}

}  // namespace support_test
