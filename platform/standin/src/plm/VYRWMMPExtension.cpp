/*
 * Answers what an extension object extends and of which type it is. Both methods refuse an out
 * pointer that is already set, and on success hand back a reference the caller must release.
 */
#include "VYRWMMPExtension.h"
#include "VYRConveniences.h"

#include "VYRFaultGate.h"
#include "VYRIAdpExtType.h"
#include "VYRMemExtension.h"
#include "VYRMemIdentity.h"
#include "VYRMemReference.h"

VYRWMMPExtension::VYRWMMPExtension(VYRBaseUnknown* extension) : _Extension(extension) {}

VYRWMMPExtension::~VYRWMMPExtension() {}

// A bound implementation is an extension of the object it is bound to; a PLM extension object, of
// the reference it is attached to.
HRESULT VYRWMMPExtension::GetExtendedObject(VYRBaseUnknown*& object)
{
    VYR_GATE("VYRWMMPExtension::GetExtendedObject");
    if (object) return E_INVALIDARG;
    VYRBaseUnknown* extension = _Extension.Ptr();
    if (!extension) return E_FAIL;
    // Binding is asked about first, so a bound implementation is answered here and never reaches
    // the cast below.
    if (VYRBaseUnknown* bound = VYRBoundObject(extension)) {
        object = bound;
        object->AddRef();
        return VYR_GATE_ANSWER(S_OK);
    }
    VYRMemExtension* attached = dynamic_cast<VYRMemExtension*>(extension);
    if (!attached || !attached->Owner()) return E_FAIL;
    object = attached->Owner()->Identity();
    object->AddRef();
    return VYR_GATE_ANSWER(S_OK);
}

HRESULT VYRWMMPExtension::GetExtensionType(VYRIAdpExtType*& type)
{
    VYR_GATE("VYRWMMPExtension::GetExtensionType");
    if (type) return E_INVALIDARG;
    // Bound implementations get no branch of their own here: only what resolves to a
    // VYRMemExtension with a type has an answer, and the rest is E_FAIL.
    VYRMemExtension* attached = VYRMemIdentity::As<VYRMemExtension>(_Extension.Ptr());
    if (!attached || !attached->Type()) return E_FAIL;
    type = attached->Type()->AsInterface();
    type->AddRef();
    return VYR_GATE_ANSWER(S_OK);
}
