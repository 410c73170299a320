// A knowledge parameter: a name and a value of one kind, or none. It is also the named value that
// VYRIPsiPLMPropertiesForApplication::SetValue sets on an object.
#pragma once

#include <string>

#include "VYRICkeParm.h"
#include "VYRIValue.h"
#include "VYRMemObject.h"
#include "VYRMemRef.h"
#include "VYRMemValueData.h"

class VYRMemParm : public VYRMemObject, public VYRICkeParm, public VYRIValue {
public:
    VYRMemObjectForward()

    VYRMemParm(const std::string& name, const VYRMemValueData& value);

    // A new parameter holding a copy of the value; empty when the allocation failed.
    static VYRMemRef<VYRMemParm> Make(const std::string& name, const VYRMemValueData& value);

    VYRICkeInst_var GetValue() override;
    HRESULT ValuateFromString(const VYRUnicodeString& text) override;
    HRESULT ValuateFromInteger(int value) override;
    HRESULT ValuateFromReal(double value) override;
    VYRCke::Boolean HasValue() override;
    VYRUnicodeString GetName() override;

    VYRUnicodeString GetValueName() override;
    VYRUnicodeString GetValueText() override;

    const std::string& Name() const { return _Name; }
    const VYRMemValueData& Value() const { return _Value; }
    VYRICkeParm* AsInterface() { return this; }

protected:
    void* NativeInterface(const IID& iid) override;

private:
    std::string _Name;
    VYRMemValueData _Value;
};
