// The data of the current session. The session keeps every object it is given alive until it is
// destroyed, then lets them go in reverse order of keeping.
// (Owned by the PLM data implementation, which adds its indexes and stores here; geometry uses
// only Keep.)
#pragma once

#include <vector>

#include "VYRBaseUnknown.h"
#include "VYRBaseUnknown_var.h"

class VYRSessionData {
public:
    VYRSessionData();
    ~VYRSessionData();

    // Keeps the object alive until the session ends.
    void Keep(VYRBaseUnknown* object);

private:
    std::vector<VYRBaseUnknown_var> _Kept;
};
