/*
 * Serves its own copy of a parameter's value as text, integer or real, each read passing the fault
 * gate before the stored value converts itself.
 */
#include "VYRMemInst.h"

#include "VYRFaultGate.h"

VYRMemInst::VYRMemInst(const VYRMemValueData& value) : VYRMemObject("PLMKnowledgeValue"), _Value(value) {}

VYRMemRef<VYRMemInst> VYRMemInst::Make(const VYRMemValueData& value)
{
    // Adopt takes over the reference the new object starts with, so nothing is added that would
    // later have to be released.
    return VYRMemRef<VYRMemInst>::Adopt(new VYRMemInst(value));
}

void* VYRMemInst::NativeInterface(const IID& iid)
{
    if (iid == IID_VYRICkeInst) return static_cast<VYRICkeInst*>(this);
    return nullptr;
}

VYRUnicodeString VYRMemInst::AsString()
{
    VYR_GATE_VALUE("VYRICkeInst::AsString", VYRUnicodeString());
    return VYRUnicodeString(_Value.AsString());
}

// A failed read answers -1, a number no caller reads as a valid setting.
int VYRMemInst::AsInteger()
{
    VYR_GATE_VALUE("VYRICkeInst::AsInteger", -1);
    return _Value.AsInteger();
}

double VYRMemInst::AsReal()
{
    VYR_GATE_VALUE("VYRICkeInst::AsReal", 0.0);
    return _Value.AsReal();
}
