// Implementation of VYRIEscSupportInstance as an extension of PCCMemRZMInstance.
#pragma once

#include "VYRIEscSupportInstance.h"
#include "VYREnsImplementation.h"

class VYREEscSupportInstance : public VYRIEscSupportInstance {
    VYREnsDeclareImplementation(VYREEscSupportInstance)

public:
    HRESULT GetSupportReference(VYRIEscSupportReference_var& reference) override;
};
