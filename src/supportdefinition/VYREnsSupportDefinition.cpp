#include "VYREnsSupportDefinition.h"

#include <array>
#include <memory>
#include <vector>

#include "VYREnsHeap.h"
#include "VYREnsPortLinks.h"
#include "VYREnsPublicationScheme.h"
#include "VYREnsText.h"
#include "VYREnsQuery.h"
#include "VYREnsScopeGuard.h"
#include "VYREnsSupportSection.h"
#include "VYRILinkableObject.h"
#include "VYRIPLMObjectIterator.h"
#include "VYRIPLMPort.h"
#include "VYRIPLMPortPointer.h"
#include "VYRIPLMPorts.h"
#include "VYRIPrdObject.h"
#include "VYRIType.h"
#include "VYRListPtrVYREnsSupportSection.h"
#include "VYRListValVYRUnicodeString.h"

namespace {

// Fewer ports than this cannot hold a section (entry point, entry plane, line or base plane).
const int VYRMinimumPortsOfASection = 3;

typedef HRESULT (VYREnsSupportSection::*VYRSectionGetter)(VYRBaseUnknown*&);

// The element that the getter hands out, in a handle (null when the section lacks it).
VYRBaseUnknown_var VYRElementOf(VYREnsSupportSection& section, VYRSectionGetter getter)
{
    VYRBaseUnknown_var element;
    (section.*getter)(VYREnsAdopt(element));
    return element;
}

// A new list of the element of every section that has one, or, with keepGaps, of every section
// with a null entry where it has none (so that entry k belongs to section k).
VYRListValVYRBaseUnknown_var* VYRListElements(VYRListPtrVYREnsSupportSection* sections, VYRSectionGetter getter,
                                              bool keepGaps)
{
    if (!sections || sections->Size() == 0) return nullptr;

    std::unique_ptr<VYRListValVYRBaseUnknown_var> elements(VYREnsHeap::New<VYRListValVYRBaseUnknown_var>());
    if (!elements) return nullptr;
    for (int position = 1; position <= sections->Size(); ++position) {
        VYREnsSupportSection* section = (*sections)[position];
        VYRBaseUnknown_var element;
        if (section) element = VYRElementOf(*section, getter);
        if (!!element || keepGaps) elements->Append(element);
    }
    return elements.release();
}

// Gives back the sections and their list.
void VYRDeleteSections(VYRListPtrVYREnsSupportSection*& sections)
{
    if (!sections) return;
    const int size = sections->Size();
    for (int position = 1; position <= size; ++position) VYREnsHeap::Destroy((*sections)[position]);
    VYREnsHeap::Destroy(sections);
    sections = nullptr;
}

// Removes again the ports that a failed AddSection created.
void VYRRemovePorts(const VYRIPLMPorts_var& ports, const VYRListValVYRUnicodeString& names)
{
    for (int position = 1; position <= names.Size(); ++position) ports->RemovePortByName(names[position]);
}

// The element behind a publication port; a port that cannot answer what it points to is asked
// through its pointer.
HRESULT VYRGeometryOf(const VYRIPLMPort_var& plmPort, VYRBaseUnknown_var& geometry)
{
    VYRILinkableObject_var pointed;
    HRESULT status = plmPort->GetPointedObject(pointed);
    if (FAILED(status)) {
        VYRIPLMPortPointer_var pointer;
        status = plmPort->GetPointer(pointer);
        if (SUCCEEDED(status) && !!pointer) status = pointer->GetPointedObject(pointed);
        if (FAILED(status)) return status;
    }

    if (!pointed) return status;
    VYRILinkableObject_var element;
    status = VYREnsPortLinks::ElementBehind(pointed, element);
    if (!!element) geometry = element;
    return status;
}

// The element that a listed port publishes, or null when it has none or the port is null.
VYRBaseUnknown_var VYRPublishedBy(const VYRIPLMPort_var& port)
{
    VYRBaseUnknown_var element;
    if (!!port) VYRGeometryOf(port, element);
    return element;
}

// Reads the support's publications: the names of its ports give the number of sections, and each
// element of section n is the one its port under its own name for n points to. The one walk over
// the ports keeps the port of each publication name, so no name is looked up again.
void VYRLoad(const VYRIPLMPorts_var& supportPorts, VYRListPtrVYREnsSupportSection*& sections, int& sectionCounter,
             VYRBaseUnknown_var& definitionOutputPlane)
{
    if (!supportPorts) return;

    // A listed object that is no port, or a port whose name cannot be read, adds no name. Any name
    // holding the entry-point text counts, wherever the text stands in it.
    struct VYRNumberedPort {
        VYREnsPublication element;
        int number;
        VYRIPLMPort_var port;
    };
    std::vector<VYRNumberedPort> numbered;
    VYRIPLMPort_var outputPlanePort;
    int named = 0;
    int holding = 0;
    const VYRUnicodeString outputPlaneName(VYREnsPublicationScheme::OutputPlaneName);
    const VYRUnicodeString searched = VYREnsPublicationScheme::SearchedText(VYREnsPublication::EntryPoint);
    HRESULT status = VYREnsPublicationScheme::ForEachPort(supportPorts, [&](VYREnsListedPort& listed) {
        if (!listed.named) return true;
        ++named;
        if (VYREnsPublicationScheme::Holds(listed.name, searched)) ++holding;
        VYREnsPublication element = VYREnsPublication::EntryPoint;
        int number = 0;
        if (VYREnsPublicationScheme::ReadName(listed.name, element, number)) {
            if (element != VYREnsPublication::ProfiledSection) numbered.push_back({element, number, listed.port});
        } else if (!outputPlanePort && VYREnsText::Same(listed.name, outputPlaneName)) {
            outputPlanePort = listed.port;
        }
        return true;
    });
    if (FAILED(status)) return;
    const int count = named >= VYRMinimumPortsOfASection ? holding : 0;

    // The first listed port of each name stands for it, as the first of equal names in a list.
    std::vector<std::array<VYRIPLMPort_var, 4>> sectionPorts(static_cast<std::size_t>(count));
    for (const VYRNumberedPort& each : numbered) {
        if (each.number > count) continue;
        VYRIPLMPort_var& slot = sectionPorts[static_cast<std::size_t>(each.number - 1)][static_cast<int>(each.element)];
        if (!slot) slot = each.port;
    }
    numbered.clear();

    VYRBaseUnknown_var outputPlane = VYRPublishedBy(outputPlanePort);
    if (!!outputPlane) VYREnsQuery::Identity(outputPlane, definitionOutputPlane);

    VYRIPrdObject_var product(supportPorts);

    // A refused allocation leaves the definition as empty as that of a support whose ports cannot
    // be listed.
    auto refused = [&] {
        VYRDeleteSections(sections);
        sectionCounter = 0;
        definitionOutputPlane = nullptr;
    };
    if (count >= 1) sections = VYREnsHeap::Make<VYRListPtrVYREnsSupportSection>();
    if (count >= 1 && !sections) return refused();

    for (int number = 1; number <= count; ++number) {
        VYREnsHeap::Owned<VYREnsSupportSection> section(VYREnsHeap::Make<VYREnsSupportSection>(product.Ptr()));
        if (!section) return refused();
        ++sectionCounter;

        const std::array<VYRIPLMPort_var, 4>& ports = sectionPorts[static_cast<std::size_t>(number - 1)];
        auto published = [&](VYREnsPublication element) { return VYRPublishedBy(ports[static_cast<int>(element)]); };
        section->SetInputPoint(published(VYREnsPublication::EntryPoint));
        section->SetInputPlane(published(VYREnsPublication::EntryPlane));
        section->SetInputLine(published(VYREnsPublication::EntryLine), nullptr, 0, 0);
        section->SetBasePlane(published(VYREnsPublication::BasePlane));

        sections->Append(section.release());
    }
}

}  // namespace

