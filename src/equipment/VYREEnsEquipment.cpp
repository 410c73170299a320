#include "VYREEnsEquipment.h"

#include "VYRICkeInst.h"
#include "VYRICkeParm.h"
#include "VYRIEnsPLMAttrAccess.h"
#include "VYRWMMPExtension.h"
#include "VYREnsNames.h"

VYREnsImplementExtension(VYREEnsEquipment, VYRIEnsEquipment, "PCCMemPLMEnsRefEquipment", VYREnsTypes({"PCCMemSharedEquipmentPart", "PCCMemRZMReference"}), CreateBOAVYRIEnsEquipmentVYREEnsEquipment)

VYREEnsEquipment::VYREEnsEquipment() {}

VYREEnsEquipment::~VYREEnsEquipment() {}

VYRIEnsPLMAttrAccess_var VYREEnsEquipment::AttributesOfExtendedObject()
{
    VYRBaseUnknown_var self(this);
    VYRWMMPExtension extension(self);

    VYRBaseUnknown* raw = nullptr;
    HRESULT hr = extension.GetExtendedObject(raw);
    VYRBaseUnknown_var extended(raw);
    if (raw) raw->Release();
    if (FAILED(hr) || !extended) return nullptr;

    return VYRIEnsPLMAttrAccess_var(extended);
}

// The read's status is the answer even when it failed: a parameter handed back with a value is
// still copied out. Without a parameter or a value the caller's string keeps what it held.
HRESULT VYREEnsEquipment::GetSubType(VYRUnicodeString& subType)
{
    VYRIEnsPLMAttrAccess_var attributes = AttributesOfExtendedObject();
    if (!attributes) return E_FAIL;

    VYRICkeParm_var parameter;
    HRESULT hr = attributes->GetAttributeValue(VYREnsNames::AttributePLMSubType, parameter);
    if (!parameter) return hr;

    VYRICkeInst_var value = parameter->GetValue();
    if (!value) return hr;

    subType = value->AsString();
    return hr;
}

// The attribute is read first so that the write goes through a parameter of the attribute's own
// kind. A read that hands back no parameter, or a parameter that does not take the new text, ends
// the operation as a failure: nothing is written and the caller is not told the subtype changed.
HRESULT VYREEnsEquipment::SetSubType(const VYRUnicodeString& subType)
{
    VYRIEnsPLMAttrAccess_var attributes = AttributesOfExtendedObject();
    if (!attributes) return E_FAIL;

    VYRICkeParm_var parameter;
    HRESULT hr = attributes->GetAttributeValue(VYREnsNames::AttributePLMSubType, parameter);
    if (FAILED(hr)) return hr;
    if (!parameter) return E_FAIL;

    hr = parameter->ValuateFromString(subType);
    if (FAILED(hr)) return hr;

    return attributes->SetAttributeValue(VYREnsNames::AttributePLMSubType, parameter);
}
