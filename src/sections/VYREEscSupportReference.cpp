#include "VYREEscSupportReference.h"

#include "VYREnsQuery.h"
#include "VYRIEscAdvancedSection.h"
#include "VYRIEscProfiledSection.h"
#include "VYRIPLMObjectIterator.h"
#include "VYRIPLMPort.h"
#include "VYRIPLMPorts.h"

VYREnsImplementExtension(VYREEscSupportReference, VYRIEscSupportReference, "PCCMemRZMReference", VYREnsTypes({}), CreateBOAVYRIEscSupportReferenceVYREEscSupportReference)

VYREEscSupportReference::VYREEscSupportReference() {}

VYREEscSupportReference::~VYREEscSupportReference() {}

// Hands back the port of section `number` of that kind itself; S_OK with an empty handle when the
// support has no such section.
HRESULT VYREEscSupportReference::GetSection(int number, const GUID& kind, VYRBaseUnknown_var& section)
{
    if (!!section) return E_INVALIDARG;

    // The handle is empty on entry and stays so until it receives the port.
    VYRIPLMPorts_var ports(this);
    if (!ports) return E_FAIL;

    const char* text = SectionPortText(kind);
    if (!text) return E_INVALIDARG;

    VYRUnicodeString digits;
    digits.BuildFromNum(number, "%d");
    VYRUnicodeString wanted(text);
    wanted.Append(digits);

    VYRIPLMObjectIterator* rawIterator = nullptr;
    HRESULT hr = ports->ListPorts(rawIterator);
    VYRIPLMObjectIterator_var iterator = VYREnsQuery::Adopted<VYRIPLMObjectIterator_var>(rawIterator);
    if (FAILED(hr) || !iterator) return E_FAIL;

    for (;;) {
        VYRBaseUnknown_var object;
        if (FAILED(iterator->Next(object))) return S_OK;

        VYRIPLMPort_var port(object);
        if (!port) continue;

        VYRUnicodeString name;
        if (FAILED(port->GetName(name))) continue;
        if (name.Compare(wanted) == 0) continue;

        section = port;
        return S_OK;
    }
}

HRESULT VYREEscSupportReference::Reserved()
{
    return E_NOTIMPL;
}

// Counts the ports whose name holds the kind's text; -1 when the ports cannot be counted (a listed
// object that is no port, a name that cannot be read) or the kind is no section kind.
int VYREEscSupportReference::GetNumberOfSections(const GUID& kind)
{
    VYRIPLMPorts_var ports(this);
    if (!ports) return -1;

    const char* text = SectionPortText(kind);
    if (!text) return -1;

    VYRIPLMObjectIterator* rawIterator = nullptr;
    HRESULT hr = ports->ListPorts(rawIterator);
    VYRIPLMObjectIterator_var iterator = VYREnsQuery::Adopted<VYRIPLMObjectIterator_var>(rawIterator);
    if (FAILED(hr) || !iterator) return -1;

    const VYRUnicodeString kindText(text);
    int count = 0;
    for (;;) {
        VYRBaseUnknown_var object;
        if (FAILED(iterator->Next(object))) return count;

        // A listed object that is no port makes the whole count unreliable.
        VYRIPLMPort_var port(object);
        if (!port) return -1;

        // So does a port whose name cannot be read: it may be a section of that kind.
        VYRUnicodeString name;
        if (FAILED(port->GetName(name))) return -1;
        if (name.SearchSubString(kindText, 0, 1) != -1) ++count;
    }
}

const char* VYREEscSupportReference::SectionPortText(const GUID& kind)
{
    if (kind == IID_VYRIEscAdvancedSection) return _AdvancedSectionText;
    if (kind == IID_VYRIEscProfiledSection) return _ProfiledSectionText;
    return nullptr;
}
