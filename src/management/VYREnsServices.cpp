#include "VYREnsServices.h"

#include "VYREnsQuery.h"
#include "VYREnsReferenceAxis.h"
#include "VYRIAssemblyUpdateActor.h"
#include "VYRIPLMPort.h"

// Builds, in the part that holds the point, a short point-direction line through the point and
// parallel to the plane. A platform error raised on the way passes to the caller unchanged.
HRESULT VYREnsServices::CreateTheReferenceAxis(VYRBaseUnknown* point, VYRBaseUnknown* plane, VYRIGSMLinePtDir** line)
{
    return VYREnsReferenceAxis::Create(point, plane, line);
}

// Asks the port's update actor to refresh it; answers the update's status.
HRESULT VYREnsServices::UpdatePort(VYRBaseUnknown_var& port)
{
    VYRIPLMPort_var plmPort(port);
    if (!plmPort) return E_INVALIDARG;

    VYRIAssemblyUpdateActor_var actor;
    HRESULT status = VYREnsQuery::Into(plmPort, actor);
    if (FAILED(status) || !actor) return status;

    VYRBaseUnknown* result = nullptr;
    status = actor->Update(result);
    VYRBaseUnknown_var resultHolder;  // released with the handle, never looked at
    VYREnsQuery::Adopt(result, resultHolder);
    return status;
}
