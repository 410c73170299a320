// Implementation of VYRIEnsEquipment as an extension of PCCMemPLMEnsRefEquipment, PCCMemSharedEquipmentPart, PCCMemRZMReference.
// The subtype lives in the extended object's "V_Ens_SubType" attribute; nothing is cached here.
#pragma once

#include "VYRIEnsEquipment.h"
#include "VYREnsImplementation.h"

class VYREEnsEquipment : public VYRIEnsEquipment {
    VYREnsDeclareImplementation(VYREEnsEquipment)

public:
    HRESULT GetSubType(VYRUnicodeString& subType) override;
    HRESULT SetSubType(const VYRUnicodeString& subType) override;

private:
    // The attribute access of the object this extension is bound to; null when there is no bound
    // object or it offers no attribute access.
    VYRIEnsPLMAttrAccess_var AttributesOfExtendedObject();
};
