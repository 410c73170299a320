// The building of a section's reference axis: a short point-direction line through a point and
// parallel to a plane, made in the part that holds the point.
#pragma once

#include <vector>

#include "VYRPlatformTypes.h"

class VYREnsReferenceAxis {
public:
    using Features = std::vector<VYRBaseUnknown_var>;

    // Builds the line inside the platform's error scope; a platform error raised on the way passes
    // to the caller unchanged. When built is given, every feature made on the way (directions, a
    // projection, lines) is added to it, in the order made, as soon as it exists.
    static HRESULT Create(VYRBaseUnknown* point, VYRBaseUnknown* plane, VYRIGSMLinePtDir** line,
                          Features* built = nullptr);
};
