/*
 * Keeps one named value and offers it both as a knowledge parameter and as a plain named value.
 * The Valuate methods change _Value in place, and the readers answer from it. GetValue hands out a
 * separate VYRMemInst, so what a caller has read does not follow later changes.
 */
#include "VYRMemParm.h"
#include "VYRConveniences.h"

#include "VYRFaultGate.h"
#include "VYRMemInst.h"

VYRMemParm::VYRMemParm(const std::string& name, const VYRMemValueData& value)
    : VYRMemObject("PLMKnowledgeParameter"), _Name(name), _Value(value)
{
}

VYRMemRef<VYRMemParm> VYRMemParm::Make(const std::string& name, const VYRMemValueData& value)
{
    return VYRMemRef<VYRMemParm>::Adopt(new VYRMemParm(name, value));
}

void* VYRMemParm::NativeInterface(const IID& iid)
{
    if (iid == IID_VYRICkeParm) return static_cast<VYRICkeParm*>(this);
    if (iid == IID_VYRIValue) return static_cast<VYRIValue*>(this);
    return nullptr;
}

VYRICkeInst_var VYRMemParm::GetValue()
{
    VYR_GATE_VALUE("VYRICkeParm::GetValue", VYRICkeInst_var());
    // A parameter without a value gives an empty handle, the same answer as a failed gate or
    // allocation; HasValue helps to tell them apart.
    if (!_Value.HasValue()) return VYRICkeInst_var();
    // If an integer parameter holds 5 and is then set to 7, an instance made before still reads 5
    // and a new one reads 7.
    VYRMemRef<VYRMemInst> inst = VYRMemInst::Make(_Value);
    if (!inst) return VYRICkeInst_var();
    return VYRICkeInst_var(inst->AsInterface());
}

HRESULT VYRMemParm::ValuateFromString(const VYRUnicodeString& text)
{
    VYR_GATE_ACTION("VYRICkeParm::ValuateFromString");
    // The stored value decides whether it accepts the text; its refusal becomes E_INVALIDARG.
    return VYR_GATE_ANSWER(_Value.SetFromString(VYRStr(text)) ? S_OK : E_INVALIDARG);
}

HRESULT VYRMemParm::ValuateFromInteger(int value)
{
    VYR_GATE_ACTION("VYRICkeParm::ValuateFromInteger");
    return VYR_GATE_ANSWER(_Value.SetFromInteger(value) ? S_OK : E_INVALIDARG);
}

HRESULT VYRMemParm::ValuateFromReal(double value)
{
    VYR_GATE_ACTION("VYRICkeParm::ValuateFromReal");
    return VYR_GATE_ANSWER(_Value.SetFromReal(value) ? S_OK : E_INVALIDARG);
}

VYRCke::Boolean VYRMemParm::HasValue()
{
    VYR_GATE_VALUE("VYRICkeParm::HasValue", VYRCke::False);
    return _Value.HasValue() ? VYRCke::True : VYRCke::False;
}

VYRUnicodeString VYRMemParm::GetName()
{
    VYR_GATE_VALUE("VYRICkeParm::GetName", VYRUnicodeString());
    return VYRUnicodeString(_Name);
}

// Gives the same string as GetName, since both interfaces share _Name.
VYRUnicodeString VYRMemParm::GetValueName()
{
    VYR_GATE_VALUE("VYRIValue::GetValueName", VYRUnicodeString());
    return VYRUnicodeString(_Name);
}

VYRUnicodeString VYRMemParm::GetValueText()
{
    VYR_GATE_VALUE("VYRIValue::GetValueText", VYRUnicodeString());
    return VYRUnicodeString(_Value.AsString());
}
