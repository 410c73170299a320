#include "VYREscSectionAddition.h"

#include <new>

#include "VYRCkeTypeProtectedServices.h"
#include "VYREnsPortLinks.h"
#include "VYREnsQuery.h"
#include "VYREnsScopeGuard.h"
#include "VYREnsText.h"
#include "VYREsbGeometricalServices.h"
#include "VYRILinkableObject.h"
#include "VYRISpecObject.h"
#include "VYRIType.h"

VYREscSectionAddition::VYREscSectionAddition(const VYRIPLMPorts_var& ports) : _Ports(ports) {}

HRESULT VYREscSectionAddition::NextSection(VYREnsPublication kind, int& number, VYRUnicodeString& name)
{
    number = -1;
    int count = 0;
    const VYRUnicodeString outputPlane(VYREnsPublicationScheme::OutputPlaneName);
    ForgetListing();
    const VYRUnicodeString searched = VYREnsPublicationScheme::SearchedText(kind);
    HRESULT status = VYREnsPublicationScheme::ForEachPort(
        _Ports,
        [&](VYREnsListedPort& listed) {
            // A listed object that is no port, or a name that cannot be read, may be a section.
            if (!listed.named) return false;
            if (VYREnsPublicationScheme::Holds(listed.name, searched)) ++count;
            VYREnsPublication element = VYREnsPublication::EntryPoint;
            int listedNumber = 0;
            if (VYREnsPublicationScheme::ReadName(listed.name, element, listedNumber))
                _ListedElements.emplace_back(element, listedNumber);
            else if (!_ListedOutputPlane && VYREnsText::Same(listed.name, outputPlane))
                _ListedOutputPlane = listed.port;
            return true;
        },
        VYREnsPublicationScheme::Listing::Whole);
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

HRESULT VYREscSectionAddition::ClaimNew(const VYRUnicodeString& name)
{
    return Claim(name, Carried::Kept, VYRIPLMPort_var());
}

HRESULT VYREscSectionAddition::ClaimRepointed(const VYRUnicodeString& name)
{
    return Claim(name, Carried::Repointed, VYRIPLMPort_var());
}

// The listing kept the output plane's port, so that it is not looked up again.
HRESULT VYREscSectionAddition::ClaimOutputPlane()
{
    return Claim(VYREnsPublicationScheme::OutputPlaneName, Carried::RepointedWhileEmpty, _ListedOutputPlane);
}

HRESULT VYREscSectionAddition::Claim(const VYRUnicodeString& name, Carried carried, VYRIPLMPort_var port)
{
    const bool listed = !!port || Listed(name);
    if (listed && carried == Carried::Kept) return S_OK;

    if (!port) port = VYREnsPublicationScheme::PortNamed(_Ports, name);
    if (!port) {
        // Listed but not found: what the port points to cannot be noted.
        if (listed) return E_FAIL;
        _Own.push_back(name);
        return S_OK;
    }

    if (carried == Carried::Kept) return S_OK;

    Reused reused{name, port, VYRILinkableObject_var(), VYRIType_var(), false};
    if (FAILED(port->GetPointedObject(reused.pointed))) return E_FAIL;
    if (!!reused.pointed) {
        if (carried == Carried::RepointedWhileEmpty) return S_OK;
        _Reused.push_back(reused);
        return S_OK;
    }

    // A port that points to nothing is made again under its name, as a publication.
    if (FAILED(VYRCkeTypeProtectedServices::RetrieveKnowledgeType(VYREnsPublicationScheme::PublicationPortType,
                                                                  reused.type)) ||
        !reused.type)
        return E_FAIL;
    _Reused.push_back(reused);
    return S_OK;
}

void VYREscSectionAddition::Publishing(const VYRUnicodeString& name)
{
    for (Reused& reused : _Reused)
        if (VYREnsText::Same(reused.name, name)) reused.published = true;
}

HRESULT VYREscSectionAddition::Undo()
{
    _Left = S_OK;
    _Raised.reset();
    for (const Reused& reused : _Reused) {
        if (!!reused.pointed)
            PointBack(reused);
        else
            Empty(reused);
    }

    // A name under which this call created nothing finds no port, which is harmless.
    for (const VYRUnicodeString& name : _Own) Remove(name);

    // The latest first: a feature is deleted before those it was built on.
    for (auto feature = _Built.rbegin(); feature != _Built.rend(); ++feature) {
        Retried([&] {
            // What the reference axis built is a feature: a query that fails is a failed step.
            VYRISpecObject_var spec;
            const HRESULT queried = VYREnsQuery::Into(*feature, spec);
            if (FAILED(queried) || !spec) return FAILED(queried) ? queried : E_FAIL;
            return VYREsbGeometricalServices::RemoveObject(spec, true);
        });
    }
    _Reused.clear();
    _Own.clear();
    _Built.clear();

    if (_Raised) {
        const VYRError error = *_Raised;
        _Raised.reset();
        VYRError::Throw(error);
    }
    return _Left;
}

void VYREscSectionAddition::PointBack(const Reused& reused)
{
    Retried([&] { return reused.port->SetPointedObject(reused.pointed); });
}

// The platform takes no empty target, so a port that pointed to nothing is removed and made again
// under its name, pointing to nothing, once the addition began to publish under that name. What
// the port points to is not asked: an answer of nothing cannot be told from a read that handed
// nothing back.
void VYREscSectionAddition::Empty(const Reused& reused)
{
    if (!reused.published || !Remove(reused.name)) return;

    // A creation that answers a failure may have made the port all the same (its retry then finds
    // the name taken); one that answers success without the port has made none.
    std::optional<VYRError> raised;
    HRESULT status = S_OK;
    for (int attempt = 0; attempt < 2; ++attempt) {
        VYRBaseUnknown_var made;
        status = Try(
            [&] {
                return VYREnsPortLinks::CreatePort(_Ports, reused.type, reused.name, VYRILinkableObject_var(), made);
            },
            raised);
        if (SUCCEEDED(status) && !!made) return;
    }
    if (Carries(reused.name) == Presence::Carried) return;
    Undone(SUCCEEDED(status) ? E_FAIL : status, raised);
}

// A removal fails also where this call made nothing, so a failed one is tried again only when the
// port may still be there. True when the port is gone.
bool VYREscSectionAddition::Remove(const VYRUnicodeString& name)
{
    std::optional<VYRError> raised;
    HRESULT status = Try([&] { return _Ports->RemovePortByName(name); }, raised);
    if (SUCCEEDED(status) || Carries(name) == Presence::None) return true;
    status = Try([&] { return _Ports->RemovePortByName(name); }, raised);
    if (SUCCEEDED(status)) return true;
    Undone(status, raised);
    return false;
}

VYREscSectionAddition::Presence VYREscSectionAddition::Carries(const VYRUnicodeString& name) const
{
    Presence presence = Presence::Unknown;
    VYREnsAttempt([&] {
        VYRIPLMPort_var port;
        if (SUCCEEDED(VYREnsPublicationScheme::FindPort(_Ports, name, port)))
            presence = !port ? Presence::None : Presence::Carried;
    });
    return presence;
}

template <class Step>
HRESULT VYREscSectionAddition::Try(const Step& step, std::optional<VYRError>& raised) noexcept
{
    raised.reset();
    HRESULT status = E_FAIL;
    VYREnsAttempt([&] {
        try {
            status = step();
        } catch (const VYRError& error) {
            raised = error;
        } catch (const std::bad_alloc&) {
            status = E_OUTOFMEMORY;
        }
    });
    return status;
}

template <class Step>
bool VYREscSectionAddition::Retried(const Step& step)
{
    std::optional<VYRError> raised;
    HRESULT status = Try(step, raised);
    if (SUCCEEDED(status)) return true;
    status = Try(step, raised);
    if (SUCCEEDED(status)) return true;
    Undone(status, raised);
    return false;
}

void VYREscSectionAddition::Undone(HRESULT status, std::optional<VYRError>& raised)
{
    if (_Left == S_OK) _Left = status;
    if (raised) _Raised = std::move(raised);
}

void VYREscSectionAddition::ForgetListing()
{
    _ListedElements.clear();
    _ListedOutputPlane = nullptr;
}

bool VYREscSectionAddition::Listed(const VYRUnicodeString& name) const
{
    VYREnsPublication element = VYREnsPublication::EntryPoint;
    int number = 0;
    if (!VYREnsPublicationScheme::ReadName(name, element, number))
        return !!_ListedOutputPlane &&
               VYREnsText::Same(name, VYRUnicodeString(VYREnsPublicationScheme::OutputPlaneName));
    for (const auto& listed : _ListedElements)
        if (listed.first == element && listed.second == number) return true;
    return false;
}
