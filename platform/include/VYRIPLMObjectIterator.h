// Walks a list of objects; answers a negative status once they are exhausted.
#pragma once

#include "VYRPlatformTypes.h"

class VYRPLATFORM_API VYRIPLMObjectIterator : public VYRBaseUnknown {
    VYRDeclareInterface(VYRIPLMObjectIterator)

public:
    virtual HRESULT Next(VYRBaseUnknown_var& object) = 0;
    virtual HRESULT NextObject(VYRBaseUnknown*& object) = 0;
};
