// Implementation of VYRIEscSupportOccurrence as an extension of RZMOccurrence.
#pragma once

#include "VYRIEscSupportOccurrence.h"
#include "VYREnsImplementation.h"

class VYREEscSupportOccurrence : public VYRIEscSupportOccurrence {
    VYREnsDeclareImplementation(VYREEscSupportOccurrence)

public:
    VYREEscSupportOccurrence() = default;
    ~VYREEscSupportOccurrence() override = default;

    HRESULT GetSupportReference(VYRIEscSupportReference_var& reference) override;
    HRESULT GetSupportInstance(VYRIEscSupportInstance_var& instance) override;
};
