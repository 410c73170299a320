// The PLO factory, the platform component "VYRPrdLOFactory": makes PLO descriptions.
#pragma once

#include "VYRIPLOInfoFactory.h"
#include "VYRMemObject.h"

class VYRMemPLOInfoFactory : public VYRMemObject, public VYRIPLOInfoFactory {
public:
    VYRMemObjectForward()

    VYRMemPLOInfoFactory();
    // The component's creator: a new factory with the creator's reference, or null.
    static VYRBaseUnknown* Create();

    HRESULT CreatePLOInfo(VYRIPLOInfo*& info) override;

protected:
    void* NativeInterface(const IID& iid) override;
};
