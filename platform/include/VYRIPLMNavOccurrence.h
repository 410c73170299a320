// Navigation from an occurrence.
#pragma once

#include "VYRPlatformTypes.h"

// Steps from an occurrence to its instance, or to its reference in a single call.
class VYRPLATFORM_API VYRIPLMNavOccurrence : public VYRBaseUnknown {
    VYRDeclareInterface(VYRIPLMNavOccurrence)

public:
    virtual HRESULT GetInstance(VYRBaseUnknown*& instance) = 0;
    virtual HRESULT GetReference(VYRBaseUnknown*& reference) = 0;
};
