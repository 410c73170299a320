// A geometric plane.
#pragma once

#include "VYRPlatformTypes.h"

// Gives a plane through reference arguments, either whole or as an origin and a normal.
class VYRPLATFORM_API VYRPlane : public VYRBaseUnknown {
    VYRDeclareInterface(VYRPlane)

public:
    virtual HRESULT GetMathPlane(VYRMathPlane& plane) = 0;
    virtual HRESULT GetOriginAndNormal(VYRMathVector& origin, VYRMathVector& normal) = 0;
};
