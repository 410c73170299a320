// The factory of volatile knowledge parameters: each one it makes is the caller's alone.
#pragma once

#include "VYRICkeParmFactory.h"
#include "VYRMemObject.h"

class VYRMemParmFactory : public VYRMemObject, public VYRICkeParmFactory {
public:
    VYRMemObjectForward()

    VYRMemParmFactory();

    VYRICkeParm_var CreateString(const VYRUnicodeString& name, const VYRUnicodeString& value) override;
    VYRICkeParm_var CreateLength(const VYRUnicodeString& name, double value) override;
    VYRICkeParm_var CreateInteger(const VYRUnicodeString& name, int value) override;

    VYRICkeParmFactory* AsInterface() { return this; }

protected:
    void* NativeInterface(const IID& iid) override;
};
