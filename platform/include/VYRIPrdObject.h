// A product object: a reference, an instance or an occurrence.
#pragma once

#include "VYRPlatformTypes.h"

class VYRPLATFORM_API VYRIPrdObject : public VYRBaseUnknown {
    VYRDeclareInterface(VYRIPrdObject)

public:
    virtual bool IsReference() = 0;
    virtual HRESULT GetReferenceObject(VYRBaseUnknown*& reference, const IID& iid) = 0;
};
