// Sets application properties of a PLM object.
#pragma once

#include "VYRPlatformTypes.h"

class VYRPLATFORM_API VYRIPsiPLMPropertiesForApplication : public VYRBaseUnknown {
    VYRDeclareInterface(VYRIPsiPLMPropertiesForApplication)

public:
    virtual HRESULT SetValue(VYRIValue* value) = 0;
};