VYREnsSupportDefinition::VYREnsSupportDefinition(VYRBaseUnknown* support)
    : _SupportPorts(), _OutputPlane(), _Sections(nullptr), _SectionCounter(0)
{
    if (support) _SupportPorts = support;
    // A platform error raised while loading leaves the constructor without the destructor, so the
    // sections recorded so far are given back here.
    VYREnsScopeGuard unload([this] { VYRDeleteSections(_Sections); });
    VYRLoad(_SupportPorts, _Sections, _SectionCounter, _OutputPlane);
    unload.Dismiss();
}

VYREnsSupportDefinition::~VYREnsSupportDefinition()
{
    _OutputPlane = nullptr;
    VYRDeleteSections(_Sections);
    _SupportPorts = nullptr;
}

HRESULT VYREnsSupportDefinition::EnsGetGeometryFromPort(VYRBaseUnknown_var& port, VYRBaseUnknown_var& geometry)
{
    if (!port || !!geometry) return E_INVALIDARG;

    // Every publication is a PLM port; an object that is not cannot lead to an element.
    VYRIPLMPort_var plmPort(port);
    if (!plmPort) return E_FAIL;
    return VYRGeometryOf(plmPort, geometry);
}

int VYREnsSupportDefinition::GetNumberOfSections() { return _Sections ? _Sections->Size() : 0; }

