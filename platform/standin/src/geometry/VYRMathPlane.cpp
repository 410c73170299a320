#include "VYRMathPlane.h"

#include "VYRFaultGate.h"
#include "geometry/VYRMathTolerance.h"

VYRMathPlane::VYRMathPlane() : _Origin(0, 0, 0), _Normal(0, 0, 1) {}

VYRMathPlane::VYRMathPlane(const VYRMathVector& origin, const VYRMathVector& normal)
    : _Origin(origin), _Normal(normal.Normalized())
{
}

void VYRMathPlane::GetNormal(VYRMathVector& normal) const
{
    VYR_GATE_VOID("VYRMathPlane::GetNormal");
    normal = _Normal;
}

// With the planes n1.x = d1 and n2.x = d2 and u = n1 x n2, the point
// (d1 (n2 x u) + d2 (u x n1)) / |u|^2 lies on both, and u is the direction of their common line.
int VYRMathPlane::Intersect(const VYRMathPlane& other, VYRMathLine& line) const
{
    VYR_GATE_VALUE("VYRMathPlane::Intersect", 1);
    if (VYRMathTolerance::AreParallel(_Normal, other._Normal)) return 1;

    const VYRMathVector u = _Normal.CrossProduct(other._Normal);
    if (u.Norm() == 0.0) return 1;  // a plane without a normal meets nothing in a line
    const double d1 = _Normal.DotProduct(_Origin);
    const double d2 = other._Normal.DotProduct(other._Origin);
    const VYRMathVector a = other._Normal.CrossProduct(u);
    const VYRMathVector b = u.CrossProduct(_Normal);
    const double scale = u.DotProduct(u);
    const VYRMathVector point((d1 * a.GetX() + d2 * b.GetX()) / scale, (d1 * a.GetY() + d2 * b.GetY()) / scale,
                              (d1 * a.GetZ() + d2 * b.GetZ()) / scale);
    line.Set(point, u.Normalized());
    return 0;
}

double VYRMathPlane::DistanceTo(const VYRMathVector& point) const
{
    const VYRMathVector offset(point.GetX() - _Origin.GetX(), point.GetY() - _Origin.GetY(),
                               point.GetZ() - _Origin.GetZ());
    return offset.DotProduct(_Normal);
}
