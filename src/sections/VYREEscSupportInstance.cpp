#include "VYREEscSupportInstance.h"

#include "VYREnsAdoption.h"
#include "VYRIEscSupportReference.h"
#include "VYRIPLMNavInstance.h"

VYREnsImplementExtension(VYREEscSupportInstance, VYRIEscSupportInstance, "PCCMemRZMInstance", VYREnsTypes({}))

// Answers the navigation's own status; the handle stays empty when the reference that came back
// is no support reference.
HRESULT VYREEscSupportInstance::GetSupportReference(VYRIEscSupportReference_var& reference)
{
    if (!!reference) return E_INVALIDARG;

    VYRIPLMNavInstance_var navigation(this);
    if (!navigation) return E_FAIL;

    VYRBaseUnknown_var instantiated;
    HRESULT hr = navigation->GetReference(VYREnsAdopt(instantiated));
    if (SUCCEEDED(hr) && !!instantiated) reference = instantiated;
    return hr;
}
