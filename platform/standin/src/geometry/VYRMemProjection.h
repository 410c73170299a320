// A projection feature: a line projected normally onto a plane, keeping the projected ends and
// the projected direction.
#pragma once

#include "VYRMathVector.h"
#include "geometry/VYRMemFeature.h"

class VYRMemLine;
class VYRMemPlane;

class VYRMemProjection : public VYRMemFeature {
public:
    // Null when the line's direction is perpendicular to the plane (it projects onto a point) or
    // an allocation fails.
    static VYRBaseUnknown_var Create(const VYRMemLine& line, const VYRMemPlane& plane);
    VYRMemObjectForward()

    bool GiveDirection(VYRMathVector& direction) const override;
    const VYRMathVector& GetStart() const { return _Start; }
    const VYRMathVector& GetEnd() const { return _End; }

private:
    VYRMemProjection(const VYRMathVector& start, const VYRMathVector& end, const VYRMathVector& unit);

    VYRMathVector _Start;
    VYRMathVector _End;
    VYRMathVector _Unit;  // the projected direction, of unit length
};
