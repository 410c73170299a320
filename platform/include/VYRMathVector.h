// A vector of 3D space. One angular tolerance (AngularTolerance, in radians) serves every
// parallelism and orthogonality test of the math classes.
#pragma once

#include "VYRTypes.h"

class VYRPLATFORM_API VYRMathVector {
public:
    VYRMathVector() : _X(0), _Y(0), _Z(0) {}
    VYRMathVector(double x, double y, double z) : _X(x), _Y(y), _Z(z) {}

    double GetX() const { return _X; }
    double GetY() const { return _Y; }
    double GetZ() const { return _Z; }
    void SetCoord(double x, double y, double z)
    {
        _X = x;
        _Y = y;
        _Z = z;
    }
    void GetCoord(double coord[3]) const
    {
        coord[0] = _X;
        coord[1] = _Y;
        coord[2] = _Z;
    }

    double Norm() const;
    double DotProduct(const VYRMathVector& other) const;
    VYRMathVector CrossProduct(const VYRMathVector& other) const;
    VYRMathVector Normalized() const;  // the null vector stays null

    // 1 when the two vectors are parallel (either sense) within the angular tolerance, else 0.
    int IsParallel(const VYRMathVector& other) const;
    // 1 when the two vectors are orthogonal within the angular tolerance, else 0.
    int IsOrthogonal(const VYRMathVector& other) const;

    static double AngularTolerance();  // radians

private:
    double _X, _Y, _Z;
};
