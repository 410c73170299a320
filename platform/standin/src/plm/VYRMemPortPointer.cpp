/*
 * Answers for a port by reading its pointed object anew at each call, and keeps the port alive
 * with a reference taken in the constructor and released in the destructor.
 */
#include "VYRMemPortPointer.h"

#include "VYRFaultGate.h"
#include "VYRMemPort.h"

VYRMemPortPointer::VYRMemPortPointer(VYRMemPort* port) : VYRMemObject("PLMPortPointer"), _Port(port)
{
    if (_Port) _Port->AddRef();
}

VYRMemPortPointer::~VYRMemPortPointer()
{
    if (_Port) _Port->Release();
}

VYRMemRef<VYRMemPortPointer> VYRMemPortPointer::Make(VYRMemPort* port)
{
    return VYRMemRef<VYRMemPortPointer>::Adopt(new VYRMemPortPointer(port));
}

void* VYRMemPortPointer::NativeInterface(const IID& iid)
{
    if (iid == IID_VYRIPLMPortPointer) return static_cast<VYRIPLMPortPointer*>(this);
    return nullptr;
}

HRESULT VYRMemPortPointer::GetPointedObject(VYRILinkableObject_var& pointed)
{
    VYR_GATE("VYRIPLMPortPointer::GetPointedObject");
    pointed = _Port ? _Port->Pointed() : VYRILinkableObject_var();
    // S_FALSE means the call worked but there is nothing pointed to.
    return VYR_GATE_ANSWER(!pointed ? S_FALSE : S_OK);
}
