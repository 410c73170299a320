#include "VYREscSectionPort.h"

#include "VYRIEscSupportReference.h"
#include "VYRIPLMPort.h"

HRESULT VYREscSectionPort::GetSupportReference(VYRBaseUnknown* sectionPort, VYRIEscSupportReference_var& reference)
{
    if (!!reference) return E_INVALIDARG;

    // The handle is empty on entry and stays so until it receives the reference.
    VYRIPLMPort_var port(sectionPort);
    if (!port) return E_FAIL;

    VYRBaseUnknown_var owner;
    if (FAILED(port->GetOwner(owner)) || !owner) return E_FAIL;

    reference = owner;
    return !reference ? E_FAIL : S_OK;
}
