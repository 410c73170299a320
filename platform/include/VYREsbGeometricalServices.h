// Services on geometric features.
#pragma once

#include "VYRPlatformTypes.h"

class VYRPLATFORM_API VYREsbGeometricalServices {
public:
    // Deletes the feature from its part: later look-ups of the part do not find it.
    static HRESULT RemoveObject(const VYRISpecObject_var& feature, bool update);
};
