// An object a port can point to.
#pragma once

#include "VYRPlatformTypes.h"

class VYRPLATFORM_API VYRILinkableObject : public VYRBaseUnknown {
    VYRDeclareInterface(VYRILinkableObject)

public:
};
