// Counts and finds the sections of a support reference.
#pragma once

#include "VYRPlatformTypes.h"

class VYRPLATFORM_API VYRIEscSupportReference : public VYRBaseUnknown {
    VYRDeclareInterface(VYRIEscSupportReference)

public:
    virtual HRESULT GetSection(int number, const GUID& kind, VYRBaseUnknown_var& section) = 0;
    virtual HRESULT Reserved() = 0;
    virtual int GetNumberOfSections(const GUID& kind) = 0;
};
