// The description of a PLO to build.
#pragma once

#include "VYRPlatformTypes.h"

// Collects a mode, a target and a context through separate setters; BuildLinkableObject takes none
// of them as arguments, so set them first.
class VYRPLATFORM_API VYRIPLOInfo : public VYRBaseUnknown {
    VYRDeclareInterface(VYRIPLOInfo)

public:
    virtual HRESULT SetMode(int mode) = 0;
    virtual HRESULT SetTarget(const VYRBaseUnknown_var& target) = 0;
    virtual HRESULT SetContext(const VYRILinkableObject_var& context) = 0;
    virtual HRESULT BuildLinkableObject(VYRBaseUnknown*& result) = 0;
};
