// The PLO factory (component "VYRPrdLOFactory").
#pragma once

#include "VYRPlatformTypes.h"

class VYRPLATFORM_API VYRIPLOInfoFactory : public VYRBaseUnknown {
    VYRDeclareInterface(VYRIPLOInfoFactory)

public:
    virtual HRESULT CreatePLOInfo(VYRIPLOInfo*& info) = 0;
};
