// A named value that can be set on an object as the attribute of that name.
#pragma once

#include "VYRPlatformTypes.h"

class VYRPLATFORM_API VYRIValue : public VYRBaseUnknown {
    VYRDeclareInterface(VYRIValue)

public:
    virtual VYRUnicodeString GetValueName() = 0;
    virtual VYRUnicodeString GetValueText() = 0;
};
