/*
 * Computes the vector algebra of the geometry in doubles. The two public tests pass the fault gate
 * and then leave the decision to VYRMathTolerance, turning its bool into 1 or 0.
 */
#include "VYRMathVector.h"

#include <cmath>

#include "VYRFaultGate.h"
#include "geometry/VYRMathTolerance.h"

double VYRMathVector::Norm() const { return std::sqrt(_X * _X + _Y * _Y + _Z * _Z); }

double VYRMathVector::DotProduct(const VYRMathVector& other) const
{
    return _X * other._X + _Y * other._Y + _Z * other._Z;
}

VYRMathVector VYRMathVector::CrossProduct(const VYRMathVector& other) const
{
    return VYRMathVector(_Y * other._Z - _Z * other._Y, _Z * other._X - _X * other._Z, _X * other._Y - _Y * other._X);
}

VYRMathVector VYRMathVector::Normalized() const
{
    const double norm = Norm();
    // The null vector comes back unchanged instead of being divided by zero, so a caller that
    // needs unit length must rule it out.
    if (norm == 0.0) return *this;
    return VYRMathVector(_X / norm, _Y / norm, _Z / norm);
}

int VYRMathVector::IsParallel(const VYRMathVector& other) const
{
    VYR_GATE_VALUE("VYRMathVector::IsParallel", 0);
    return VYRMathTolerance::AreParallel(*this, other) ? 1 : 0;
}

int VYRMathVector::IsOrthogonal(const VYRMathVector& other) const
{
    VYR_GATE_VALUE("VYRMathVector::IsOrthogonal", 0);
    return VYRMathTolerance::AreOrthogonal(*this, other) ? 1 : 0;
}

double VYRMathVector::AngularTolerance() { return VYRMathTolerance::Angle(); }
