// A point-direction line: from the point, start length to end length along the direction.
#pragma once

#include "VYRPlatformTypes.h"

class VYRPLATFORM_API VYRIGSMLinePtDir : public VYRBaseUnknown {
    VYRDeclareInterface(VYRIGSMLinePtDir)

public:
    virtual HRESULT Compute(int mode) = 0;
    virtual HRESULT GetDirection(VYRMathVector& direction) = 0;
    virtual HRESULT GetEnds(VYRMathVector& start, VYRMathVector& end) = 0;
};
