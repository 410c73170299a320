// The type of a PLM extension.
#pragma once

#include "VYRPlatformTypes.h"

class VYRPLATFORM_API VYRIAdpExtType : public VYRBaseUnknown {
    VYRDeclareInterface(VYRIAdpExtType)

public:
    virtual VYRUnicodeString GetName() = 0;
};
