#include "VYREnsServices.h"

#include "VYRIAssemblyUpdateActor.h"
#include "VYRIPLMPort.h"

HRESULT VYREnsServices::CreateTheReferenceAxis(VYRBaseUnknown* /*point*/, VYRBaseUnknown* /*plane*/,
                                               VYRIGSMLinePtDir** /*line*/)
{
    return E_NOTIMPL;
}

// Asks the port's update actor to refresh it; answers the update's status.
HRESULT VYREnsServices::UpdatePort(VYRBaseUnknown_var& port)
{
    VYRIPLMPort_var plmPort(port);
    if (!plmPort) return E_INVALIDARG;

    VYRIAssemblyUpdateActor* rawActor = nullptr;
    HRESULT status = plmPort->QueryInterface(IID_VYRIAssemblyUpdateActor, reinterpret_cast<void**>(&rawActor));
    VYRIAssemblyUpdateActor_var actor(rawActor);
    if (rawActor) rawActor->Release();  // the handle keeps its own reference
    if (FAILED(status) || !actor) return status;

    VYRBaseUnknown* result = nullptr;
    status = actor->Update(result);
    VYRBaseUnknown_var resultHolder(result);  // released with the handle, never looked at
    if (result) result->Release();
    return status;
}
