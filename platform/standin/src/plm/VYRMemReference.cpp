/*
 * Serves a reference's ports, attributes, kind and representation instances through several
 * interfaces, whose methods pass the fault gate and then use the plain methods further down. Ports
 * sit in two structures: _Ports owns them in creation order, and _PortsByName finds them through
 * raw pointers, so AddPort and RemovePort must change both. The kind is not stored: it is worked
 * out from the discipline attribute and the current session at each question.
 */
#include "VYRMemReference.h"
#include "VYRConveniences.h"

#include <algorithm>

#include "VYRFaultGate.h"
#include "VYRIValue.h"
#include "VYRMemExtension.h"
#include "VYRMemIdentity.h"
#include "VYRMemIterator.h"
#include "VYRMemParm.h"
#include "VYRMemPort.h"
#include "VYRMemRepInstance.h"
#include "VYRMemType.h"
#include "VYRSessionData.h"
#include "core/VYRText.h"

namespace {

const char* const EquipmentsAndSystems = "PLMEquipmentsAndSystemsDictionary";

}  // namespace

VYRMemReference::VYRMemReference(const std::string& name) : VYRMemObject("PCCMemRZMReference"), _Name(name)
{
    // The discipline starts with a value set, while the subtype has only its kind, so HasValue
    // differs between the two.
    _Attributes.Put("V_discipline", VYRMemValueData::OfString(""));
    _Attributes.Put("V_Ens_SubType", VYRMemValueData(VYRMemValueData::String));
}

// Ports and extensions may outlive their reference in a caller's hands; they must not reach back.
VYRMemReference::~VYRMemReference()
{
    // This body runs before the members are destroyed, so the ports detach while their owner is
    // still whole.
    for (const VYRMemRef<VYRMemPort>& port : Ports()) port->Detach();
    for (VYRMemRef<VYRMemExtension>& extension : _Extensions) extension->ForgetOwner();
}

void* VYRMemReference::NativeInterface(const IID& iid)
{
    // Each cast selects the base of that interface. With several bases their addresses differ, so
    // returning a bare this as void* would give the caller the wrong one.
    if (iid == IID_VYRIPrdObject) return static_cast<VYRIPrdObject*>(this);
    if (iid == IID_VYRIPLMPorts) return static_cast<VYRIPLMPorts*>(this);
    if (iid == IID_VYRIEnsPLMEntity) return static_cast<VYRIEnsPLMEntity*>(this);
    if (iid == IID_VYRIEnsPLMAttrAccess) return static_cast<VYRIEnsPLMAttrAccess*>(this);
    if (iid == IID_VYRIPLMRepInstances) return static_cast<VYRIPLMRepInstances*>(this);
    if (iid == IID_VYRIPsiPLMPropertiesForApplication) return static_cast<VYRIPsiPLMPropertiesForApplication*>(this);
    return nullptr;
}

// ---- Product object

bool VYRMemReference::IsReference()
{
    VYR_GATE_VALUE("VYRIPrdObject::IsReference", false);
    return true;
}

// A reference is its own reference object; the answer is what a query for iid gives.
HRESULT VYRMemReference::GetReferenceObject(VYRBaseUnknown*& reference, const IID& iid)
{
    VYR_GATE("VYRIPrdObject::GetReferenceObject");
    // A pointer that is already set is refused, because writing over it would lose a reference the
    // caller may still hold there.
    if (reference) return E_INVALIDARG;
    void* answer = nullptr;
    HRESULT status = Identity()->QueryInterface(iid, &answer);
    // After a failed query the caller gets null, whatever the query left in answer.
    reference = SUCCEEDED(status) ? static_cast<VYRBaseUnknown*>(answer) : nullptr;
    return VYR_GATE_ANSWER(status);
}

// ---- Ports

HRESULT VYRMemReference::ListPorts(VYRIPLMObjectIterator*& iterator)
{
    VYR_GATE("VYRIPLMPorts::ListPorts");
    if (iterator) return E_INVALIDARG;
    // The iterator works on a list filled now, so ports added or removed later do not change what
    // it walks through.
    std::vector<VYRBaseUnknown_var> ports;
    ports.reserve(_Ports.size());
    // The cast picks one path among the port's several bases, the same one Identity takes for a
    // reference.
    for (const VYRMemRef<VYRMemPort>& each : _Ports) ports.emplace_back(static_cast<VYRMemObject*>(each.Get()));
    VYRMemRef<VYRMemIterator> made = VYRMemIterator::Make(std::move(ports));
    if (!made) return E_OUTOFMEMORY;
    iterator = made->AsInterface();
    // The local holder releases its reference on return, so the caller needs one of its own.
    iterator->AddRef();
    return VYR_GATE_ANSWER(S_OK);
}

