// A knowledge type of the type tree.
#pragma once

#include "VYRPlatformTypes.h"

class VYRPLATFORM_API VYRIType : public VYRBaseUnknown {
    VYRDeclareInterface(VYRIType)

public:
    virtual VYRUnicodeString GetName() = 0;
    virtual VYRCke::Boolean IsKindOf(const VYRIType_var& type) = 0;
};
