/*
 * Lists the extensions attached to the object it was built on. An object that is no reference
 * answers E_FAIL and leaves the list as it was; a reference without extensions succeeds and adds
 * nothing.
 */
#include "VYRWMMPExtendable.h"

#include "VYRFaultGate.h"
#include "VYRMemExtension.h"
#include "VYRMemIdentity.h"
#include "VYRMemReference.h"

VYRWMMPExtendable::VYRWMMPExtendable(VYRBaseUnknown* object) : _Object(object) {}

VYRWMMPExtendable::~VYRWMMPExtendable() {}

// Only references carry PLM extensions; they are listed in the order they were attached.
HRESULT VYRWMMPExtendable::ListExtensions(VYRListPtrVYRBaseUnknown& extensions)
{
    VYR_GATE("VYRWMMPExtendable::ListExtensions");
    VYRMemReference* reference = VYRMemIdentity::As<VYRMemReference>(_Object.Ptr());
    if (!reference) return E_FAIL;
    for (const VYRMemRef<VYRMemExtension>& extension : reference->Extensions()) {
        VYRBaseUnknown* listed = static_cast<VYRMemObject*>(extension.Get());
        // This reference goes to the caller along with the listed pointer.
        listed->AddRef();
        extensions.Append(listed);
    }
    return VYR_GATE_ANSWER(S_OK);
}
