// Navigation from an instance.
#pragma once

#include "VYRPlatformTypes.h"

// Steps from an instance to its reference, handed back as a raw pointer.
class VYRPLATFORM_API VYRIPLMNavInstance : public VYRBaseUnknown {
    VYRDeclareInterface(VYRIPLMNavInstance)

public:
    virtual HRESULT GetReference(VYRBaseUnknown*& reference) = 0;
};
