// Default implementation of the modeler initialisation: does nothing.
#pragma once

#include "VYRIPLMClientCoreModelerInitialisation.h"

class VYRPLATFORM_API VYRPLMClientCoreModelerInitialisationAdaptor : public VYRIPLMClientCoreModelerInitialisation {
public:
    VYRPLMClientCoreModelerInitialisationAdaptor();
    ~VYRPLMClientCoreModelerInitialisationAdaptor() override;
    void Initialise() override;
};