HRESULT VYREnsSupportDefinition::GetSection(int position, VYREnsSupportSection*& section)
{
    if (position < 1 || section) return E_INVALIDARG;
    if (!_Sections || position > _Sections->Size()) return E_FAIL;

    VYREnsSupportSection* own = (*_Sections)[position];
    if (!own) return E_FAIL;

    section = VYREnsHeap::New<VYREnsSupportSection>(*own);
    return section ? S_OK : E_FAIL;
}

VYRILinkableObject* VYREnsSupportDefinition::GetOutputPlane()
{
    if (!_OutputPlane) return nullptr;
    VYRILinkableObject* outputPlane = nullptr;
    _OutputPlane->QueryInterface(IID_VYRILinkableObject, reinterpret_cast<void**>(&outputPlane));
    return outputPlane;
}

unsigned char VYREnsSupportDefinition::IsSupportAlreadyDefined() { return !!_OutputPlane ? 1 : 0; }

VYRListValVYRBaseUnknown_var* VYREnsSupportDefinition::GetInputPoints()
{
    return VYRListElements(_Sections, &VYREnsSupportSection::GetInputPoint, false);
}

VYRListValVYRBaseUnknown_var* VYREnsSupportDefinition::GetInputPlanes()
{
    return VYRListElements(_Sections, &VYREnsSupportSection::GetInputPlane, false);
}

VYRListValVYRBaseUnknown_var* VYREnsSupportDefinition::GetInputLines()
{
    return VYRListElements(_Sections, &VYREnsSupportSection::GetInputLine, false);
}

VYRListValVYRBaseUnknown_var* VYREnsSupportDefinition::GetBasePlanes()
{
    return VYRListElements(_Sections, &VYREnsSupportSection::GetBasePlane, true);
}

// Publishes the section under the next number and records it. A failed call leaves the support as
// it found it: the ports this call created are removed again, so that no entry point is left that
// later loads would count as a section and later additions would collide with.
HRESULT VYREnsSupportDefinition::AddSection(VYRILinkableObject* entryPoint, VYRILinkableObject* entryPlane,
                                            VYRILinkableObject* entryLine, VYRILinkableObject* basePlane)
{
    if (!entryPoint || !entryPlane) return E_INVALIDARG;
    if (!entryLine == !basePlane) return E_FAIL;
    if (!_SupportPorts) return E_FAIL;

    const VYRUnicodeString numberText = VYREnsPublicationScheme::NumberText(_SectionCounter + 1);
    VYRILinkableObject* const elements[3] = {entryPoint, entryPlane, entryLine ? entryLine : basePlane};
    const VYRUnicodeString names[3] = {
        VYREnsPublicationScheme::Name(VYREnsPublication::EntryPoint, numberText),
        VYREnsPublicationScheme::Name(VYREnsPublication::EntryPlane, numberText),
        VYREnsPublicationScheme::Name(entryLine ? VYREnsPublication::EntryLine : VYREnsPublication::BasePlane,
                                      numberText),
    };

    VYRListValVYRUnicodeString created;
    VYREnsScopeGuard removeCreated([&] { VYRRemovePorts(_SupportPorts, created); });
    for (int i = 0; i < 3; ++i)
        if (FAILED(PublishSectionObject(elements[i], names[i], &created))) return E_FAIL;

    VYREnsHeap::Owned<VYREnsSupportSection> section(
        VYREnsHeap::Make<VYREnsSupportSection>(entryPoint, entryPlane, entryLine, basePlane, nullptr));
    if (!section) return E_FAIL;
    if (!_Sections) _Sections = VYREnsHeap::Make<VYRListPtrVYREnsSupportSection>();
    if (!_Sections) return E_FAIL;
    _Sections->Append(section.release());
    ++_SectionCounter;
    removeCreated.Dismiss();
    return S_OK;
}

