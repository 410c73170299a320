#include "VYREnsPublicationScheme.h"

#include <utility>

#include "VYREnsAdoption.h"
#include "VYRIPLMObjectIterator.h"

VYRUnicodeString VYREnsPublicationScheme::NumberText(int number)
{
    VYRUnicodeString text;
    text.BuildFromNum(number, "%d");
    return text;
}

VYRUnicodeString VYREnsPublicationScheme::Name(VYREnsPublication element, int number)
{
    return Name(element, NumberText(number));
}

const VYRUnicodeString& VYREnsPublicationScheme::SearchedText(VYREnsPublication element)
{
    static const VYRUnicodeString texts[] = {Text(VYREnsPublication::EntryPoint), Text(VYREnsPublication::EntryPlane),
                                             Text(VYREnsPublication::EntryLine), Text(VYREnsPublication::BasePlane),
                                             Text(VYREnsPublication::ProfiledSection)};
    return texts[static_cast<int>(element)];
}

const VYRUnicodeString& VYREnsPublicationScheme::NameHead(VYREnsPublication element)
{
    auto head = [](VYREnsPublication each) {
        VYRUnicodeString text(Text(each));
        if (each == VYREnsPublication::EntryPlane || each == VYREnsPublication::BasePlane) text.Append(Separator);
        return text;
    };
    static const VYRUnicodeString heads[] = {head(VYREnsPublication::EntryPoint), head(VYREnsPublication::EntryPlane),
                                             head(VYREnsPublication::EntryLine), head(VYREnsPublication::BasePlane),
                                             head(VYREnsPublication::ProfiledSection)};
    return heads[static_cast<int>(element)];
}

VYRUnicodeString VYREnsPublicationScheme::Name(VYREnsPublication element, const VYRUnicodeString& numberText)
{
    VYRUnicodeString name(NameHead(element));
    name.Append(numberText);
    return name;
}

HRESULT VYREnsPublicationScheme::EntryPointNumber(VYRUnicodeString name, int& number)
{
    return NumberBehind(std::move(name), EntryPointPrefix, number);
}

HRESULT VYREnsPublicationScheme::ProfiledSectionNumber(VYRUnicodeString name, int& number)
{
    return NumberBehind(std::move(name), ProfiledSectionPrefix, number);
}

bool VYREnsPublicationScheme::Holds(const VYRUnicodeString& name, VYREnsPublication element)
{
    return name.SearchSubString(SearchedText(element), 0, 1) != -1;
}

bool VYREnsPublicationScheme::SameText(const VYRUnicodeString& a, const VYRUnicodeString& b)
{
    return a.Compare(b) != 0;
}

HRESULT VYREnsPublicationScheme::ForEachPort(const VYRIPLMPorts_var& ports,
                                             const std::function<bool(VYREnsListedPort&)>& visit)
{
    if (!ports) return E_FAIL;

    VYRIPLMObjectIterator_var iterator;
    HRESULT status = ports->ListPorts(VYREnsAdopt(iterator));
    if (FAILED(status) || !iterator) return E_FAIL;

    for (;;) {
        VYRBaseUnknown_var object;
        if (FAILED(iterator->Next(object))) return S_OK;

        VYREnsListedPort listed;
        listed.port = object;
        if (!!listed.port) listed.named = SUCCEEDED(listed.port->GetName(listed.name));
        if (!listed.named) listed.name = VYRUnicodeString();
        if (!visit(listed)) return S_FALSE;
    }
}

VYRIPLMPort_var VYREnsPublicationScheme::PortNamed(const VYRIPLMPorts_var& ports, const VYRUnicodeString& name)
{
    VYRBaseUnknown_var found;
    if (!ports || FAILED(ports->GetPortByName(name, found))) return VYRIPLMPort_var();
    return VYRIPLMPort_var(found);
}

HRESULT VYREnsPublicationScheme::FindPort(const VYRIPLMPorts_var& ports, const VYRUnicodeString& name,
                                          VYRIPLMPort_var& port)
{
    port = PortNamed(ports, name);
    if (!!port) return S_OK;

    HRESULT listed = ForEachPort(ports, [&](VYREnsListedPort& candidate) {
        if (!candidate.named || !SameText(candidate.name, name)) return true;
        port = candidate.port;
        return false;
    });
    return FAILED(listed) ? E_FAIL : S_OK;
}

const char* VYREnsPublicationScheme::Text(VYREnsPublication element)
{
    switch (element) {
    case VYREnsPublication::EntryPoint: return EntryPointPrefix;
    case VYREnsPublication::EntryPlane: return EntryPlanePrefix;
    case VYREnsPublication::EntryLine: return EntryLinePrefix;
    case VYREnsPublication::BasePlane: return BasePlanePrefix;
    case VYREnsPublication::ProfiledSection: return ProfiledSectionPrefix;
    }
    return "";
}

HRESULT VYREnsPublicationScheme::NumberBehind(VYRUnicodeString name, const char* text, int& number)
{
    number = -1;
    name.ReplaceSubString(text, "");
    if (name.GetLengthInChar() != 1) return E_FAIL;

    // A character that is no digit converts to nothing and leaves -1, which no caller takes for
    // a section.
    name.ConvertToNum(&number, "%d");
    return S_OK;
}
