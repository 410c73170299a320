// Leads from an instance of a support to the support reference.
#pragma once

#include "VYRPlatformTypes.h"

class VYRPLATFORM_API VYRIEscSupportInstance : public VYRBaseUnknown {
    VYRDeclareInterface(VYRIEscSupportInstance)

public:
    virtual HRESULT GetSupportReference(VYRIEscSupportReference_var& reference) = 0;
};
