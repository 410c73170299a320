// An infinite line: an origin and a direction.
#pragma once

#include "VYRMathVector.h"

// Keeps an origin and a direction exactly as given: nothing is normalised or checked, so a
// direction of (0, 0, 2) keeps its length of 2 and a null one is accepted.
class VYRPLATFORM_API VYRMathLine {
public:
    // The default line is the X axis, since the origin is default-built as (0, 0, 0).
    VYRMathLine() : _Direction(1, 0, 0) {}
    VYRMathLine(const VYRMathVector& origin, const VYRMathVector& direction) : _Origin(origin), _Direction(direction) {}

    void GetOrigin(VYRMathVector& origin) const { origin = _Origin; }
    void GetDirection(VYRMathVector& direction) const { direction = _Direction; }
    void Set(const VYRMathVector& origin, const VYRMathVector& direction)
    {
        _Origin = origin;
        _Direction = direction;
    }

private:
    VYRMathVector _Origin;
    VYRMathVector _Direction;
};
