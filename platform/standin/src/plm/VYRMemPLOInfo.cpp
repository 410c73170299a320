/*
 * Collects the parts of a PLO through its setters and then builds it. The setters may be called in
 * any order, but target and context must both be set before BuildLinkableObject. Each build makes
 * a new PLO, so later setter calls leave earlier results as they were.
 */
#include "VYRMemPLOInfo.h"

#include "VYRFaultGate.h"
#include "VYRMemPLO.h"

VYRMemPLOInfo::VYRMemPLOInfo() : VYRMemObject("PLMPLOInfo"), _Mode(0) {}

VYRMemRef<VYRMemPLOInfo> VYRMemPLOInfo::Make() { return VYRMemRef<VYRMemPLOInfo>::Adopt(new VYRMemPLOInfo()); }

void* VYRMemPLOInfo::NativeInterface(const IID& iid)
{
    if (iid == IID_VYRIPLOInfo) return static_cast<VYRIPLOInfo*>(this);
    return nullptr;
}

HRESULT VYRMemPLOInfo::SetMode(int mode)
{
    VYR_GATE_ACTION("VYRIPLOInfo::SetMode");
    VYR_JOURNAL("VYRIPLOInfo::SetMode " + std::to_string(mode));
    _Mode = mode;
    return VYR_GATE_ANSWER(S_OK);
}

HRESULT VYRMemPLOInfo::SetTarget(const VYRBaseUnknown_var& target)
{
    VYR_GATE_ACTION("VYRIPLOInfo::SetTarget");
    // A refused null leaves the target set earlier in place.
    if (!target) return E_INVALIDARG;
    _Target = target;
    return VYR_GATE_ANSWER(S_OK);
}

HRESULT VYRMemPLOInfo::SetContext(const VYRILinkableObject_var& context)
{
    VYR_GATE_ACTION("VYRIPLOInfo::SetContext");
    if (!context) return E_INVALIDARG;
    _Context = context;
    return VYR_GATE_ANSWER(S_OK);
}

// A PLO needs both its target and its context.
HRESULT VYRMemPLOInfo::BuildLinkableObject(VYRBaseUnknown*& result)
{
    VYR_GATE("VYRIPLOInfo::BuildLinkableObject");
    // The result pointer must be null on entry, so that no reference held in it is lost.
    if (result) return E_INVALIDARG;
    if (!_Target || !_Context) return E_FAIL;
    VYRMemRef<VYRMemPLO> plo = VYRMemPLO::Make(_Target, _Context);
    if (!plo) return E_OUTOFMEMORY;
    result = static_cast<VYRMemObject*>(plo.Get());
    // The local handle gives up its reference on return; this one keeps the PLO alive for the
    // caller.
    result->AddRef();
    return VYR_GATE_ANSWER(S_OK);
}
