// A product linkable object (PLO): links a target element in the context of a representation
// instance. Ports point to PLOs; its mediator leads back to the target.
#pragma once

#include "VYRBaseUnknown_var.h"
#include "VYRILinkableObject.h"
#include "VYRIPrdLinkableObjectMediator.h"
#include "VYRMemObject.h"
#include "VYRMemRef.h"

class VYRMemPLO : public VYRMemObject, public VYRILinkableObject, public VYRIPrdLinkableObjectMediator {
public:
    VYRMemObjectForward()

    VYRMemPLO(const VYRBaseUnknown_var& target, const VYRBaseUnknown_var& context);
    static VYRMemRef<VYRMemPLO> Make(const VYRBaseUnknown_var& target, const VYRBaseUnknown_var& context);

    HRESULT GetGeometry(VYRILinkableObject_var& geometry) override;

    VYRBaseUnknown* Target() const { return _Target.Ptr(); }
    VYRBaseUnknown* Context() const { return _Context.Ptr(); }
    VYRILinkableObject* AsLinkable() { return this; }

protected:
    void* NativeInterface(const IID& iid) override;

private:
    VYRBaseUnknown_var _Target;
    VYRBaseUnknown_var _Context;
};
