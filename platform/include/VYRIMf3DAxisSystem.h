// An axis system feature.
#pragma once

#include "VYRPlatformTypes.h"

// Gives the origin through the caller's vector; axis directions are not offered here.
class VYRPLATFORM_API VYRIMf3DAxisSystem : public VYRBaseUnknown {
    VYRDeclareInterface(VYRIMf3DAxisSystem)

public:
    virtual HRESULT GetOrigin(VYRMathVector& origin) = 0;
};
