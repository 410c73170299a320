/*
 * Projects a line onto a plane and stores the resulting ends and unit direction. The result is a
 * snapshot: no handle to the line or plane is kept, so later changes to them do not reach it.
 */
#include "geometry/VYRMemProjection.h"

#include "geometry/VYRGeometryFactory.h"
#include "geometry/VYRMathTolerance.h"
#include "geometry/VYRMemLine.h"
#include "geometry/VYRMemPlane.h"

namespace {
// The vector less its component along the unit normal.
VYRMathVector InPlane(const VYRMathVector& v, const VYRMathVector& unitNormal)
{
    // Right only for a unit normal. With v (3,0,4) and normal (0,0,1), along is 4 and the result
    // (3,0,0).
    const double along = v.DotProduct(unitNormal);
    return VYRMathVector(v.GetX() - along * unitNormal.GetX(), v.GetY() - along * unitNormal.GetY(),
                         v.GetZ() - along * unitNormal.GetZ());
}

// Works on the offset from the plane's origin, as the plane need not pass through zero: for origin
// (0,0,2), point (1,0,5) has offset (1,0,3) and lands on (1,0,2).
VYRMathVector OntoPlane(const VYRMathVector& point, const VYRMemPlane& plane)
{
    const VYRMathVector& o = plane.GetOrigin();
    const VYRMathVector offset(point.GetX() - o.GetX(), point.GetY() - o.GetY(), point.GetZ() - o.GetZ());
    const VYRMathVector inPlane = InPlane(offset, plane.GetNormal());
    return VYRMathVector(o.GetX() + inPlane.GetX(), o.GetY() + inPlane.GetY(), o.GetZ() + inPlane.GetZ());
}
}  // namespace

VYRMemProjection::VYRMemProjection(const VYRMathVector& start, const VYRMathVector& end, const VYRMathVector& unit)
    : VYRMemFeature("GSMProject", VYRMemFeatureRole::PartFeature), _Start(start), _End(end), _Unit(unit)
{
}

VYRBaseUnknown_var VYRMemProjection::Create(const VYRMemLine& line, const VYRMemPlane& plane)
{
    VYRMathVector direction;
    line.GiveDirection(direction);
    // Must precede Normalized below, since the in-plane part of a parallel direction is null or
    // nearly so.
    if (VYRMathTolerance::AreParallel(direction, plane.GetNormal())) return VYRBaseUnknown_var();
    const VYRMathVector projected = InPlane(direction, plane.GetNormal()).Normalized();
    return VYRGeometryFactory::Own(
        new VYRMemProjection(OntoPlane(line.GetStart(), plane), OntoPlane(line.GetEnd(), plane), projected));
}

bool VYRMemProjection::GiveDirection(VYRMathVector& direction) const
{
    direction = _Unit;
    return true;
}
