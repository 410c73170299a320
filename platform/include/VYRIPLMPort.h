// A port (publication) of a reference.
#pragma once

#include "VYRPlatformTypes.h"

// Ties a name and an owner to one pointed object, which can be replaced. That object is read
// directly or through the port's pointer, whose interface has the same getter.
class VYRPLATFORM_API VYRIPLMPort : public VYRBaseUnknown {
    VYRDeclareInterface(VYRIPLMPort)

public:
    virtual HRESULT GetName(VYRUnicodeString& name) = 0;
    virtual HRESULT GetPointedObject(VYRILinkableObject_var& pointed) = 0;
    virtual HRESULT SetPointedObject(const VYRILinkableObject_var& pointed) = 0;
    virtual HRESULT GetPointer(VYRIPLMPortPointer_var& pointer) = 0;
    virtual HRESULT GetOwner(VYRBaseUnknown_var& owner) = 0;
};