HRESULT VYREnsSupportDefinition::CreatePLO(VYRIPrdObject* context, VYRILinkableObject* element,
                                           VYRILinkableObject*& plo)
{
    if (!context || !element || plo) return E_INVALIDARG;

    VYRBaseUnknown_var built = VYREnsPortLinks::BuildPLO(context, element);
    if (!built) return E_FAIL;
    // A query that succeeds without the PLO hands out nothing: that is no success.
    HRESULT status = built->QueryInterface(IID_VYRILinkableObject, reinterpret_cast<void**>(&plo));
    if (SUCCEEDED(status) && !plo) return E_FAIL;
    return status;
}

HRESULT VYREnsSupportDefinition::PublishSectionObject(VYRILinkableObject* element, VYRUnicodeString name,
                                                      VYRListValVYRUnicodeString* created)
{
    if (!_SupportPorts || !element || name.IsEmpty()) return E_FAIL;

    VYRIPrdObject_var product(_SupportPorts);
    if (!product) return E_INVALIDARG;

    VYRILinkableObject_var plo;
    HRESULT status = VYREnsPortLinks::CreatePLO(product, element, plo);
    if (FAILED(status)) return status;
    if (!plo) return E_FAIL;

    // A port handed back exists, whatever the status says, and is this call's to remove again; a
    // creation that answers success without the port has published nothing.
    VYRBaseUnknown_var port;
    status = VYREnsPortLinks::CreatePublicationPort(_SupportPorts, name, plo, port);
    if ((SUCCEEDED(status) || !!port) && created) created->Append(name);
    if (FAILED(status)) return status;
    if (!port) return E_FAIL;

    VYREnsPortLinks::UpdatePort(port);  // a port's update never changes the publication's answer
    return status;
}

// Only publishes: this definition goes on answering from the output plane it loaded. A failed call,
// or a platform error raised after the port was made, removes the port it created, so that the
// support keeps no output plane it was told is missing (and a later call can publish one under the
// name).
HRESULT VYREnsSupportDefinition::SetOutputPlane(VYRILinkableObject* outputPlane)
{
    if (!outputPlane) return E_INVALIDARG;
    if (!_SupportPorts) return E_FAIL;

    VYRIPrdObject_var product;
    if (FAILED(VYREnsQuery::Into(_SupportPorts, product)) || !product) return E_FAIL;

    VYRILinkableObject_var plo;
    if (FAILED(VYREnsPortLinks::CreatePLO(product, outputPlane, plo)) || !plo) return E_FAIL;

    // A port handed back exists whatever the status says, and is this call's.
    VYRBaseUnknown_var port;
    HRESULT status =
        VYREnsPortLinks::CreatePublicationPort(_SupportPorts, VYREnsPublicationScheme::OutputPlaneName, plo, port);
    plo = nullptr;
    if (!port) return E_FAIL;
    VYREnsScopeGuard removeCreated(
        [&] { _SupportPorts->RemovePortByName(VYRUnicodeString(VYREnsPublicationScheme::OutputPlaneName)); });
    if (FAILED(status)) return E_FAIL;

    VYREnsPortLinks::UpdatePort(port);  // a port's update never changes the answer
    removeCreated.Dismiss();
    return S_OK;
}

// Complete: at least one section, each with entry point, entry plane and a line or a base plane,
// and an output plane found when loading. The first incomplete section ends the test.
HRESULT VYREnsSupportDefinition::IsAValidSupport()
{
    if (!_Sections || _Sections->Size() == 0) return E_FAIL;

    const int size = _Sections->Size();
    for (int position = 1; position <= size; ++position) {
        std::unique_ptr<VYREnsSupportSection> copy;
        HRESULT status = GetSection(position, VYREnsAdopt(copy));
        if (FAILED(status) || !copy) return FAILED(status) ? status : E_FAIL;

        VYRBaseUnknown_var point;
        status = copy->GetInputPoint(VYREnsAdopt(point));
        if (FAILED(status)) return status;

        VYRBaseUnknown_var plane;
        status = copy->GetInputPlane(VYREnsAdopt(plane));
        if (FAILED(status)) return status;

        VYRBaseUnknown_var line = VYRElementOf(*copy, &VYREnsSupportSection::GetInputLine);
        VYRBaseUnknown_var basePlane = VYRElementOf(*copy, &VYREnsSupportSection::GetBasePlane);
        if (!line && !basePlane) return E_FAIL;
    }

    if (!_OutputPlane) return E_FAIL;
    return S_OK;
}
