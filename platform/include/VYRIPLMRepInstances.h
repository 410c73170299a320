// The representation instances of a reference.
#pragma once

#include "VYRPlatformTypes.h"

// Gives the number of representation instances and, separately, an iterator to walk them, handed
// back as a raw pointer.
class VYRPLATFORM_API VYRIPLMRepInstances : public VYRBaseUnknown {
    VYRDeclareInterface(VYRIPLMRepInstances)

public:
    virtual HRESULT GetNumberOfRepInstances(int& count) = 0;
    virtual HRESULT ListRepInstances(VYRIPLMObjectIterator*& iterator) = 0;
};
