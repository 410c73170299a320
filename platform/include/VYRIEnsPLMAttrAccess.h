// Attributes of a PLM object, read and written as knowledge parameters. A read gives a copy holding the current value (or no value); an attribute the object does not carry cannot be read (negative status, no parameter).
#pragma once

#include "VYRPlatformTypes.h"

class VYRPLATFORM_API VYRIEnsPLMAttrAccess : public VYRBaseUnknown {
    VYRDeclareInterface(VYRIEnsPLMAttrAccess)

public:
    virtual HRESULT GetAttributeValue(const VYRUnicodeString& name, VYRICkeParm_var& parameter) = 0;
    virtual HRESULT SetAttributeValue(const VYRUnicodeString& name, const VYRICkeParm_var& parameter) = 0;
};
