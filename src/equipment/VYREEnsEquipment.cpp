#include "VYREEnsEquipment.h"

VYREnsImplementExtension(VYREEnsEquipment, VYRIEnsEquipment, "PCCMemPLMEnsRefEquipment", VYREnsTypes({"PCCMemSharedEquipmentPart", "PCCMemRZMReference"}), CreateBOAVYRIEnsEquipmentVYREEnsEquipment)

VYREEnsEquipment::VYREEnsEquipment() {}

VYREEnsEquipment::~VYREEnsEquipment() {}

HRESULT VYREEnsEquipment::GetSubType(VYRUnicodeString& /*subType*/)
{
    return E_NOTIMPL;
}

HRESULT VYREEnsEquipment::SetSubType(const VYRUnicodeString& /*subType*/)
{
    return E_NOTIMPL;
}