HRESULT VYRMemReference::GetPortByName(const VYRUnicodeString& name, VYRBaseUnknown_var& port)
{
    VYR_GATE("VYRIPLMPorts::GetPortByName");
    // Emptied first, so that an unknown name leaves null and not a port from an earlier call.
    port = nullptr;
    VYRMemPort* found = FindPort(VYRText::Of(name));
    if (!found) return E_FAIL;
    port = static_cast<VYRMemObject*>(found);
    return VYR_GATE_ANSWER(S_OK);
}

HRESULT VYRMemReference::CreatePort(const VYRIType_var& type, const VYRUnicodeString& name,
                                    const VYRBaseUnknown* /*attributes*/, const VYRILinkableObject_var& pointed,
                                    VYRBaseUnknown_var& port, const VYRBaseUnknown* /*context*/)
{
    VYR_GATE("VYRIPLMPorts::CreatePort");
    VYR_JOURNAL("VYRIPLMPorts::CreatePort " + VYRStr(name));
    if (!!port) return E_INVALIDARG;
    VYRMemType* portType = VYRMemIdentity::As<VYRMemType>(type.Ptr());
    if (!portType || name.IsEmpty()) return E_INVALIDARG;
    // A taken name has to be caught here: AddPort also answers null for it, and the null is
    // reported below as lack of memory.
    if (FindPort(VYRText::Of(name))) return E_FAIL;
    VYRMemPort* created = AddPort(portType, VYRStr(name), pointed);
    if (!created) return E_OUTOFMEMORY;
    port = static_cast<VYRMemObject*>(created);
    return VYR_GATE_ANSWER(S_OK);
}

HRESULT VYRMemReference::RemovePortByName(const VYRUnicodeString& name)
{
    VYR_GATE_ACTION("VYRIPLMPorts::RemovePortByName");
    VYR_JOURNAL("VYRIPLMPorts::RemovePortByName " + VYRStr(name));
    return VYR_GATE_ANSWER(RemovePort(VYRText::Of(name)) ? S_OK : E_FAIL);
}

VYRMemPort* VYRMemReference::AddPort(VYRMemType* type, const std::string& name, const VYRILinkableObject_var& pointed)
{
    if (name.empty() || FindPort(name)) return nullptr;
    VYRMemRef<VYRMemPort> port = VYRMemRef<VYRMemPort>::Adopt(new VYRMemPort(this, type, name, pointed));
    if (!port) return nullptr;
    _Ports.push_back(port);
    // The key views the port's own text and not the name argument, whose storage may end after the
    // call.
    _PortsByName.emplace(port->Name(), port.Get());
    port->Attach();
    // The list now shares the port, so it survives the local holder. The pointer returned is
    // borrowed from the list.
    return port.Get();
}

VYRMemPort* VYRMemReference::FindPort(std::string_view name) const
{
    auto found = _PortsByName.find(name);
    return found == _PortsByName.end() ? nullptr : found->second;
}

bool VYRMemReference::RemovePort(std::string_view name)
{
    auto indexed = _PortsByName.find(name);
    if (indexed == _PortsByName.end()) return false;
    VYRMemPort* port = indexed->second;
    // The map entry goes first, because its key views text inside the port, which may be destroyed
    // once the list lets go of it.
    _PortsByName.erase(indexed);
    auto held = std::find_if(_Ports.begin(), _Ports.end(),
                             [port](const VYRMemRef<VYRMemPort>& each) { return each.Get() == port; });
    // Detach needs a living port, so it comes before the erase below, which may release the last
    // reference.
    port->Detach();
    if (held != _Ports.end()) _Ports.erase(held);
    return true;
}

// ---- Kinds

VYRMemType* VYRMemReference::Discipline() const
{
    const VYRMemValueData* discipline = _Attributes.Find("V_discipline");
    VYRSessionData* session = VYRSessionData::Current();
    // Without a value or a session there is no type to look up, and the kind questions then answer
    // false.
    if (!discipline || !discipline->HasValue() || !session) return nullptr;
    return session->FindType(discipline->AsString());
}

bool VYRMemReference::DisciplineDerives(const char* typeName) const
{
    VYRMemType* discipline = Discipline();
    VYRSessionData* session = VYRSessionData::Current();
    VYRMemType* base = session ? session->FindType(typeName) : nullptr;
    // Both sides are type objects from the same session, so the test follows parents and not
    // names: a type whose parent is SharedSupportPart makes IsSupport true.
    return discipline && base && discipline->Derives(base);
}

