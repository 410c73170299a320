// An infinite plane: an origin and a unit normal. A default plane is XY through the origin (+Z).
#pragma once

#include "VYRMathLine.h"
#include "VYRMathVector.h"

class VYRPLATFORM_API VYRMathPlane {
public:
    VYRMathPlane();
    VYRMathPlane(const VYRMathVector& origin, const VYRMathVector& normal);

    void GetNormal(VYRMathVector& normal) const;
    void GetOrigin(VYRMathVector& origin) const { origin = _Origin; }

    // 1 when the two planes meet in no single line (parallel, or the same plane); 0 when they
    // cross, with the line of intersection.
    int Intersect(const VYRMathPlane& other, VYRMathLine& line) const;
    // Signed distance of a point from the plane.
    double DistanceTo(const VYRMathVector& point) const;

private:
    VYRMathVector _Origin;
    VYRMathVector _Normal;
};
