#include "VYREnsServices.h"

#include "VYREnsPortLinks.h"
#include "VYREnsReferenceAxis.h"

// Builds, in the part that holds the point, a short point-direction line through the point and
// parallel to the plane. A platform error raised on the way passes to the caller unchanged.
HRESULT VYREnsServices::CreateTheReferenceAxis(VYRBaseUnknown* point, VYRBaseUnknown* plane, VYRIGSMLinePtDir** line)
{
    return VYREnsReferenceAxis::Create(point, plane, line);
}

// Asks the port's update actor to refresh it; answers the update's status.
HRESULT VYREnsServices::UpdatePort(VYRBaseUnknown_var& port) { return VYREnsPortLinks::UpdatePort(port); }
