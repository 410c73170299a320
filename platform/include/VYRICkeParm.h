// A knowledge parameter: a name and a value, possibly none.
#pragma once

#include "VYRPlatformTypes.h"

class VYRPLATFORM_API VYRICkeParm : public VYRBaseUnknown {
    VYRDeclareInterface(VYRICkeParm)

public:
    virtual VYRICkeInst_var GetValue() = 0;
    virtual HRESULT ValuateFromString(const VYRUnicodeString& text) = 0;
    virtual HRESULT ValuateFromInteger(int value) = 0;
    virtual HRESULT ValuateFromReal(double value) = 0;
    virtual VYRCke::Boolean HasValue() = 0;
    virtual VYRUnicodeString GetName() = 0;
};
