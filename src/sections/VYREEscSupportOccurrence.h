// Implementation of VYRIEscSupportOccurrence as an extension of RZMOccurrence.
#pragma once

#include "VYRIEscSupportOccurrence.h"
#include "VYREnsImplementation.h"

// Takes one navigation step per call, to the occurrence's reference or instance; a handle that
// comes filled is refused with E_INVALIDARG.
class VYREEscSupportOccurrence : public VYRIEscSupportOccurrence {
    VYREnsDeclareImplementation(VYREEscSupportOccurrence)

public:
    HRESULT GetSupportReference(VYRIEscSupportReference_var& reference) override;
    HRESULT GetSupportInstance(VYRIEscSupportInstance_var& instance) override;
};
