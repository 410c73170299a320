/*
 * Connects a named port of a reference to the object it points to, and keeps the session's
 * publications in step with that link. Attach enters the port under the identity of the pointed
 * object, Repoint moves the entry and Detach removes it. Section routing ports also start with a
 * set of attributes, which the attribute methods read and write through _Attributes.
 */
#include "VYRMemPort.h"
#include "VYRConveniences.h"

#include "VYRFaultGate.h"
#include "VYRMemIdentity.h"
#include "VYRMemPLO.h"
#include "VYRMemPortPointer.h"
#include "VYRMemReference.h"
#include "VYRMemUpdateResult.h"
#include "VYRSessionData.h"

VYRMemPort::VYRMemPort(VYRMemReference* owner, VYRMemType* type, const std::string& name,
                       const VYRILinkableObject_var& pointed)
    : VYRMemObject("PCCMemRZMPort"), _Owner(owner), _Type(type), _Name(name), _Pointed(pointed), _UpdateCount(0),
      _Attached(false)
{
    // The test reads _Type, which the initialiser list has already set. It runs once here, so the
    // session must know the section routing type before the port is made, or these attributes are
    // not put in.
    if (!IsSectionRouting()) return;
    for (const char* length : {"V_Height", "V_Width", "V_Depth"})
        _Attributes.Put(length, VYRMemValueData(VYRMemValueData::Length));
    // Like the lengths above, these are entered with a kind but no number.
    for (const char* number : {"V_Shape", "V_SectionArrangement"})
        _Attributes.Put(number, VYRMemValueData(VYRMemValueData::Integer));
}

void* VYRMemPort::NativeInterface(const IID& iid)
{
    if (iid == IID_VYRIPLMPort) return static_cast<VYRIPLMPort*>(this);
    if (iid == IID_VYRIEnsPLMEntity) return static_cast<VYRIEnsPLMEntity*>(this);
    if (iid == IID_VYRIEnsPLMAttrAccess) return static_cast<VYRIEnsPLMAttrAccess*>(this);
    if (iid == IID_VYRIAssemblyUpdateActor) return static_cast<VYRIAssemblyUpdateActor*>(this);
    return nullptr;
}

// Answers false when there is no session, no port type, or no type of that name in the session. It
// looks the type up on each call, so nothing is cached.
bool VYRMemPort::IsSectionRouting() const
{
    VYRSessionData* session = VYRSessionData::Current();
    VYRMemType* sectionRouting = session ? session->FindType("SectionRoutingPort") : nullptr;
    return _Type && sectionRouting && _Type->Derives(sectionRouting);
}

// The key under which a port is published. A PLO is replaced by its target, so a port pointing to
// element T directly and one pointing to a PLO on T both give the address of T. Nothing pointed to
// gives null.
const void* VYRMemPort::PublishedIdentity(const VYRILinkableObject_var& pointed)
{
    if (!pointed) return nullptr;
    if (VYRMemPLO* plo = VYRMemIdentity::As<VYRMemPLO>(pointed.Ptr())) return VYRMemIdentity::Of(plo->Target());
    return VYRMemIdentity::Of(pointed.Ptr());
}

void VYRMemPort::Attach()
{
    // Makes a second call harmless: the port is entered once only.
    if (_Attached) return;
    _Attached = true;
    if (VYRSessionData* session = VYRSessionData::Current()) session->AddPublication(PublishedIdentity(_Pointed), this);
}

// Removal needs the same key that was used to add, so it relies on _Pointed changing only through
// Repoint while attached. The owner is forgotten even when the port was never attached.
void VYRMemPort::Detach()
{
    if (_Attached) {
        if (VYRSessionData* session = VYRSessionData::Current())
            session->RemovePublication(PublishedIdentity(_Pointed), this);
    }
    _Attached = false;
    _Owner = nullptr;
}

void VYRMemPort::Repoint(const VYRILinkableObject_var& pointed)
{
    // A port that is not attached has no entry to move, so only its pointer changes.
    VYRSessionData* session = _Attached ? VYRSessionData::Current() : nullptr;
    // Must come before the assignment, as the key is worked out from _Pointed. Going from A to B
    // removes the entry under A and then adds one under B.
    if (session) session->RemovePublication(PublishedIdentity(_Pointed), this);
    _Pointed = pointed;
    if (session) session->AddPublication(PublishedIdentity(_Pointed), this);
}

HRESULT VYRMemPort::GetName(VYRUnicodeString& name)
{
    VYR_GATE("VYRIPLMPort::GetName");
    name = _Name;
    return VYR_GATE_ANSWER(S_OK);
}

