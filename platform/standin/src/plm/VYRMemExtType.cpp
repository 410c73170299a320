/*
 * Answers a query for VYRIAdpExtType with itself and hands out the stored name behind the fault
 * gate.
 */
#include "VYRMemExtType.h"

#include "VYRFaultGate.h"

VYRMemExtType::VYRMemExtType(const std::string& name, VYRMemType* knowledgeType)
    : VYRMemObject("PLMExtensionType"), _Name(name), _KnowledgeType(knowledgeType)
{
}

void* VYRMemExtType::NativeInterface(const IID& iid)
{
    // The cast must come before the conversion to void*, because each base has its own address
    // inside the object.
    if (iid == IID_VYRIAdpExtType) return static_cast<VYRIAdpExtType*>(this);
    return nullptr;
}

VYRUnicodeString VYRMemExtType::GetName()
{
    VYR_GATE_VALUE("VYRIAdpExtType::GetName", VYRUnicodeString());
    return VYRUnicodeString(_Name);
}
