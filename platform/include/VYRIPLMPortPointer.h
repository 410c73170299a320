// What a port points to.
#pragma once

#include "VYRPlatformTypes.h"

class VYRPLATFORM_API VYRIPLMPortPointer : public VYRBaseUnknown {
    VYRDeclareInterface(VYRIPLMPortPointer)

public:
    virtual HRESULT GetPointedObject(VYRILinkableObject_var& pointed) = 0;
};
