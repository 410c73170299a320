// The description of a PLO to build: a mode, a target element and a context representation
// instance.
#pragma once

#include "VYRBaseUnknown_var.h"
#include "VYRIPLOInfo.h"
#include "VYRMemObject.h"
#include "VYRMemRef.h"

class VYRMemPLOInfo : public VYRMemObject, public VYRIPLOInfo {
public:
    VYRMemObjectForward()

    VYRMemPLOInfo();
    static VYRMemRef<VYRMemPLOInfo> Make();

    HRESULT SetMode(int mode) override;
    HRESULT SetTarget(const VYRBaseUnknown_var& target) override;
    HRESULT SetContext(const VYRILinkableObject_var& context) override;
    HRESULT BuildLinkableObject(VYRBaseUnknown*& result) override;

    VYRIPLOInfo* AsInterface() { return this; }

protected:
    void* NativeInterface(const IID& iid) override;

private:
    int _Mode;
    VYRBaseUnknown_var _Target;
    VYRBaseUnknown_var _Context;
};