bool VYRMemReference::IsSupport()
{
    VYR_GATE_VALUE("VYRIEnsPLMEntity::IsSupport", false);
    return DisciplineDerives("SharedSupportPart");
}

bool VYRMemReference::IsEquipment()
{
    VYR_GATE_VALUE("VYRIEnsPLMEntity::IsEquipment", false);
    return DisciplineDerives("SharedEquipmentPart");
}

// Any other type of the Equipments and Systems package.
bool VYRMemReference::IsOtherEnsType()
{
    VYR_GATE_VALUE("VYRIEnsPLMEntity::IsOtherEnsType", false);
    VYRMemType* discipline = Discipline();
    // Only the discipline's own package counts. A type defined in another package answers false
    // even if its parent belongs to this one.
    if (!discipline || discipline->Package() != EquipmentsAndSystems) return false;
    return !DisciplineDerives("SharedSupportPart") && !DisciplineDerives("SharedEquipmentPart");
}

bool VYRMemReference::IsProfiledSection()
{
    // The answer does not depend on the discipline, unlike the other kind questions.
    VYR_GATE_VALUE("VYRIEnsPLMEntity::IsProfiledSection", false);
    return false;
}

// ---- Attributes

HRESULT VYRMemReference::GetAttributeValue(const VYRUnicodeString& name, VYRICkeParm_var& parameter)
{
    VYR_GATE("VYRIEnsPLMAttrAccess::GetAttributeValue");
    return VYR_GATE_ANSWER(_Attributes.Read(VYRStr(name), parameter));
}

HRESULT VYRMemReference::SetAttributeValue(const VYRUnicodeString& name, const VYRICkeParm_var& parameter)
{
    VYR_GATE_ACTION("VYRIEnsPLMAttrAccess::SetAttributeValue");
    return VYR_GATE_ANSWER(_Attributes.Write(VYRStr(name), parameter));
}

// Sets the attribute named by the value to the value's text, adding it when it is not carried.
HRESULT VYRMemReference::SetValue(VYRIValue* value)
{
    VYR_GATE_ACTION("VYRIPsiPLMPropertiesForApplication::SetValue");
    if (!value) return E_INVALIDARG;
    std::string name;
    std::string text;
    // The platform's own parameter is read through its class; any other implementation is asked
    // through VYRIValue.
    if (VYRMemParm* parm = VYRMemIdentity::As<VYRMemParm>(value)) {
        name = parm->Name();
        // A parameter without a value gives empty text, so the attribute is still written and not
        // skipped.
        text = parm->Value().AsString();
    } else {
        name = VYRStr(value->GetValueName());
        text = VYRStr(value->GetValueText());
    }
    if (name.empty()) return E_INVALIDARG;
    return VYR_GATE_ANSWER(_Attributes.WriteText(name, text));
}

// ---- Representation instances

HRESULT VYRMemReference::GetNumberOfRepInstances(int& count)
{
    VYR_GATE("VYRIPLMRepInstances::GetNumberOfRepInstances");
    count = static_cast<int>(_RepInstances.size());
    return VYR_GATE_ANSWER(S_OK);
}

HRESULT VYRMemReference::ListRepInstances(VYRIPLMObjectIterator*& iterator)
{
    VYR_GATE("VYRIPLMRepInstances::ListRepInstances");
    if (iterator) return E_INVALIDARG;
    std::vector<VYRBaseUnknown_var> repInstances;
    for (const VYRMemRef<VYRMemRepInstance>& each : _RepInstances)
        repInstances.emplace_back(static_cast<VYRMemObject*>(each.Get()));
    VYRMemRef<VYRMemIterator> made = VYRMemIterator::Make(std::move(repInstances));
    if (!made) return E_OUTOFMEMORY;
    iterator = made->AsInterface();
    iterator->AddRef();
    return VYR_GATE_ANSWER(S_OK);
}

void VYRMemReference::AddRepInstance(VYRMemRepInstance* repInstance)
{
    // The list adds its own reference and the caller keeps its own. Duplicates are not looked for:
    // the same instance added twice is counted and listed twice.
    if (repInstance) _RepInstances.emplace_back(repInstance);
}

VYRMemRepInstance* VYRMemReference::FirstRepInstance() const
{
    // The pointer is borrowed and holds only as long as something keeps the instance.
    return _RepInstances.empty() ? nullptr : _RepInstances.front().Get();
}

void VYRMemReference::AddExtension(VYRMemExtension* extension)
{
    // The extension is shared, and the destructor later tells it to forget this owner.
    if (extension) _Extensions.emplace_back(extension);
}
