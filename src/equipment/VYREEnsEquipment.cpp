/*
 * Reads and writes an equipment's subtype on the object it extends: both calls first fetch that
 * object's attribute access, then pass it to the shared subtype code and return its status.
 */
#include "VYREEnsEquipment.h"

#include "VYREnsAdoption.h"
#include "VYREnsSubType.h"
#include "VYRIEnsPLMAttrAccess.h"
#include "VYRWMMPExtension.h"

VYREnsImplementExtension(VYREEnsEquipment, VYRIEnsEquipment, "PCCMemPLMEnsRefEquipment",
                         VYREnsTypes({"PCCMemSharedEquipmentPart", "PCCMemRZMReference"}))

VYRIEnsPLMAttrAccess_var VYREEnsEquipment::AttributesOfExtendedObject()
{
    VYRBaseUnknown_var self(this);
    VYRWMMPExtension extension(self);

    VYRBaseUnknown_var extended;
    HRESULT hr = extension.GetExtendedObject(VYREnsAdopt(extended));
    // Success may still come without an object, so the pointer is tested too.
    if (FAILED(hr) || !extended) return nullptr;

    return VYRIEnsPLMAttrAccess_var(extended);
}

HRESULT VYREEnsEquipment::GetSubType(VYRUnicodeString& subType)
{
    VYRIEnsPLMAttrAccess_var attributes = AttributesOfExtendedObject();
    if (!attributes) return E_FAIL;
    return VYREnsSubType::Read(attributes, subType);
}

HRESULT VYREEnsEquipment::SetSubType(const VYRUnicodeString& subType)
{
    VYRIEnsPLMAttrAccess_var attributes = AttributesOfExtendedObject();
    // Write uses the handle unchecked, so a null one must stop here.
    if (!attributes) return E_FAIL;
    return VYREnsSubType::Write(attributes, subType);
}
