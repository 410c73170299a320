#include "VYRMathTolerance.h"

#include <cmath>

namespace {
// A millionth of a radian: far below any angle a design states, far above rounding noise.
constexpr double AngularTolerance = 1e-6;
}  // namespace

double VYRMathTolerance::Angle() { return AngularTolerance; }

// Parallel when the sine of the angle between the vectors is within the tolerance, either sense.
bool VYRMathTolerance::AreParallel(const VYRMathVector& a, const VYRMathVector& b)
{
    const double scale = a.Norm() * b.Norm();
    if (scale == 0.0) return false;
    return a.CrossProduct(b).Norm() <= std::sin(AngularTolerance) * scale;
}

// Orthogonal when the cosine of the angle between the vectors is within the tolerance.
bool VYRMathTolerance::AreOrthogonal(const VYRMathVector& a, const VYRMathVector& b)
{
    const double scale = a.Norm() * b.Norm();
    if (scale == 0.0) return false;
    return std::fabs(a.DotProduct(b)) <= std::sin(AngularTolerance) * scale;
}
