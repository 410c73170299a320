// Initialises the modeler of a dictionary.
#pragma once

#include "VYRPlatformTypes.h"

class VYRPLATFORM_API VYRIPLMClientCoreModelerInitialisation : public VYRBaseUnknown {
    VYRDeclareInterface(VYRIPLMClientCoreModelerInitialisation)

public:
    virtual void Initialise() = 0;
};
