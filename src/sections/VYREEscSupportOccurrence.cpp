#include "VYREEscSupportOccurrence.h"

#include "VYREnsAdoption.h"
#include "VYRIEscSupportInstance.h"
#include "VYRIEscSupportReference.h"
#include "VYRIPLMNavOccurrence.h"

VYREnsImplementExtension(VYREEscSupportOccurrence, VYRIEscSupportOccurrence, "RZMOccurrence", VYREnsTypes({}))

// Answers the navigation's own status; the handle stays empty when the reference that came back
// is no support reference.
HRESULT VYREEscSupportOccurrence::GetSupportReference(VYRIEscSupportReference_var& reference)
{
    if (!!reference) return E_INVALIDARG;

    VYRIPLMNavOccurrence_var navigation(this);
    if (!navigation) return E_FAIL;

    VYRBaseUnknown_var found;
    HRESULT hr = navigation->GetReference(VYREnsAdopt(found));
    if (SUCCEEDED(hr) && !!found) reference = found;
    return hr;
}

// Answers the navigation's own status; the handle stays empty when the instance that came back
// is no instance of a support.
HRESULT VYREEscSupportOccurrence::GetSupportInstance(VYRIEscSupportInstance_var& instance)
{
    if (!!instance) return E_INVALIDARG;

    VYRIPLMNavOccurrence_var navigation(this);
    if (!navigation) return E_FAIL;

    VYRBaseUnknown_var found;
    HRESULT hr = navigation->GetInstance(VYREnsAdopt(found));
    if (SUCCEEDED(hr) && !!found) instance = found;
    return hr;
}
