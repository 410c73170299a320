#include "VYREEscProfiledSection.h"

#include "VYREnsNames.h"
#include "VYREnsPublicationScheme.h"
#include "VYREscSectionPort.h"
#include "VYRICkeInst.h"
#include "VYRICkeParm.h"
#include "VYRIEnsPLMAttrAccess.h"
#include "VYRIEscSupportReference.h"
#include "VYRILinkableObject.h"
#include "VYRIMf3DAxisSystem.h"
#include "VYRIPLMPort.h"
#include "VYREnsPortLinks.h"

VYREnsImplementExtension(VYREEscProfiledSection, VYRIEscProfiledSection, "PCCMemRZMPort", VYREnsTypes({}))

HRESULT VYREEscProfiledSection::GetSectionArrangement(int& value)
{
    return GetWholeNumber(VYREnsNames::AttributePLMSectionArrangement, value);
}

HRESULT VYREEscProfiledSection::SetSectionArrangement(const int& value)
{
    return SetWholeNumber(VYREnsNames::AttributePLMSectionArrangement, value);
}

HRESULT VYREEscProfiledSection::GetSupportReference(VYRIEscSupportReference_var& reference)
{
    return VYREscSectionPort::GetSupportReference(this, reference);
}

// The section number is the one character behind the section text in the port's name, so only
// sections 1 to 9 are read.
HRESULT VYREEscProfiledSection::GetSectionNumber(int& number)
{
    number = -1;

    VYRIPLMPort_var port(this);
    if (!port) return E_FAIL;

    VYRUnicodeString name;
    if (FAILED(port->GetName(name)) || name.GetLengthInChar() == 0) return E_FAIL;
    return VYREnsPublicationScheme::ProfiledSectionNumber(name, number);
}

// The axis system the port points to.
HRESULT VYREEscProfiledSection::GetAxisSystem(VYRBaseUnknown_var& axisSystem)
{
    if (!!axisSystem) return E_INVALIDARG;

    // The handle is empty on entry and stays so until it receives the axis system.
    VYRIPLMPort_var port(this);
    if (!port) return E_FAIL;

    VYRILinkableObject_var pointed;
    if (FAILED(port->GetPointedObject(pointed)) || !pointed) return E_FAIL;

    VYRILinkableObject_var geometry;
    if (FAILED(VYREnsPortLinks::ElementBehind(pointed, geometry)) || !geometry) return E_FAIL;

    VYRIMf3DAxisSystem_var axis(geometry);
    if (!axis) return E_FAIL;

    axisSystem = axis;
    return S_OK;
}

// Points the port at the axis system itself; the port keeps its name and attributes.
HRESULT VYREEscProfiledSection::SetAxisSystem(const VYRBaseUnknown_var& axisSystem)
{
    if (!axisSystem) return E_INVALIDARG;

    VYRIMf3DAxisSystem_var axis(axisSystem);
    if (!axis) return E_INVALIDARG;

    VYRIPLMPort_var port(this);
    if (!port) return E_FAIL;

    VYRILinkableObject_var linkable(axisSystem);
    if (!linkable) return E_INVALIDARG;

    if (FAILED(port->SetPointedObject(linkable))) return E_INVALIDARG;
    return S_OK;
}

HRESULT VYREEscProfiledSection::GetShape(int& value)
{
    return GetWholeNumber(VYREnsNames::AttributePLMProfileShape, value);
}

HRESULT VYREEscProfiledSection::SetShape(const int& value)
{
    return SetWholeNumber(VYREnsNames::AttributePLMProfileShape, value);
}

HRESULT VYREEscProfiledSection::GetHeight(VYRICkeParm_var& parameter)
{
    return GetDimension(VYREnsNames::AttributePLMFirstDimension, parameter);
}

HRESULT VYREEscProfiledSection::SetHeight(const VYRICkeParm_var& parameter)
{
    return SetDimension(VYREnsNames::AttributePLMFirstDimension, parameter);
}

HRESULT VYREEscProfiledSection::GetWidth(VYRICkeParm_var& parameter)
{
    return GetDimension(VYREnsNames::AttributePLMSecondDimension, parameter);
}

HRESULT VYREEscProfiledSection::SetWidth(const VYRICkeParm_var& parameter)
{
    return SetDimension(VYREnsNames::AttributePLMSecondDimension, parameter);
}

HRESULT VYREEscProfiledSection::GetDepth(VYRICkeParm_var& parameter)
{
    return GetDimension(VYREnsNames::AttributePLMSupportDepth, parameter);
}

HRESULT VYREEscProfiledSection::SetDepth(const VYRICkeParm_var& parameter)
{
    return SetDimension(VYREnsNames::AttributePLMSupportDepth, parameter);
}

// 0 or 1 with S_OK. A stored number other than these is reported as 2 with E_FAIL; an attribute
// without a value leaves the caller's number as it was.
HRESULT VYREEscProfiledSection::GetWholeNumber(const VYRUnicodeString& attribute, int& value)
{
    VYRIEnsPLMAttrAccess_var access(this);
    if (!access) return E_FAIL;

    // A read that fails has read nothing, whatever it handed back.
    VYRICkeParm_var parameter;
    if (FAILED(access->GetAttributeValue(attribute, parameter))) return E_FAIL;
    if (!parameter || !parameter->HasValue()) return E_FAIL;

    VYRICkeInst_var stored = parameter->GetValue();
    if (!stored) return E_FAIL;

    int number = stored->AsInteger();
    if (number != 0 && number != 1) {
        value = 2;
        return E_FAIL;
    }
    value = number;
    return S_OK;
}

// Changes the value of the attribute's own parameter and writes it back; only 0 and 1 are taken.
HRESULT VYREEscProfiledSection::SetWholeNumber(const VYRUnicodeString& attribute, int value)
{
    if (value != 0 && value != 1) return E_FAIL;

    VYRIEnsPLMAttrAccess_var access(this);
    if (!access) return E_FAIL;

    // A parameter handed back by a read that failed is not the attribute's own to write back.
    VYRICkeParm_var parameter;
    if (FAILED(access->GetAttributeValue(attribute, parameter)) || !parameter) return E_FAIL;

    // A parameter that refused the number still holds the old value: writing it back would
    // report a change that did not happen.
    if (FAILED(parameter->ValuateFromInteger(value))) return E_FAIL;
    if (FAILED(access->SetAttributeValue(attribute, parameter))) return E_FAIL;
    return S_OK;
}

// The caller receives the attribute's parameter only when the read succeeded and it holds a value;
// otherwise it is let go.
HRESULT VYREEscProfiledSection::GetDimension(const VYRUnicodeString& attribute, VYRICkeParm_var& parameter)
{
    if (!!parameter) return E_INVALIDARG;

    VYRIEnsPLMAttrAccess_var access(this);
    if (!access) return E_FAIL;

    const HRESULT read = access->GetAttributeValue(attribute, parameter);
    if (SUCCEEDED(read) && !!parameter && parameter->HasValue()) return S_OK;

    parameter = nullptr;
    return E_FAIL;
}

// A parameter without a value is refused before the port is looked at.
HRESULT VYREEscProfiledSection::SetDimension(const VYRUnicodeString& attribute, const VYRICkeParm_var& parameter)
{
    if (!parameter) return E_INVALIDARG;
    if (!parameter->HasValue()) return E_INVALIDARG;

    VYRIEnsPLMAttrAccess_var access(this);
    if (!access) return E_FAIL;

    if (FAILED(access->SetAttributeValue(attribute, parameter))) return E_FAIL;
    return S_OK;
}
