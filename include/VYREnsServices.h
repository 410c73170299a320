// Geometric services of the module: the reference axis of a section and the update of a new port.
#pragma once

#include "VYREnsExport.h"
#include "VYRPlatformTypes.h"

class VYRENS_API VYREnsServices {
public:
    // Builds, in the part that holds the point, a short point-direction line through the point,
    // parallel to the plane (one reference for the caller in *line).
    static HRESULT CreateTheReferenceAxis(VYRBaseUnknown* point, VYRBaseUnknown* plane, VYRIGSMLinePtDir** line);
    // Brings one port up to date through its assembly update actor.
    static HRESULT UpdatePort(VYRBaseUnknown_var& port);
};
