#include "VYREscSectionAddition.h"

#include "VYREnsScopeGuard.h"
#include "VYREsbGeometricalServices.h"
#include "VYRILinkableObject.h"
#include "VYRISpecObject.h"

VYREscSectionAddition::VYREscSectionAddition(const VYRIPLMPorts_var& ports) : _Ports(ports) {}

HRESULT VYREscSectionAddition::NextSection(VYREnsPublication kind, int& number, VYRUnicodeString& name)
{
    number = -1;
    int count = 0;
    const VYRUnicodeString searched = VYREnsPublicationScheme::SearchedText(kind);
    const VYRUnicodeString outputPlane(VYREnsPublicationScheme::OutputPlaneName);
    ForgetListing();
    HRESULT status = VYREnsPublicationScheme::ForEachPort(_Ports, [&](VYREnsListedPort& listed) {
        // A listed object that is no port, or a name that cannot be read, may be a section.
        if (!listed.named) return false;
        if (VYREnsPublicationScheme::Holds(listed.name, searched)) ++count;
        VYREnsPublication element = VYREnsPublication::EntryPoint;
        int listedNumber = 0;
        if (VYREnsPublicationScheme::ReadName(listed.name, element, listedNumber))
            _ListedElements.emplace_back(element, listedNumber);
        else if (VYREnsPublicationScheme::SameText(listed.name, outputPlane))
            _ListedOutputPlane = true;
        return true;
    });
    if (status != S_OK) {
        ForgetListing();
        return E_FAIL;
    }

    name = VYREnsPublicationScheme::Name(kind, count + 1);
    int readBack = -1;
    if (kind == VYREnsPublication::ProfiledSection)
        VYREnsPublicationScheme::ProfiledSectionNumber(name, readBack);
    else
        VYREnsPublicationScheme::EntryPointNumber(name, readBack);
    if (readBack != count + 1) return E_FAIL;

    number = count + 1;
    return S_OK;
}

HRESULT VYREscSectionAddition::Claim(const VYRUnicodeString& name, bool repointed)
{
    const bool listed = Listed(name);
    if (listed && !repointed) return S_OK;

    VYRIPLMPort_var port = VYREnsPublicationScheme::PortNamed(_Ports, name);
    if (!port) {
        // Listed but not found: what the port points to cannot be noted.
        if (listed) return E_FAIL;
        _Own.push_back(name);
        return S_OK;
    }

    if (!repointed) return S_OK;

    VYRILinkableObject_var pointed;
    if (FAILED(port->GetPointedObject(pointed))) return E_FAIL;
    _Reused.emplace_back(port, pointed);
    return S_OK;
}

void VYREscSectionAddition::Undo()
{
    // A port that pointed to nothing cannot be pointed back at nothing; it keeps what it has.
    for (auto& reused : _Reused)
        if (!!reused.second) VYREnsAttempt([&] { reused.first->SetPointedObject(reused.second); });

    // A name under which this call created nothing finds no port, which is harmless.
    for (const VYRUnicodeString& name : _Own) VYREnsAttempt([&] { _Ports->RemovePortByName(name); });

    // The latest first: a feature is deleted before those it was built on.
    for (auto feature = _Built.rbegin(); feature != _Built.rend(); ++feature) {
        VYREnsAttempt([&] {
            VYRISpecObject_var spec(*feature);
            if (!!spec) VYREsbGeometricalServices::RemoveObject(spec, true);
        });
    }
    _Reused.clear();
    _Own.clear();
    _Built.clear();
}

void VYREscSectionAddition::ForgetListing()
{
    _ListedElements.clear();
    _ListedOutputPlane = false;
}

bool VYREscSectionAddition::Listed(const VYRUnicodeString& name) const
{
    VYREnsPublication element = VYREnsPublication::EntryPoint;
    int number = 0;
    if (!VYREnsPublicationScheme::ReadName(name, element, number))
        return VYREnsPublicationScheme::SameText(name, VYRUnicodeString(VYREnsPublicationScheme::OutputPlaneName)) &&
               _ListedOutputPlane;
    for (const auto& listed : _ListedElements)
        if (listed.first == element && listed.second == number) return true;
    return false;
}
