/*
 * Presents a path of instances as one occurrence and answers from the end of that path. Innermost
 * picks the last instance, from which GetInstance and both reference getters work. An empty path
 * is allowed at construction and shows up later as E_FAIL. The kind questions do not look at the
 * path and answer false.
 */
#include "VYRMemOccurrence.h"

#include <utility>

#include "VYRFaultGate.h"

VYRMemOccurrence::VYRMemOccurrence(std::vector<VYRMemRef<VYRMemInstance>> path)
    : VYRMemObject("RZMOccurrence"), _Path(std::move(path))
{
}

// The navigation interface here is the occurrence one; VYRIPLMNavInstance is answered only by the
// instance that GetInstance returns.
void* VYRMemOccurrence::NativeInterface(const IID& iid)
{
    if (iid == IID_VYRIPrdObject) return static_cast<VYRIPrdObject*>(this);
    if (iid == IID_VYRIPLMNavOccurrence) return static_cast<VYRIPLMNavOccurrence*>(this);
    if (iid == IID_VYRIEnsPLMEntity) return static_cast<VYRIEnsPLMEntity*>(this);
    return nullptr;
}

bool VYRMemOccurrence::IsReference()
{
    VYR_GATE_VALUE("VYRIPrdObject::IsReference", false);
    return false;
}

HRESULT VYRMemOccurrence::GetReferenceObject(VYRBaseUnknown*& reference, const IID& iid)
{
    VYR_GATE("VYRIPrdObject::GetReferenceObject");
    if (reference) return E_INVALIDARG;
    VYRMemInstance* instance = Innermost();
    // Two things can be absent: the path may be empty, or its last instance may have no reference.
    if (!instance || !instance->Reference()) return E_FAIL;
    void* answer = nullptr;
    // The query counts the reference it gives out, so the caller owns the result without a further
    // AddRef.
    HRESULT status = instance->Reference()->Identity()->QueryInterface(iid, &answer);
    reference = SUCCEEDED(status) ? static_cast<VYRBaseUnknown*>(answer) : nullptr;
    return VYR_GATE_ANSWER(status);
}

HRESULT VYRMemOccurrence::GetInstance(VYRBaseUnknown*& instance)
{
    VYR_GATE("VYRIPLMNavOccurrence::GetInstance");
    if (instance) return E_INVALIDARG;
    VYRMemInstance* innermost = Innermost();
    if (!innermost) return E_FAIL;
    // The cast names VYRMemObject because the instance reaches VYRBaseUnknown through several
    // bases and a direct conversion would be ambiguous.
    instance = static_cast<VYRMemObject*>(innermost);
    instance->AddRef();
    return VYR_GATE_ANSWER(S_OK);
}

HRESULT VYRMemOccurrence::GetReference(VYRBaseUnknown*& reference)
{
    VYR_GATE("VYRIPLMNavOccurrence::GetReference");
    if (reference) return E_INVALIDARG;
    VYRMemInstance* innermost = Innermost();
    if (!innermost || !innermost->Reference()) return E_FAIL;
    // For a path of A, B, C this is the reference of C; A and B play no part.
    reference = innermost->Reference()->Identity();
    reference->AddRef();
    return VYR_GATE_ANSWER(S_OK);
}

bool VYRMemOccurrence::IsSupport()
{
    VYR_GATE_VALUE("VYRIEnsPLMEntity::IsSupport", false);
    return false;
}

bool VYRMemOccurrence::IsEquipment()
{
    VYR_GATE_VALUE("VYRIEnsPLMEntity::IsEquipment", false);
    return false;
}

bool VYRMemOccurrence::IsOtherEnsType()
{
    VYR_GATE_VALUE("VYRIEnsPLMEntity::IsOtherEnsType", false);
    return false;
}

bool VYRMemOccurrence::IsProfiledSection()
{
    VYR_GATE_VALUE("VYRIEnsPLMEntity::IsProfiledSection", false);
    return false;
}
