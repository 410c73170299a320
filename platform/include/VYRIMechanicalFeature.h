// A feature held by a part.
#pragma once

#include "VYRPlatformTypes.h"

class VYRPLATFORM_API VYRIMechanicalFeature : public VYRBaseUnknown {
    VYRDeclareInterface(VYRIMechanicalFeature)

public:
    virtual VYRISpecObject_var GetPart() = 0;
};