// Nothing pointed to is no failure: S_FALSE and an empty handle.
HRESULT VYRMemPort::GetPointedObject(VYRILinkableObject_var& pointed)
{
    VYR_GATE("VYRIPLMPort::GetPointedObject");
    pointed = _Pointed;
    // S_FALSE still counts as success, so a caller must test the handle and not just the status.
    return VYR_GATE_ANSWER(!pointed ? S_FALSE : S_OK);
}

HRESULT VYRMemPort::SetPointedObject(const VYRILinkableObject_var& pointed)
{
    VYR_GATE_ACTION("VYRIPLMPort::SetPointedObject");
    // A port cannot be emptied through this interface; an empty handle is refused and the old link
    // stays.
    if (!pointed) return E_INVALIDARG;
    Repoint(pointed);
    return VYR_GATE_ANSWER(S_OK);
}

HRESULT VYRMemPort::GetPointer(VYRIPLMPortPointer_var& pointer)
{
    VYR_GATE("VYRIPLMPort::GetPointer");
    // Cleared before the allocation, so a failure does not leave an old pointer with the caller.
    pointer = nullptr;
    VYRMemRef<VYRMemPortPointer> made = VYRMemPortPointer::Make(this);
    if (!made) return E_OUTOFMEMORY;
    pointer = made->AsInterface();
    return VYR_GATE_ANSWER(S_OK);
}

// A removed port has no owner any more.
HRESULT VYRMemPort::GetOwner(VYRBaseUnknown_var& owner)
{
    VYR_GATE("VYRIPLMPort::GetOwner");
    owner = nullptr;
    // Detach clears _Owner, which is a bare pointer and must not be followed after that.
    if (!_Owner) return E_FAIL;
    owner = _Owner->Identity();
    return VYR_GATE_ANSWER(S_OK);
}

bool VYRMemPort::IsSupport()
{
    VYR_GATE_VALUE("VYRIEnsPLMEntity::IsSupport", false);
    return false;
}

bool VYRMemPort::IsEquipment()
{
    VYR_GATE_VALUE("VYRIEnsPLMEntity::IsEquipment", false);
    return false;
}

bool VYRMemPort::IsOtherEnsType()
{
    VYR_GATE_VALUE("VYRIEnsPLMEntity::IsOtherEnsType", false);
    return false;
}

bool VYRMemPort::IsProfiledSection()
{
    VYR_GATE_VALUE("VYRIEnsPLMEntity::IsProfiledSection", false);
    // The one kind question whose answer depends on the port; it follows the port's type.
    return IsSectionRouting();
}

HRESULT VYRMemPort::GetAttributeValue(const VYRUnicodeString& name, VYRICkeParm_var& parameter)
{
    VYR_GATE("VYRIEnsPLMAttrAccess::GetAttributeValue");
    // The attribute set decides the status for the name asked; the port adds no check of its own.
    return VYR_GATE_ANSWER(_Attributes.Read(VYRStr(name), parameter));
}

HRESULT VYRMemPort::SetAttributeValue(const VYRUnicodeString& name, const VYRICkeParm_var& parameter)
{
    VYR_GATE_ACTION("VYRIEnsPLMAttrAccess::SetAttributeValue");
    return VYR_GATE_ANSWER(_Attributes.Write(VYRStr(name), parameter));
}

HRESULT VYRMemPort::Update(VYRBaseUnknown*& result)
{
    VYR_GATE("VYRIAssemblyUpdateActor::Update");
    VYR_JOURNAL("VYRIAssemblyUpdateActor::Update " + VYRStr(_Name));
    // Unlike the getters that refuse a set pointer, this overwrites whatever came in, so the
    // caller must not pass one that still owns a reference.
    result = nullptr;
    // Counted before any result is made, so an update that ends in E_OUTOFMEMORY counts too.
    ++_UpdateCount;
    VYRSessionData* session = VYRSessionData::Current();
    // Success with a null result is the normal answer unless the session asks for an object, so
    // callers must test the pointer.
    if (!session || !session->UpdateHandsBackObject()) return VYR_GATE_ANSWER(S_OK);
    VYRMemUpdateResult* made = new VYRMemUpdateResult();
    if (!made) return E_OUTOFMEMORY;
    // The creation reference goes straight to the caller, so no AddRef is needed.
    result = static_cast<VYRBaseUnknown*>(made);
    return VYR_GATE_ANSWER(S_OK);
}
