// The one angular tolerance of the math classes, and the tests made with it. The platform's own
// geometry uses these directly; the math classes' public tests add the fault gate around them.
#pragma once

#include "VYRMathVector.h"

class VYRMathTolerance {
public:
    static double Angle();  // radians

    // Null vectors are neither parallel nor orthogonal to anything.
    static bool AreParallel(const VYRMathVector& a, const VYRMathVector& b);
    static bool AreOrthogonal(const VYRMathVector& a, const VYRMathVector& b);
};
