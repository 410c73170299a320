// The parameter dictionary.
#pragma once

#include "VYRPlatformTypes.h"

class VYRPLATFORM_API VYRParmDictionary {
public:
    // The factory of volatile (unstored) knowledge parameters.
    static VYRICkeParmFactory_var GetVolatileFactory();
};
