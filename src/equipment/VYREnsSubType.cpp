#include "VYREnsSubType.h"

#include "VYREnsNames.h"
#include "VYRICkeInst.h"
#include "VYRICkeParm.h"
#include "VYRIEnsPLMAttrAccess.h"

HRESULT VYREnsSubType::Read(const VYRIEnsPLMAttrAccess_var& attributes, VYRUnicodeString& subType)
{
    VYRICkeParm_var parameter;
    HRESULT hr = attributes->GetAttributeValue(VYREnsNames::AttributePLMSubType, parameter);
    if (!parameter) return hr;

    // A parameter without a value leaves the subtype unset; one that holds a value yet hands none
    // back was not read, which is no answer of "no subtype".
    VYRICkeInst_var value = parameter->GetValue();
    if (!value && SUCCEEDED(hr) && parameter->HasValue()) return E_FAIL;
    if (!value) return hr;

    subType = value->AsString();
    return hr;
}

HRESULT VYREnsSubType::Write(const VYRIEnsPLMAttrAccess_var& attributes, const VYRUnicodeString& subType)
{
    VYRICkeParm_var parameter;
    HRESULT hr = attributes->GetAttributeValue(VYREnsNames::AttributePLMSubType, parameter);
    if (FAILED(hr)) return hr;
    if (!parameter) return E_FAIL;

    hr = parameter->ValuateFromString(subType);
    if (FAILED(hr)) return hr;

    return attributes->SetAttributeValue(VYREnsNames::AttributePLMSubType, parameter);
}
