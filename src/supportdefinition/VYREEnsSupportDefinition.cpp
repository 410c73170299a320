#include "VYREEnsSupportDefinition.h"

#include "VYREnsNames.h"
#include "VYREnsHeap.h"
#include "VYREnsQuery.h"
#include "VYREnsSubType.h"
#include "VYREnsSupportDefinition.h"
#include "VYREnsSupportSection.h"
#include "VYRICkeInst.h"
#include "VYRICkeParm.h"
#include "VYRIEnsPLMAttrAccess.h"
#include "VYRIPrdObject.h"

VYREnsImplementExtension(VYREEnsSupportDefinition, VYRIEnsSupportDefinition, "PCCMemRZMReference",
                         VYREnsTypes({"PCCMemRZMInstance", "RZMOccurrence"}))

namespace {

const char* const VYRStandardSection = "Standard";
const char* const VYRRetainerSection = "Retainer";

typedef HRESULT (VYREnsSupportSection::*VYRSectionGetter)(VYRBaseUnknown*&);

// The getter's element in a handle; answers the getter's status.
HRESULT VYRTakeElement(VYREnsSupportSection& section, VYRSectionGetter getter, VYRBaseUnknown_var& element)
{
    return (section.*getter)(VYREnsAdopt(element));
}

// Gives the caller a reference of its own on the handle's object (nothing for a null handle).
void VYRHandOut(const VYRBaseUnknown_var& element, VYRBaseUnknown*& out)
{
    out = element.Ptr();
    if (out) out->AddRef();
}

}  // namespace

// The platform has bound this object before its body runs, so querying itself reaches the bound
// reference, instance or occurrence.
VYREEnsSupportDefinition::VYREEnsSupportDefinition()
{
    VYRBaseUnknown_var reference;
    HRESULT status = FindReference(reference);
    if (FAILED(status) || !reference) return;

    VYREnsQuery::Identity(reference, _Reference);
    if (!_Reference) return;

    _Worker.reset(VYREnsHeap::Make<VYREnsSupportDefinition>(_Reference.Ptr()));
}

VYREEnsSupportDefinition::~VYREEnsSupportDefinition()
{
    _Worker.reset();
    _Reference = nullptr;
}

HRESULT VYREEnsSupportDefinition::FindReference(VYRBaseUnknown_var& reference)
{
    VYRIPrdObject_var product(static_cast<VYRBaseUnknown*>(this));
    if (!product) return E_FAIL;

    if (product->IsReference()) return VYREnsQuery::Identity(product, reference);

    return product->GetReferenceObject(VYREnsAdopt(reference), CLSID_VYRBaseUnknown);
}

HRESULT VYREEnsSupportDefinition::GetSectionType(VYRUnicodeString& type, int section)
{
    if (section < 1) return E_INVALIDARG;
    type = "";

    VYRBaseUnknown_var point, plane, line, basePlane;
    HRESULT status =
        GetSectionElements(section, VYREnsAdopt(point), VYREnsAdopt(plane), VYREnsAdopt(line), VYREnsAdopt(basePlane));
    if (FAILED(status)) return status;

    if (!!line)
        type = VYRStandardSection;
    else if (!!basePlane)
        type = VYRRetainerSection;
    return status;
}

unsigned char VYREEnsSupportDefinition::IsSupportAlreadyDefined()
{
    return _Worker ? _Worker->IsSupportAlreadyDefined() : 0;
}

HRESULT VYREEnsSupportDefinition::SetOutputPlane(VYRILinkableObject* outputPlane)
{
    return _Worker ? _Worker->SetOutputPlane(outputPlane) : E_FAIL;
}

int VYREEnsSupportDefinition::GetNumberOfSections() { return _Worker ? _Worker->GetNumberOfSections() : -1; }

VYRListValVYRBaseUnknown_var* VYREEnsSupportDefinition::GetInputPoints()
{
    return _Worker ? _Worker->GetInputPoints() : nullptr;
}

VYRListValVYRBaseUnknown_var* VYREEnsSupportDefinition::GetInputPlanes()
{
    return _Worker ? _Worker->GetInputPlanes() : nullptr;
}

VYRListValVYRBaseUnknown_var* VYREEnsSupportDefinition::GetInputLines()
{
    return _Worker ? _Worker->GetInputLines() : nullptr;
}

VYRListValVYRBaseUnknown_var* VYREEnsSupportDefinition::GetBasePlanes()
{
    return _Worker ? _Worker->GetBasePlanes() : nullptr;
}

