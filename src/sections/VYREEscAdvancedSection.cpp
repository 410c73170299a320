#include "VYREEscAdvancedSection.h"

#include "VYRCkeTypeProtectedServices.h"
#include "VYREnsPortLinks.h"
#include "VYREsbLinkServices.h"
#include "VYREscSectionPort.h"
#include "VYRIEscSupportReference.h"
#include "VYRILinkableObject.h"
#include "VYRIPLMPort.h"
#include "VYRIPLMPorts.h"
#include "VYRIPrdObject.h"
#include "VYRIType.h"

VYREnsImplementExtension(VYREEscAdvancedSection, VYRIEscAdvancedSection, "PCCMemRZMPort", VYREnsTypes({}))

// State 1 when the section has a base plane, 0 when it has none (it has an entry line instead),
// 2 when the base plane cannot be looked for.
HRESULT VYREEscAdvancedSection::HasBasePlane(int& state)
{
    VYRBaseUnknown_var basePlane;
    HRESULT hr = GetBasePlane(basePlane);
    if (FAILED(hr))
        state = 2;
    else
        state = !basePlane ? 0 : 1;
    return hr;
}

HRESULT VYREEscAdvancedSection::Reserved() { return E_NOTIMPL; }

HRESULT VYREEscAdvancedSection::GetSupportReference(VYRIEscSupportReference_var& reference)
{
    return VYREscSectionPort::GetSupportReference(this, reference);
}

// The section number is the one character behind the entry-point text of this port's name, so
// only sections 1 to 9 are addressed through their number.
HRESULT VYREEscAdvancedSection::GetSectionNumber(int& number)
{
    VYRIPLMPort_var port(this);
    if (!port) {
        number = -1;
        return E_INVALIDARG;
    }

    VYRUnicodeString name;
    port->GetName(name);
    return VYREnsPublicationScheme::EntryPointNumber(name, number);
}

HRESULT VYREEscAdvancedSection::GetEntryPoint(VYRBaseUnknown_var& element)
{
    HRESULT hr = GetNumberedElement(VYREnsPublication::EntryPoint, element);
    if (hr != S_FALSE) return hr;
    return E_FAIL;
}

// Re-points the section port itself: the port keeps its name and so its number.
HRESULT VYREEscAdvancedSection::SetEntryPoint(const VYRBaseUnknown_var& element)
{
    if (!element) return E_INVALIDARG;

    VYRILinkableObject_var linkable(element);
    VYRIPLMPort_var port(this);
    if (!linkable || !port) return E_FAIL;

    if (FAILED(port->SetPointedObject(linkable))) return E_FAIL;
    return S_OK;
}

HRESULT VYREEscAdvancedSection::GetEntryPlane(VYRBaseUnknown_var& element)
{
    HRESULT hr = GetNumberedElement(VYREnsPublication::EntryPlane, element);
    if (hr != S_FALSE) return hr;
    return E_FAIL;
}

HRESULT VYREEscAdvancedSection::SetEntryPlane(const VYRBaseUnknown_var& element)
{
    return SetNumberedElement(VYREnsPublication::EntryPlane, element);
}

// The support's one output plane, shared by all its sections.
HRESULT VYREEscAdvancedSection::GetOutputPlane(VYRBaseUnknown_var& element)
{
    HRESULT hr = FindPublishedElement(VYREnsPublicationScheme::OutputPlaneName, element);
    if (SUCCEEDED(hr) && !!element) return S_OK;

    element = nullptr;
    return E_FAIL;
}

// A support has one output plane: once published, it is kept. The plane is published only when
// the look-up has established that there is none, and publishing never re-points an output-plane
// port that points to an element: a look-up that could not read the support's ports, or whose
// listing ended early, says nothing about it, and re-pointing would replace the support's output
// plane while reporting success.
HRESULT VYREEscAdvancedSection::SetOutputPlane(const VYRBaseUnknown_var& element)
{
    if (!element) return E_INVALIDARG;

    VYRBaseUnknown_var existing;
    if (FAILED(FindPublishedElement(VYREnsPublicationScheme::OutputPlaneName, existing))) return E_FAIL;
    if (!!existing) return S_FALSE;

    HRESULT hr = PublishElement(VYREnsPublicationScheme::OutputPlaneName, element, true);
    if (FAILED(hr)) return E_FAIL;
    return hr;
}

HRESULT VYREEscAdvancedSection::GetEntryLine(VYRBaseUnknown_var& element)
{
    HRESULT hr = GetNumberedElement(VYREnsPublication::EntryLine, element);
    if (hr != S_FALSE) return hr;
    return E_FAIL;
}

HRESULT VYREEscAdvancedSection::SetEntryLine(const VYRBaseUnknown_var& element)
{
    return SetNumberedElement(VYREnsPublication::EntryLine, element);
}

// A section has a base plane or an entry line: no base plane is S_FALSE, not a failure.
HRESULT VYREEscAdvancedSection::GetBasePlane(VYRBaseUnknown_var& element)
{
    return GetNumberedElement(VYREnsPublication::BasePlane, element);
}

