#include "VYREEscSupportReference.h"

#include "VYREnsText.h"
#include "VYRIEscAdvancedSection.h"
#include "VYRIEscProfiledSection.h"
#include "VYRIPLMPorts.h"

VYREnsImplementExtension(VYREEscSupportReference, VYRIEscSupportReference, "PCCMemRZMReference", VYREnsTypes({}))

// Hands back the port of section `number` of that kind itself; S_OK with an empty handle when the
// support has no such section.
HRESULT VYREEscSupportReference::GetSection(int number, const GUID& kind, VYRBaseUnknown_var& section)
{
    if (!!section) return E_INVALIDARG;

    // The handle is empty on entry and stays so until it receives the port.
    VYRIPLMPorts_var ports(this);
    if (!ports) return E_FAIL;

    VYREnsPublication publication;
    if (!SectionPortKind(kind, publication)) return E_INVALIDARG;
    const VYRUnicodeString wanted = VYREnsPublicationScheme::Name(publication, number);

    // A port whose name cannot be read is passed over.
    HRESULT status = VYREnsPublicationScheme::ForEachPort(ports, [&](VYREnsListedPort& listed) {
        if (!listed.named || !VYREnsText::Same(listed.name, wanted)) return true;
        section = listed.port;
        return false;
    });
    return FAILED(status) ? E_FAIL : S_OK;
}

HRESULT VYREEscSupportReference::Reserved() { return E_NOTIMPL; }

// Counts the ports whose name holds the kind's text; -1 when the ports cannot be counted (a listed
// object that is no port, a name that cannot be read) or the kind is no section kind.
int VYREEscSupportReference::GetNumberOfSections(const GUID& kind)
{
    VYRIPLMPorts_var ports(this);
    if (!ports) return -1;

    VYREnsPublication publication;
    if (!SectionPortKind(kind, publication)) return -1;

    int count = 0;
    const VYRUnicodeString searched = VYREnsPublicationScheme::SearchedText(publication);
    HRESULT status = VYREnsPublicationScheme::ForEachPort(ports, [&](VYREnsListedPort& listed) {
        // A listed object that is no port, or a port whose name cannot be read, may be a section
        // of that kind: the whole count is unreliable.
        if (!listed.named) return false;
        if (VYREnsPublicationScheme::Holds(listed.name, searched)) ++count;
        return true;
    });
    return status == S_OK ? count : -1;
}

bool VYREEscSupportReference::SectionPortKind(const GUID& kind, VYREnsPublication& publication)
{
    if (kind == IID_VYRIEscAdvancedSection) {
        publication = VYREnsPublication::EntryPoint;
        return true;
    }
    if (kind == IID_VYRIEscProfiledSection) {
        publication = VYREnsPublication::ProfiledSection;
        return true;
    }
    return false;
}
