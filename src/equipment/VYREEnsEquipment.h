// Implementation of VYRIEnsEquipment as an extension of PCCMemPLMEnsRefEquipment, PCCMemSharedEquipmentPart, PCCMemRZMReference.
#pragma once

#include "VYRIEnsEquipment.h"
#include "VYREnsImplementation.h"

class VYREEnsEquipment : public VYRIEnsEquipment {
    VYREnsDeclareImplementation(VYREEnsEquipment)

public:
    VYREEnsEquipment();
    ~VYREEnsEquipment() override;

    HRESULT GetSubType(VYRUnicodeString& subType) override;
    HRESULT SetSubType(const VYRUnicodeString& subType) override;
};
