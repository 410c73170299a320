// What the two kinds of section answer alike, from the section's port.
#pragma once

#include "VYRPlatformTypes.h"

class VYREscSectionPort {
public:
    // The support reference that owns the section port, as its VYRIEscSupportReference. The
    // handle must come empty (E_INVALIDARG, left as it was); E_FAIL when the port, its owner or
    // the owner's support reference behaviour is missing.
    static HRESULT GetSupportReference(VYRBaseUnknown* sectionPort, VYRIEscSupportReference_var& reference);
};