VYRILinkableObject* VYREEnsSupportDefinition::GetOutputPlane() { return _Worker ? _Worker->GetOutputPlane() : nullptr; }

HRESULT VYREEnsSupportDefinition::AddSection(VYRILinkableObject* entryPoint, VYRILinkableObject* entryPlane,
                                             VYRILinkableObject* entryLine, VYRILinkableObject* basePlane)
{
    return _Worker ? _Worker->AddSection(entryPoint, entryPlane, entryLine, basePlane) : E_FAIL;
}

// A standard section answers its entry point, entry plane and entry line; a retainer section its
// base plane with whatever of the point and the plane was found before the first missing element.
// Every failure is E_FAIL, with every out pointer null. Out pointers must come empty: one already
// set is the caller's reference, which this operation must neither overwrite nor release, so such
// a call answers E_FAIL and leaves all four as they came. The
// elements stay in handles until the answer is known, so a raised platform error hands out none.
HRESULT VYREEnsSupportDefinition::GetSectionElements(int section, VYRBaseUnknown*& entryPoint,
                                                     VYRBaseUnknown*& entryPlane, VYRBaseUnknown*& entryLine,
                                                     VYRBaseUnknown*& basePlane)
{
    if (entryPoint || entryPlane || entryLine || basePlane) return E_FAIL;

    HRESULT status = E_FAIL;
    std::unique_ptr<VYREnsSupportSection> copy;
    if (_Worker) status = _Worker->GetSection(section, VYREnsAdopt(copy));

    VYRBaseUnknown_var point, plane, line, base;
    if (SUCCEEDED(status) && copy) {
        status = VYRTakeElement(*copy, &VYREnsSupportSection::GetInputPoint, point);
        if (SUCCEEDED(status)) status = VYRTakeElement(*copy, &VYREnsSupportSection::GetInputPlane, plane);
        if (SUCCEEDED(status)) status = VYRTakeElement(*copy, &VYREnsSupportSection::GetInputLine, line);
        if (FAILED(status)) status = VYRTakeElement(*copy, &VYREnsSupportSection::GetBasePlane, base);
    }

    if (!!line == !!base) status = E_FAIL;
    if (FAILED(status)) return status;

    VYRHandOut(point, entryPoint);
    VYRHandOut(plane, entryPlane);
    VYRHandOut(line, entryLine);
    VYRHandOut(base, basePlane);
    return status;
}

// The line is set on a copy that is discarded: the definition in memory does not change. With
// publish 1 the line is published on the support's reference, and a failed publication is
// answered; otherwise the answer is that of finding the section.
HRESULT VYREEnsSupportDefinition::SetInputLine(int section, VYRBaseUnknown* line, unsigned char publish)
{
    if (!_Worker) return E_FAIL;

    std::unique_ptr<VYREnsSupportSection> copy;
    HRESULT status = _Worker->GetSection(section, VYREnsAdopt(copy));
    if (!copy) return status;

    VYRIPrdObject_var support(_Reference);
    HRESULT published = copy->SetInputLine(line, support, section, publish);
    if (publish == 1 && FAILED(published)) return published;
    return status;
}

HRESULT VYREEnsSupportDefinition::IsAValidSupport() { return _Worker ? _Worker->IsAValidSupport() : E_FAIL; }

// The subtype lives on the support's reference: without one, or on a reference without attribute
// access, the subtype is neither read nor written and the look-up's status is the answer.
HRESULT VYREEnsSupportDefinition::ReferenceAttributes(VYRIEnsPLMAttrAccess_var& attributes)
{
    VYRBaseUnknown_var reference;
    HRESULT status = FindReference(reference);
    if (SUCCEEDED(status) && !!reference) attributes = reference;
    return status;
}

HRESULT VYREEnsSupportDefinition::GetSubType(VYRUnicodeString& subType)
{
    VYRIEnsPLMAttrAccess_var attributes;
    HRESULT status = ReferenceAttributes(attributes);
    if (!attributes) return status;
    return VYREnsSubType::Read(attributes, subType);
}

HRESULT VYREEnsSupportDefinition::SetSubType(const VYRUnicodeString& subType)
{
    VYRIEnsPLMAttrAccess_var attributes;
    HRESULT status = ReferenceAttributes(attributes);
    if (!attributes) return status;
    return VYREnsSubType::Write(attributes, subType);
}
