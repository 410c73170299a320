#include "VYREnsSupportSection.h"

#include "VYREnsPortLinks.h"
#include "VYREnsPublicationScheme.h"
#include "VYREnsQuery.h"
#include "VYREsbLinkServices.h"
#include "VYRILinkableObject.h"
#include "VYRIPLMPorts.h"
#include "VYRIPrdObject.h"
#include "VYRIType.h"

namespace {

// Puts the identity of element into the field, which must be null; answers the query's status.
HRESULT VYRTakeElement(VYRBaseUnknown* element, VYRBaseUnknown*& field)
{
    return element->QueryInterface(CLSID_VYRBaseUnknown, reinterpret_cast<void**>(&field));
}

void VYRReleaseField(VYRBaseUnknown*& field)
{
    if (!field) return;
    field->Release();
    field = nullptr;
}

void VYRReleaseField(VYRIPrdObject*& field)
{
    if (!field) return;
    field->Release();
    field = nullptr;
}

void VYRShareField(VYRBaseUnknown* source, VYRBaseUnknown*& field)
{
    field = source;
    if (field) field->AddRef();
}

// Hands out the element with a reference of the caller's own; a missing element leaves the out
// pointer as the caller set it.
HRESULT VYRGiveElement(VYRBaseUnknown* field, VYRBaseUnknown*& out)
{
    if (!field) return E_FAIL;
    return field->QueryInterface(CLSID_VYRBaseUnknown, reinterpret_cast<void**>(&out));
}

// Replaces the element held by the field; a null element leaves the field as it was.
HRESULT VYRReplaceElement(VYRBaseUnknown* element, VYRBaseUnknown*& field)
{
    if (!element) return E_INVALIDARG;
    VYRReleaseField(field);
    return VYRTakeElement(element, field);
}

}  // namespace

// The queries may raise the platform error; delegating makes the object complete first, so that
// its destructor gives back what was taken before.
VYREnsSupportSection::VYREnsSupportSection(VYRBaseUnknown* entryPoint, VYRBaseUnknown* entryPlane,
                                           VYRBaseUnknown* entryLine, VYRBaseUnknown* basePlane, VYRIPrdObject* support)
    : VYREnsSupportSection(static_cast<VYRIPrdObject*>(nullptr))
{
    if (entryPoint) VYRTakeElement(entryPoint, _EntryPoint);
    if (entryPlane) VYRTakeElement(entryPlane, _EntryPlane);
    if (entryLine) VYRTakeElement(entryLine, _EntryLine);
    if (basePlane) VYRTakeElement(basePlane, _BasePlane);
    if (support) support->QueryInterface(IID_VYRIPrdObject, reinterpret_cast<void**>(&_Support));
}

VYREnsSupportSection::VYREnsSupportSection(VYRIPrdObject* support)
    : _EntryPoint(nullptr), _EntryPlane(nullptr), _EntryLine(nullptr), _BasePlane(nullptr), _Support(nullptr)
{
    if (support) support->QueryInterface(IID_VYRIPrdObject, reinterpret_cast<void**>(&_Support));
}

// A copy carries the four elements only: it cannot publish on the support it came from.
VYREnsSupportSection::VYREnsSupportSection(VYREnsSupportSection& other)
    : VYREnsSupportSection(static_cast<VYRIPrdObject*>(nullptr))
{
    VYRShareField(other._EntryPoint, _EntryPoint);
    VYRShareField(other._EntryPlane, _EntryPlane);
    VYRShareField(other._EntryLine, _EntryLine);
    VYRShareField(other._BasePlane, _BasePlane);
}

VYREnsSupportSection::~VYREnsSupportSection()
{
    VYRReleaseField(_EntryPoint);
    VYRReleaseField(_EntryPlane);
    VYRReleaseField(_EntryLine);
    VYRReleaseField(_BasePlane);
    VYRReleaseField(_Support);
}

// Takes the other's elements; the support object stays this section's own.
VYREnsSupportSection& VYREnsSupportSection::operator=(VYREnsSupportSection& other)
{
    if (&other == this) return *this;
    VYRReleaseField(_EntryPoint);
    VYRReleaseField(_EntryPlane);
    VYRReleaseField(_EntryLine);
    VYRReleaseField(_BasePlane);
    VYRShareField(other._EntryPoint, _EntryPoint);
    VYRShareField(other._EntryPlane, _EntryPlane);
    VYRShareField(other._EntryLine, _EntryLine);
    VYRShareField(other._BasePlane, _BasePlane);
    return *this;
}

HRESULT VYREnsSupportSection::GetInputPoint(VYRBaseUnknown*& entryPoint)
{
    return VYRGiveElement(_EntryPoint, entryPoint);
}

HRESULT VYREnsSupportSection::GetInputPlane(VYRBaseUnknown*& entryPlane)
{
    return VYRGiveElement(_EntryPlane, entryPlane);
}

HRESULT VYREnsSupportSection::GetInputLine(VYRBaseUnknown*& entryLine) { return VYRGiveElement(_EntryLine, entryLine); }

HRESULT VYREnsSupportSection::GetBasePlane(VYRBaseUnknown*& basePlane) { return VYRGiveElement(_BasePlane, basePlane); }

HRESULT VYREnsSupportSection::SetInputPoint(VYRBaseUnknown* entryPoint)
{
    return VYRReplaceElement(entryPoint, _EntryPoint);
}

HRESULT VYREnsSupportSection::SetInputPlane(VYRBaseUnknown* entryPlane)
{
    return VYRReplaceElement(entryPlane, _EntryPlane);
}

HRESULT VYREnsSupportSection::SetBasePlane(VYRBaseUnknown* basePlane)
{
    return VYRReplaceElement(basePlane, _BasePlane);
}

// The line is set whatever follows; publishing it needs a linkable line and a support, and a line
// that cannot be linked costs the section its support object.
HRESULT VYREnsSupportSection::SetInputLine(VYRBaseUnknown* entryLine, VYRIPrdObject* support, int number,
                                           unsigned char publish)
{
    HRESULT status = VYRReplaceElement(entryLine, _EntryLine);
    if (FAILED(status)) return status;
    if (!_EntryLine || publish != 1) return status;

    VYRILinkableObject_var linkableLine;
    status = VYREnsQuery::Into(_EntryLine, linkableLine);
    VYRReleaseField(_Support);
    if (FAILED(status)) return status;

    if (support) support->QueryInterface(IID_VYRIPrdObject, reinterpret_cast<void**>(&_Support));

    return PublishLine(linkableLine, VYREnsPublicationScheme::Name(VYREnsPublication::EntryLine, number));
}

HRESULT VYREnsSupportSection::PublishLine(VYRILinkableObject* line, VYRUnicodeString name)
{
    if (!_Support || !line || name.IsEmpty()) return E_FAIL;

    VYRIPrdObject_var product;
    HRESULT status = VYREnsQuery::Into(_Support, product);
    VYRILinkableObject_var linkable;
    if (SUCCEEDED(status)) {
        status = VYREsbLinkServices::ExtractLinkableObject(VYREnsAdopt(linkable), product, line);
    }
    product = nullptr;
    if (FAILED(status)) return status;
    if (!linkable) return status;  // nothing to point at: nothing is published

    VYRIPLMPorts_var ports(static_cast<VYRBaseUnknown*>(_Support));
    if (!ports) return status;

    // The entry line of a section goes without a port update. A creation that answers success
    // without the port has published nothing.
    VYRBaseUnknown_var port;
    status = VYREnsPortLinks::CreatePublicationPort(ports, name, linkable, port);
    if (SUCCEEDED(status) && !port) return E_FAIL;
    return status;
}
