/*
 * Presents one placed reference as a product object, a navigation instance and an entity. Both
 * reference getters start from _Reference and answer E_FAIL when it is empty. One queries for the
 * interface the caller names, the other hands out the identity pointer.
 */
#include "VYRMemInstance.h"

#include "VYRFaultGate.h"

VYRMemInstance::VYRMemInstance(VYRMemReference* reference, VYRMemReference* parent, const std::string& name)
    : VYRMemObject("PCCMemRZMInstance"), _Reference(reference), _Parent(parent), _Name(name)
{
}

void* VYRMemInstance::NativeInterface(const IID& iid)
{
    if (iid == IID_VYRIPrdObject) return static_cast<VYRIPrdObject*>(this);
    if (iid == IID_VYRIPLMNavInstance) return static_cast<VYRIPLMNavInstance*>(this);
    if (iid == IID_VYRIEnsPLMEntity) return static_cast<VYRIEnsPLMEntity*>(this);
    return nullptr;
}

bool VYRMemInstance::IsReference()
{
    VYR_GATE_VALUE("VYRIPrdObject::IsReference", false);
    return false;
}

// The instantiated reference, as a query for iid answers it.
HRESULT VYRMemInstance::GetReferenceObject(VYRBaseUnknown*& reference, const IID& iid)
{
    VYR_GATE("VYRIPrdObject::GetReferenceObject");
    // The caller must pass in a null pointer; a set one is refused rather than overwritten, which
    // would lose the reference it holds.
    if (reference) return E_INVALIDARG;
    if (!_Reference) return E_FAIL;
    void* answer = nullptr;
    // A successful query already counts the reference for the caller, so no AddRef follows here as
    // it does in GetReference.
    HRESULT status = _Reference->Identity()->QueryInterface(iid, &answer);
    // The address is passed on unadjusted, so the caller must treat it as the interface named by
    // iid.
    reference = SUCCEEDED(status) ? static_cast<VYRBaseUnknown*>(answer) : nullptr;
    return VYR_GATE_ANSWER(status);
}

HRESULT VYRMemInstance::GetReference(VYRBaseUnknown*& reference)
{
    VYR_GATE("VYRIPLMNavInstance::GetReference");
    if (reference) return E_INVALIDARG;
    if (!_Reference) return E_FAIL;
    reference = _Reference->Identity();
    reference->AddRef();
    return VYR_GATE_ANSWER(S_OK);
}

bool VYRMemInstance::IsSupport()
{
    VYR_GATE_VALUE("VYRIEnsPLMEntity::IsSupport", false);
    return false;
}

bool VYRMemInstance::IsEquipment()
{
    VYR_GATE_VALUE("VYRIEnsPLMEntity::IsEquipment", false);
    return false;
}

bool VYRMemInstance::IsOtherEnsType()
{
    VYR_GATE_VALUE("VYRIEnsPLMEntity::IsOtherEnsType", false);
    return false;
}

bool VYRMemInstance::IsProfiledSection()
{
    VYR_GATE_VALUE("VYRIEnsPLMEntity::IsProfiledSection", false);
    return false;
}
