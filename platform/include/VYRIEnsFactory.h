// Types a plain reference as an equipment or a support.
#pragma once

#include "VYRPlatformTypes.h"

class VYRPLATFORM_API VYRIEnsFactory : public VYRBaseUnknown {
    VYRDeclareInterface(VYRIEnsFactory)

public:
    virtual HRESULT MakeEquipment(VYRBaseUnknown_var type) = 0;
    virtual HRESULT MakeSupport(VYRBaseUnknown_var type) = 0;
    virtual bool IsAlreadyTyped() = 0;
};
