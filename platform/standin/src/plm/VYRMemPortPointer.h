// The pointer of a port: answers what the port points to at the moment it is asked.
#pragma once

#include "VYRIPLMPortPointer.h"
#include "VYRMemObject.h"
#include "VYRMemRef.h"

class VYRMemPort;

class VYRMemPortPointer : public VYRMemObject, public VYRIPLMPortPointer {
public:
    VYRMemObjectForward()

    explicit VYRMemPortPointer(VYRMemPort* port);
    ~VYRMemPortPointer() override;
    static VYRMemRef<VYRMemPortPointer> Make(VYRMemPort* port);

    HRESULT GetPointedObject(VYRILinkableObject_var& pointed) override;

    VYRIPLMPortPointer* AsInterface() { return this; }

protected:
    void* NativeInterface(const IID& iid) override;

private:
    VYRMemPort* _Port;  // one reference of its own
};
