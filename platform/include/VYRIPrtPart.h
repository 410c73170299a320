// A part; its reference planes come at positions 1, 2, 3: XY (normal Z), YZ (normal X), ZX (normal Y).
#pragma once

#include "VYRPlatformTypes.h"

class VYRPLATFORM_API VYRIPrtPart : public VYRBaseUnknown {
    VYRDeclareInterface(VYRIPrtPart)

public:
    virtual VYRListValVYRISpecObject_var ListReferencePlanes() = 0;
};
