// A knowledge value: a copy of a parameter's value taken when it was asked for.
#pragma once

#include "VYRICkeInst.h"
#include "VYRMemObject.h"
#include "VYRMemRef.h"
#include "VYRMemValueData.h"

class VYRMemInst : public VYRMemObject, public VYRICkeInst {
public:
    VYRMemObjectForward()

    explicit VYRMemInst(const VYRMemValueData& value);
    static VYRMemRef<VYRMemInst> Make(const VYRMemValueData& value);

    VYRUnicodeString AsString() override;
    int AsInteger() override;
    double AsReal() override;

    VYRICkeInst* AsInterface() { return this; }

protected:
    void* NativeInterface(const IID& iid) override;

private:
    VYRMemValueData _Value;
};
