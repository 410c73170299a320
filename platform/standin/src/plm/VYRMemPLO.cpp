/*
 * Pairs a target with its context and leads back from the pair to the target. Both are fixed at
 * construction, and GetGeometry reads only the target.
 */
#include "VYRMemPLO.h"

#include "VYRFaultGate.h"
#include "VYRMemIdentity.h"

// Handle reduces each pointer to the object's own one, so it does not matter which interface the
// caller held; null stays null.
VYRMemPLO::VYRMemPLO(const VYRBaseUnknown_var& target, const VYRBaseUnknown_var& context)
    : VYRMemObject("PCCMemPLO"), _Target(VYRMemIdentity::Handle(target.Ptr())),
      _Context(VYRMemIdentity::Handle(context.Ptr()))
{
}

VYRMemRef<VYRMemPLO> VYRMemPLO::Make(const VYRBaseUnknown_var& target, const VYRBaseUnknown_var& context)
{
    return VYRMemRef<VYRMemPLO>::Adopt(new VYRMemPLO(target, context));
}

void* VYRMemPLO::NativeInterface(const IID& iid)
{
    if (iid == IID_VYRILinkableObject) return static_cast<VYRILinkableObject*>(this);
    if (iid == IID_VYRIPrdLinkableObjectMediator) return static_cast<VYRIPrdLinkableObjectMediator*>(this);
    return nullptr;
}

// The target as a linkable object; a target that is not linkable has no geometry to give.
HRESULT VYRMemPLO::GetGeometry(VYRILinkableObject_var& geometry)
{
    VYR_GATE("VYRIPrdLinkableObjectMediator::GetGeometry");
    geometry = nullptr;
    // As looks through a bound implementation and makes no query, which would pass the fault gate
    // a second time.
    VYRILinkableObject* target = VYRMemIdentity::As<VYRILinkableObject>(_Target.Ptr());
    if (!target) return E_FAIL;
    geometry = target;
    return VYR_GATE_ANSWER(S_OK);
}
