// A direction feature: a plane's normal or a line's direction.
#pragma once

#include "VYRPlatformTypes.h"

class VYRPLATFORM_API VYRIGSMDirection : public VYRBaseUnknown {
    VYRDeclareInterface(VYRIGSMDirection)

public:
    virtual HRESULT GetDirection(VYRMathVector& direction) = 0;
};
