#include "VYREEscSupportOccurrence.h"

#include "VYREnsQuery.h"
#include "VYRIEscSupportInstance.h"
#include "VYRIEscSupportReference.h"
#include "VYRIPLMNavOccurrence.h"

VYREnsImplementExtension(VYREEscSupportOccurrence, VYRIEscSupportOccurrence, "RZMOccurrence", VYREnsTypes({}), CreateBOAVYRIEscSupportOccurrenceVYREEscSupportOccurrence)

VYREEscSupportOccurrence::VYREEscSupportOccurrence() {}

VYREEscSupportOccurrence::~VYREEscSupportOccurrence() {}

// Answers the navigation's own status; the handle stays empty when the reference that came back
// is no support reference.
HRESULT VYREEscSupportOccurrence::GetSupportReference(VYRIEscSupportReference_var& reference)
{
    if (!!reference) return E_INVALIDARG;

    VYRIPLMNavOccurrence_var navigation(this);
    if (!navigation) return E_FAIL;

    VYRBaseUnknown* rawReference = nullptr;
    HRESULT hr = navigation->GetReference(rawReference);
    VYRBaseUnknown_var found = VYREnsQuery::Adopted<VYRBaseUnknown_var>(rawReference);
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

    VYRBaseUnknown* rawInstance = nullptr;
    HRESULT hr = navigation->GetInstance(rawInstance);
    VYRBaseUnknown_var found = VYREnsQuery::Adopted<VYRBaseUnknown_var>(rawInstance);
    if (SUCCEEDED(hr) && !!found) instance = found;
    return hr;
}
