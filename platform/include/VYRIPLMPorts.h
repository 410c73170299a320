// The ports of a reference, listed in creation order; names are unique per reference.
#pragma once

#include "VYRPlatformTypes.h"

class VYRPLATFORM_API VYRIPLMPorts : public VYRBaseUnknown {
    VYRDeclareInterface(VYRIPLMPorts)

public:
    virtual HRESULT ListPorts(VYRIPLMObjectIterator*& iterator) = 0;
    virtual HRESULT GetPortByName(const VYRUnicodeString& name, VYRBaseUnknown_var& port) = 0;
    virtual HRESULT CreatePort(const VYRIType_var& type, const VYRUnicodeString& name, const VYRBaseUnknown* attributes,
                               const VYRILinkableObject_var& pointed, VYRBaseUnknown_var& port,
                               const VYRBaseUnknown* context) = 0;
    virtual HRESULT RemovePortByName(const VYRUnicodeString& name) = 0;
};
