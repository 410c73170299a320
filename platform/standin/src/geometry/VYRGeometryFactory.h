// Makes the geometry of the in-memory platform: parts with their reference planes, and the hand-over
// of every newly built geometric object to a handle.
#pragma once

#include "VYRBaseUnknown_var.h"

class VYRMemObject;

class VYRGeometryFactory {
public:
    // A new part with its three reference planes (XY, YZ, ZX), kept alive by the current session.
    // Null when there is no session or an allocation fails.
    static VYRBaseUnknown_var CreatePart(const char* name);

    // The handle that takes over a newly built object (null when its allocation failed); once the
    // handle goes, nothing else keeps the object alive.
    static VYRBaseUnknown_var Own(VYRMemObject* fresh);
};
