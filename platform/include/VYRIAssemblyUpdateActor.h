// Brings a port up to date.
#pragma once

#include "VYRPlatformTypes.h"

class VYRPLATFORM_API VYRIAssemblyUpdateActor : public VYRBaseUnknown {
    VYRDeclareInterface(VYRIAssemblyUpdateActor)

public:
    virtual HRESULT Update(VYRBaseUnknown*& result) = 0;
};
