// The client core's initialisation of a dictionary's modeler.
#pragma once

#include "VYRTypes.h"

class VYRPLATFORM_API VYRPLMClientCore {
public:
    // Instantiates the creator registered under "<dictionary>_INIT", asks the object for
    // VYRIPLMClientCoreModelerInitialisation and calls Initialise.
    static HRESULT InitialiseDictionary(const char* dictionaryName);
};
