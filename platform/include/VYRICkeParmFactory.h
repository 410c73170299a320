// Makes knowledge parameters.
#pragma once

#include "VYRPlatformTypes.h"

// Makes parameters of three kinds, each from a name and a starting value, and answers with a
// handle rather than a status.
class VYRPLATFORM_API VYRICkeParmFactory : public VYRBaseUnknown {
    VYRDeclareInterface(VYRICkeParmFactory)

public:
    virtual VYRICkeParm_var CreateString(const VYRUnicodeString& name, const VYRUnicodeString& value) = 0;
    virtual VYRICkeParm_var CreateLength(const VYRUnicodeString& name, double value) = 0;
    virtual VYRICkeParm_var CreateInteger(const VYRUnicodeString& name, int value) = 0;
};
