// Leads from an occurrence of a support to the support reference and the instance.
#pragma once

#include "VYRPlatformTypes.h"

class VYRPLATFORM_API VYRIEscSupportOccurrence : public VYRBaseUnknown {
    VYRDeclareInterface(VYRIEscSupportOccurrence)

public:
    virtual HRESULT GetSupportReference(VYRIEscSupportReference_var& reference) = 0;
    virtual HRESULT GetSupportInstance(VYRIEscSupportInstance_var& instance) = 0;
};
