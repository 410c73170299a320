// Reaches the geometric element behind a linkable object: a PLO gives its target, an element gives itself.
#pragma once

#include "VYRPlatformTypes.h"

class VYRPLATFORM_API VYRIPrdLinkableObjectMediator : public VYRBaseUnknown {
    VYRDeclareInterface(VYRIPrdLinkableObjectMediator)

public:
    virtual HRESULT GetGeometry(VYRILinkableObject_var& geometry) = 0;
};
