// Makes the geometry of the in-memory platform: parts with their reference planes and the features
// that the builders and the shape-design factory add to them.
#pragma once

#include "VYRBaseUnknown_var.h"

class VYRGeometryFactory {
public:
    // A new part with its three reference planes (XY, YZ, ZX), kept alive by the current session.
    // Null when there is no session or an allocation fails.
    static VYRBaseUnknown_var CreatePart(const char* name);
};