HRESULT VYREEscAdvancedSection::SetBasePlane(const VYRBaseUnknown_var& element)
{
    return SetNumberedElement(VYREnsPublication::BasePlane, element);
}

// S_OK with the element, S_FALSE with an empty handle when nothing is published under the name,
// E_FAIL with an empty handle when this port has no section number or the search failed (a
// handle that was not empty on entry included).
HRESULT VYREEscAdvancedSection::GetNumberedElement(VYREnsPublication publication, VYRBaseUnknown_var& element)
{
    int number = -1;
    GetSectionNumber(number);
    if (number < 1) {
        element = nullptr;
        return E_FAIL;
    }

    HRESULT hr = FindPublishedElement(VYREnsPublicationScheme::Name(publication, number), element);
    if (FAILED(hr)) {
        element = nullptr;
        return E_FAIL;
    }
    return !element ? S_FALSE : S_OK;
}

HRESULT VYREEscAdvancedSection::SetNumberedElement(VYREnsPublication publication, const VYRBaseUnknown_var& element)
{
    if (!element) return E_INVALIDARG;

    int number = -1;
    GetSectionNumber(number);
    if (number < 1) return E_FAIL;

    if (FAILED(PublishElement(VYREnsPublicationScheme::Name(publication, number), element))) return E_FAIL;
    return S_OK;
}

// The port named exactly `name` on the owning reference, when it points to an element. S_OK with an
// empty handle when there is none: port names are unique on a reference, so the look-up finds the
// one port of that name or none, and a port that points to nothing publishes nothing. A look-up
// that fails is never taken for "nothing published": only a listing without the name is.
HRESULT VYREEscAdvancedSection::FindPublishedElement(VYRUnicodeString name, VYRBaseUnknown_var& element)
{
    if (!!element) return E_INVALIDARG;

    // The handle stays empty on every failure below: it is set only on the way out with S_OK.
    VYRIPLMPort_var port(this);
    if (!port) return E_FAIL;

    VYRBaseUnknown_var owner;
    if (FAILED(port->GetOwner(owner)) || !owner) return E_FAIL;

    VYRIPLMPorts_var ports(owner);
    if (!ports) return E_FAIL;

    VYRIPLMPort_var published;
    if (FAILED(VYREnsPublicationScheme::FindPort(ports, name, published))) return E_FAIL;
    if (!published) return S_OK;

    VYRILinkableObject_var pointed;
    published->GetPointedObject(pointed);
    if (!pointed) return S_OK;

    VYRILinkableObject_var geometry;
    if (FAILED(VYREnsPortLinks::ElementBehind(pointed, geometry)) || !geometry) return E_FAIL;

    element = geometry;
    return S_OK;
}

// Re-points the port named `name` on the owning reference, or creates it pointing at a PLO of the
// element. An element that is published already is refused. With keepPointingPort, a port of that
// name that already points to an element is kept as it is, and S_FALSE tells so.
HRESULT VYREEscAdvancedSection::PublishElement(VYRUnicodeString name, const VYRBaseUnknown_var& element,
                                               bool keepPointingPort)
{
    if (!element) return E_INVALIDARG;

    VYRIPLMPort_var port(this);
    VYRILinkableObject_var linkable(element);
    if (!port || !linkable) return E_FAIL;

    if (SUCCEEDED(VYREsbLinkServices::IsGivenObjectPublished(element))) return E_FAIL;

    VYRBaseUnknown_var owner;
    if (FAILED(port->GetOwner(owner)) || !owner) return E_FAIL;

    VYRIPLMPorts_var ports(owner);
    if (!ports) return E_FAIL;

    // Only the port of exactly this name publishes this element: a name that merely contains it
    // belongs to another section. A look-up that finds nothing leads to a creation, which the
    // platform refuses for a name that a port carries already.
    VYRIPLMPort_var existing = VYREnsPublicationScheme::PortNamed(ports, name);
    if (!!existing) {
        if (keepPointingPort) {
            VYRILinkableObject_var pointed;
            if (FAILED(existing->GetPointedObject(pointed))) return E_FAIL;
            if (!!pointed) return S_FALSE;
        }
        // A re-pointing that fails is a failed publication: the port is left as the platform left it.
        if (FAILED(existing->SetPointedObject(linkable))) return E_FAIL;
    }

    VYRIType_var type;
    if (FAILED(
            VYRCkeTypeProtectedServices::RetrieveKnowledgeType(VYREnsPublicationScheme::PublicationPortType, type)) ||
        !type)
        return E_FAIL;

    VYRIPrdObject_var product(owner);
    if (!product) return E_FAIL;

    VYRILinkableObject_var plo;
    HRESULT hr = VYREnsPortLinks::CreatePLO(product.Ptr(), linkable.Ptr(), plo);
    if (FAILED(hr) || !plo) return E_FAIL;

    if (!!existing) return S_OK;

    // A creation that answers success without the port has published nothing.
    VYRBaseUnknown_var created;
    if (FAILED(VYREnsPortLinks::CreatePort(ports, type, name, plo, created)) || !created) return E_FAIL;
    return S_OK;
}
