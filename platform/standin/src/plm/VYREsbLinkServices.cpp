/*
 * Finds the object through which an element can be linked, and the port that publishes an element.
 * Results go out as raw pointers carrying a reference that the caller must release, and an output
 * pointer must be null on entry.
 */
#include "VYREsbLinkServices.h"

#include "VYRFaultGate.h"
#include "VYRILinkableObject.h"
#include "VYRIPrdObject.h"
#include "VYRMemIdentity.h"
#include "VYRMemPLO.h"
#include "VYRMemPort.h"
#include "VYRMemProduct.h"
#include "VYRMemReference.h"
#include "VYRMemRepInstance.h"
#include "VYRSessionData.h"

// In the context of a reference with a representation, the element is linked through a PLO of its
// first representation instance; without one, the element is its own linkable object.
HRESULT VYREsbLinkServices::ExtractLinkableObject(VYRILinkableObject*& linkable, VYRIPrdObject* context,
                                                  VYRILinkableObject* element)
{
    VYR_GATE("VYREsbLinkServices::ExtractLinkableObject");
    // A pointer already held here would be overwritten and its reference lost, so it is refused.
    if (linkable) return E_INVALIDARG;
    if (!context || !element) return E_INVALIDARG;
    VYRMemReference* reference = VYRMemProduct::ReferenceOf(context);
    if (!reference) return E_INVALIDARG;
    VYRMemRepInstance* repInstance = reference->FirstRepInstance();
    if (!repInstance) {
        linkable = element;
        // The element is handed back as it is, but with a reference of its own, so the caller
        // releases it just as it would a PLO.
        linkable->AddRef();
        return VYR_GATE_ANSWER(S_OK);
    }
    VYRMemRef<VYRMemPLO> plo =
        VYRMemPLO::Make(VYRBaseUnknown_var(element), VYRBaseUnknown_var(static_cast<VYRMemObject*>(repInstance)));
    if (!plo) return E_OUTOFMEMORY;
    linkable = plo->AsLinkable();
    // The local plo gives up its reference on return; this one keeps the PLO alive for the caller.
    linkable->AddRef();
    return VYR_GATE_ANSWER(S_OK);
}

// Asking about a PLO asks about its target.
HRESULT VYREsbLinkServices::IsGivenObjectPublished(const VYRBaseUnknown_var& object, VYRBaseUnknown** port)
{
    VYR_GATE("VYREsbLinkServices::IsGivenObjectPublished");
    if (!object) return E_INVALIDARG;
    // The port is optional: with a null argument the result code alone tells whether the object is
    // published.
    if (port && *port) return E_INVALIDARG;
    VYRSessionData* session = VYRSessionData::Current();
    if (!session) return E_FAIL;
    VYRMemPLO* plo = VYRMemIdentity::As<VYRMemPLO>(object.Ptr());
    // Interface pointers to one object can differ in address, so the search goes by identity and
    // not by the pointer given.
    const void* element = VYRMemIdentity::Of(plo ? plo->Target() : object.Ptr());
    VYRMemPort* publisher = session->FirstPublisher(element);
    if (!publisher) return E_FAIL;
    if (port) {
        *port = static_cast<VYRMemObject*>(publisher);
        (*port)->AddRef();
    }
    return VYR_GATE_ANSWER(S_OK);
}
