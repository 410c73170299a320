// The subtype of an equipment.
#pragma once

#include "VYRPlatformTypes.h"

// Reads and writes one text, the subtype; both calls report through a status, and the read fills
// the caller's string.
class VYRPLATFORM_API VYRIEnsEquipment : public VYRBaseUnknown {
    VYRDeclareInterface(VYRIEnsEquipment)

public:
    virtual HRESULT GetSubType(VYRUnicodeString& subType) = 0;
    virtual HRESULT SetSubType(const VYRUnicodeString& subType) = 0;
};
