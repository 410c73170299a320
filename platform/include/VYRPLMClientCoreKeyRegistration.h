// Registers a client-core key under a dictionary's name; constructing it registers. It has nothing
// to destroy.
#pragma once

#include "VYRString.h"
#include "VYRTypes.h"

class VYRPLATFORM_API VYRPLMClientCoreKeyRegistration {
public:
    VYRPLMClientCoreKeyRegistration(const VYRString& dictionaryName, const VYRString& key);
};
