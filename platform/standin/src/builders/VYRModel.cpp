// The builders of product structures, ports, attributes, parameters, types and extensions. They
// work on the platform's objects directly, past the fault gate, so that a test's fixture never
// trips a fault armed for the operation under test. (The builders of part features are in
// VYRModelGeometry.cpp.)
#include "VYRModel.h"

#include "plm/VYRClientCoreRegistry.h"
#include "geometry/VYRGeometryFactory.h"
#include "VYRILinkableObject.h"
#include "plm/VYRMemExtType.h"
#include "plm/VYRMemExtension.h"
#include "plm/VYRMemIdentity.h"
#include "plm/VYRMemInstance.h"
#include "plm/VYRMemOccurrence.h"
#include "plm/VYRMemPLO.h"
#include "plm/VYRMemParm.h"
#include "plm/VYRMemPort.h"
#include "plm/VYRMemReference.h"
#include "plm/VYRMemRepInstance.h"
#include "plm/VYRMemType.h"
#include "plm/VYRSessionData.h"

namespace {

// Accepts null, so a builder can pass on a failed creation or lookup unchecked and its caller gets
// an empty handle.
VYRBaseUnknown_var HandleOf(VYRMemObject* object)
{
    return VYRBaseUnknown_var(object ? static_cast<VYRBaseUnknown*>(object) : nullptr);
}

// Makes the object, keeps it in the session and hands it back; null without a session or memory.
template <class T>
T* Kept(T* created)
{
    // The object already exists when this is called, so it is adopted before any test: on the
    // early return below the local reference drops it.
    VYRMemRef<T> object = VYRMemRef<T>::Adopt(created);
    VYRSessionData* session = VYRSessionData::Current();
    if (!object || !session) return nullptr;
    // The local reference ends with this function. The raw pointer handed back stays valid because
    // the session keeps the object, so Keep must come before the return.
    session->Keep(static_cast<VYRMemObject*>(object.Get()));
    return object.Get();
}

// A null name counts as empty text. With a representation, "Tray" gets a part named "Tray.Part"
// held by a representation instance named "Tray.Rep".
VYRMemReference* MakeReference(const char* name, bool withRepresentation)
{
    // Kept tests the session too, but only after its argument has been constructed; testing here
    // first means nothing is built without a session.
    if (!VYRSessionData::Current()) return nullptr;
    std::string referenceName = name ? name : "";
    VYRMemReference* reference = Kept(new VYRMemReference(referenceName));
    if (!reference || !withRepresentation) return reference;
    VYRBaseUnknown_var part = VYRGeometryFactory::CreatePart((referenceName + ".Part").c_str());
    VYRMemRef<VYRMemRepInstance> repInstance =
        VYRMemRef<VYRMemRepInstance>::Adopt(new VYRMemRepInstance(referenceName + ".Rep", part));
    // The representation instance is not passed to Kept: it lives on through the reference it is
    // added to. If it could not be made, the reference is still returned, and PartOf and
    // RepInstanceOf then answer null for it.
    if (repInstance) reference->AddRepInstance(repInstance.Get());
    return reference;
}

// Null when the handle does not hold a reference. The builders use this as their argument check,
// so a handle of the wrong kind leads to an empty result.
VYRMemReference* ReferenceIn(const VYRBaseUnknown_var& object)
{
    return VYRMemIdentity::As<VYRMemReference>(object.Ptr());
}

// The attributes of a reference or a port.
VYRMemAttributes* AttributesOf(const VYRBaseUnknown_var& object)
{
    // The address is that of the object's own attributes, not of a copy, because the setters below
    // write through it. An object that is neither a reference nor a port gives null, which turns
    // the setters into no-ops and makes the getters answer their defaults.
    if (VYRMemReference* reference = ReferenceIn(object)) return &reference->Attributes();
    if (VYRMemPort* port = VYRMemIdentity::As<VYRMemPort>(object.Ptr())) return &port->Attributes();
    return nullptr;
}

// A knowledge type a caller names without adding it first belongs to no package.
VYRMemType* TypeOrRoot(const char* name)
{
    // The empty texts stand for no parent and no package, and the final false marks the type as
    // not defined by the platform.
    VYRSessionData* session = VYRSessionData::Current();
    return session && name ? session->AddType(name, "", "", false) : nullptr;
}

// Only looks up, unlike TypeOrRoot: an unknown name gives null and adds nothing to the session,
// which is why Publish fails on a misspelt knowledge type.
VYRMemType* TypeNamed(const char* name)
{
    VYRSessionData* session = VYRSessionData::Current();
    return session && name ? session->FindType(name) : nullptr;
}

// The handle is built before the local parm goes out of scope, so the parameter is still
// referenced when the handle takes it. A failed Make gives an empty handle.
VYRBaseUnknown_var Parameter(const char* name, const VYRMemValueData& value)
{
    VYRMemRef<VYRMemParm> parm = VYRMemParm::Make(name ? name : "", value);
    return HandleOf(parm.Get());
}

}  // namespace

// ---- References, instances, occurrences

VYRBaseUnknown_var VYRModel::Reference(const char* name) { return HandleOf(MakeReference(name, true)); }

// Without a representation instance there is no context for a PLO, so Publish on such a reference
// points the port at the element itself even when throughPLO is true.
VYRBaseUnknown_var VYRModel::BareReference(const char* name) { return HandleOf(MakeReference(name, false)); }

VYRBaseUnknown_var VYRModel::TypedReference(const char* name, const char* discipline)
{
    VYRMemReference* reference = MakeReference(name, true);
    // Overwrites the empty "V_discipline" that the reference carries from the start; a null
    // discipline leaves it as empty text.
    if (reference) reference->Attributes().Put("V_discipline", VYRMemValueData::OfString(discipline ? discipline : ""));
    return HandleOf(reference);
}

// The type is stored only as the text of "V_discipline". It is not looked up among the knowledge
// types, so any name is accepted.
VYRBaseUnknown_var VYRModel::SupportReference(const char* name, const char* type) { return TypedReference(name, type); }

VYRBaseUnknown_var VYRModel::EquipmentReference(const char* name, const char* type)
{
    return TypedReference(name, type);
}

VYRBaseUnknown_var VYRModel::Instance(const VYRBaseUnknown_var& reference, const VYRBaseUnknown_var& parent,
                                      const char* name)
{
    VYRMemReference* instantiated = ReferenceIn(reference);
    if (!instantiated) return VYRBaseUnknown_var();
    // The default name has a fixed suffix and no counter: two unnamed instances of "Tray" are both
    // called "Tray.1".
    std::string instanceName = name ? name : instantiated->Name() + ".1";
    VYRMemReference* aggregating = ReferenceIn(parent);
    // Reached for a null parent and also for a handle that is not a reference. The new root is a
    // bare one: for an instance "Tray.1" it is named "Tray.1.Root" and has no part.
    if (!aggregating) aggregating = MakeReference((instanceName + ".Root").c_str(), false);
    if (!aggregating) return VYRBaseUnknown_var();
    return HandleOf(Kept(new VYRMemInstance(instantiated, aggregating, instanceName)));
}

VYRBaseUnknown_var VYRModel::Occurrence(const std::vector<VYRBaseUnknown_var>& instancePath)
{
    if (instancePath.empty()) return VYRBaseUnknown_var();
    std::vector<VYRMemRef<VYRMemInstance>> path;
    for (const VYRBaseUnknown_var& each : instancePath) {
        VYRMemInstance* instance = VYRMemIdentity::As<VYRMemInstance>(each.Ptr());
        // One entry that is not an instance rejects the whole path, so an occurrence is not built
        // from a shortened one.
        if (!instance) return VYRBaseUnknown_var();
        path.emplace_back(instance);
    }
    return HandleOf(Kept(new VYRMemOccurrence(std::move(path))));
}

// Looks only at the first representation instance; a bare reference, or a handle that is no
// reference, gives an empty handle.
VYRBaseUnknown_var VYRModel::PartOf(const VYRBaseUnknown_var& reference)
{
    VYRMemReference* found = ReferenceIn(reference);
    VYRMemRepInstance* repInstance = found ? found->FirstRepInstance() : nullptr;
    return repInstance ? repInstance->Part() : VYRBaseUnknown_var();
}

VYRBaseUnknown_var VYRModel::RepInstanceOf(const VYRBaseUnknown_var& reference)
{
    VYRMemReference* found = ReferenceIn(reference);
    return HandleOf(found ? found->FirstRepInstance() : nullptr);
}

// ---- Ports

VYRBaseUnknown_var VYRModel::Publish(const VYRBaseUnknown_var& reference, const char* name,
                                     const VYRBaseUnknown_var& element, bool throughPLO, const char* knowledgeType)
{
    VYRMemReference* owner = ReferenceIn(reference);
    VYRMemType* type = TypeNamed(knowledgeType);
    // Checked before any PLO is made, so a refused call creates nothing. The knowledge type must
    // already be known to the session.
    if (!owner || !type || !name) return VYRBaseUnknown_var();

    VYRILinkableObject_var pointed;
    VYRMemRepInstance* context = owner->FirstRepInstance();
    // Declared outside the branch so that the PLO stays referenced until AddPort has been given
    // the pointer to it.
    VYRMemRef<VYRMemPLO> plo;
    // Three cases follow. With throughPLO, a context and an element, the port points at a PLO.
    // With an element but no throughPLO or no context, it points at the element. With no element,
    // pointed stays null and the port is still made.
    if (throughPLO && context && element) {
        plo = VYRMemPLO::Make(element, HandleOf(context));
        if (!plo) return VYRBaseUnknown_var();
        pointed = plo->AsLinkable();
    } else if (element) {
        // Pointing directly needs the element to offer VYRILinkableObject; one that does not is
        // refused here, so the port is not created empty by mistake.
        pointed = VYRMemIdentity::As<VYRILinkableObject>(element.Ptr());
        if (!pointed) return VYRBaseUnknown_var();
    }
    return HandleOf(owner->AddPort(type, name, pointed));
}

VYRBaseUnknown_var VYRModel::EmptyPort(const VYRBaseUnknown_var& reference, const char* name, const char* knowledgeType)
{
    // The null element skips both branches of Publish, which leaves the port without a target; the
    // checks on reference, name and knowledge type still apply.
    return Publish(reference, name, VYRBaseUnknown_var(), false, knowledgeType);
}

VYRBaseUnknown_var VYRModel::PortNamed(const VYRBaseUnknown_var& reference, const char* name)
{
    VYRMemReference* owner = ReferenceIn(reference);
    return HandleOf(owner && name ? owner->FindPort(name) : nullptr);
}

std::vector<std::string> VYRModel::PortNames(const VYRBaseUnknown_var& reference)
{
    std::vector<std::string> names;
    VYRMemReference* owner = ReferenceIn(reference);
    if (!owner) return names;
    for (const VYRMemRef<VYRMemPort>& port : owner->Ports()) names.emplace_back(port->Name());
    return names;
}

VYRBaseUnknown_var VYRModel::PublishedElement(const VYRBaseUnknown_var& reference, const char* name)
{
    VYRMemReference* owner = ReferenceIn(reference);
    VYRMemPort* port = owner && name ? owner->FindPort(name) : nullptr;
    if (!port || !port->Pointed()) return VYRBaseUnknown_var();
    // Undoes what Publish did: a port made through a PLO answers the PLO's target, so publishing a
    // point and asking for it by port name gives the point, not the PLO.
    if (VYRMemPLO* plo = VYRMemIdentity::As<VYRMemPLO>(port->Pointed().Ptr())) return VYRBaseUnknown_var(plo->Target());
    // The port holds an interface pointer, so a directly published element is taken back to its
    // base identity before it is handed out.
    return VYRBaseUnknown_var(VYRMemIdentity::Handle(port->Pointed().Ptr()));
}

std::string VYRModel::KnowledgeTypeOf(const VYRBaseUnknown_var& port)
{
    VYRMemPort* found = VYRMemIdentity::As<VYRMemPort>(port.Ptr());
    return found && found->Type() ? found->Type()->Name() : std::string();
}

// ---- Attributes

void VYRModel::SetString(const VYRBaseUnknown_var& object, const char* attribute, const char* value)
{
    VYRMemAttributes* attributes = AttributesOf(object);
    // A null value is stored as empty text, not as a missing value; SetNoValue is the call for an
    // attribute that carries none.
    if (attributes && attribute) attributes->Put(attribute, VYRMemValueData::OfString(value ? value : ""));
}

void VYRModel::SetInteger(const VYRBaseUnknown_var& object, const char* attribute, int value)
{
    VYRMemAttributes* attributes = AttributesOf(object);
    if (attributes && attribute) attributes->Put(attribute, VYRMemValueData::OfInteger(value));
}

void VYRModel::SetLength(const VYRBaseUnknown_var& object, const char* attribute, double value)
{
    VYRMemAttributes* attributes = AttributesOf(object);
    // The number is stored as given, with no unit conversion here, under the kind Length.
    if (attributes && attribute) attributes->Put(attribute, VYRMemValueData::OfLength(value));
}

// Keeps the attribute's kind when it is carried already.
void VYRModel::SetNoValue(const VYRBaseUnknown_var& object, const char* attribute)
{
    VYRMemAttributes* attributes = AttributesOf(object);
    if (!attributes || !attribute) return;
    if (VYRMemValueData* value = attributes->Find(attribute)) {
        // Clears the stored entry in place, so an Integer attribute is still of kind Integer
        // afterwards.
        value->ClearValue();
        return;
    }
    // An attribute not carried yet is added with kind String. Afterwards HasAttribute answers true
    // and HasValue false.
    attributes->Put(attribute, VYRMemValueData(VYRMemValueData::String));
}

void VYRModel::RemoveAttribute(const VYRBaseUnknown_var& object, const char* attribute)
{
    VYRMemAttributes* attributes = AttributesOf(object);
    if (attributes && attribute) attributes->Remove(attribute);
}

// True also for an attribute carried without a value; HasValue tells the two apart.
bool VYRModel::HasAttribute(const VYRBaseUnknown_var& object, const char* attribute)
{
    VYRMemAttributes* attributes = AttributesOf(object);
    return attributes && attribute && attributes->Carries(attribute);
}

bool VYRModel::HasValue(const VYRBaseUnknown_var& object, const char* attribute)
{
    VYRMemAttributes* attributes = AttributesOf(object);
    const VYRMemValueData* value = attributes && attribute ? attributes->Find(attribute) : nullptr;
    // False covers three cases: the object has no attributes, does not carry this one, or carries
    // it without a value.
    return value && value->HasValue();
}

std::string VYRModel::GetString(const VYRBaseUnknown_var& object, const char* attribute)
{
    VYRMemAttributes* attributes = AttributesOf(object);
    const VYRMemValueData* value = attributes && attribute ? attributes->Find(attribute) : nullptr;
    // Empty text also stands for an attribute that is not carried or an object of another kind, so
    // ask HasAttribute first where the difference matters.
    return value ? value->AsString() : std::string();
}

int VYRModel::GetInteger(const VYRBaseUnknown_var& object, const char* attribute)
{
    VYRMemAttributes* attributes = AttributesOf(object);
    const VYRMemValueData* value = attributes && attribute ? attributes->Find(attribute) : nullptr;
    // A stored 0 and an absent attribute give the same answer.
    return value ? value->AsInteger() : 0;
}

double VYRModel::GetReal(const VYRBaseUnknown_var& object, const char* attribute)
{
    VYRMemAttributes* attributes = AttributesOf(object);
    const VYRMemValueData* value = attributes && attribute ? attributes->Find(attribute) : nullptr;
    return value ? value->AsReal() : 0.0;
}

// ---- Parameters

VYRBaseUnknown_var VYRModel::LengthParameter(const char* name, double value)
{
    return Parameter(name, VYRMemValueData::OfLength(value));
}

VYRBaseUnknown_var VYRModel::IntegerParameter(const char* name, int value)
{
    return Parameter(name, VYRMemValueData::OfInteger(value));
}

VYRBaseUnknown_var VYRModel::StringParameter(const char* name, const char* value)
{
    // A null text becomes an empty one, so this parameter still has a value, unlike one from
    // ValuelessParameter.
    return Parameter(name, VYRMemValueData::OfString(value ? value : ""));
}

VYRBaseUnknown_var VYRModel::ValuelessParameter(const char* name)
{
    // The kind is Length although no value is set, so the parameter has a type to report while it
    // is empty.
    return Parameter(name, VYRMemValueData(VYRMemValueData::Length));
}

// ---- Types and extensions

void VYRModel::AddType(const char* name, const char* parent, const char* package)
{
    VYRSessionData* session = VYRSessionData::Current();
    // Null parent and package are passed as empty texts, meaning none given; the final false marks
    // the type as the caller's, not the platform's.
    if (session && name) session->AddType(name, parent ? parent : "", package ? package : "", false);
}

VYRBaseUnknown_var VYRModel::Type(const char* name) { return HandleOf(TypeNamed(name)); }

VYRBaseUnknown_var VYRModel::Extension(const VYRBaseUnknown_var& reference, const char* lateType,
                                       const char* knowledgeType)
{
    VYRMemReference* owner = ReferenceIn(reference);
    // Runs before the other arguments are checked, so an unknown knowledge type is added to the
    // session even when the call then returns an empty handle.
    VYRMemType* type = TypeOrRoot(knowledgeType);
    if (!owner || !type || !lateType) return VYRBaseUnknown_var();
    VYRMemRef<VYRMemExtType> extensionType = VYRMemRef<VYRMemExtType>::Adopt(new VYRMemExtType(lateType, type));
    if (!extensionType) return VYRBaseUnknown_var();
    VYRMemRef<VYRMemExtension> extension =
        VYRMemRef<VYRMemExtension>::Adopt(new VYRMemExtension(owner, lateType, extensionType.Get()));
    if (!extension) return VYRBaseUnknown_var();
    // The local references end with this function; attaching the extension to its owner is what
    // makes it part of the reference's data.
    owner->AddExtension(extension.Get());
    return HandleOf(extension.Get());
}

// ---- Update and client core

void VYRModel::SetUpdateHandsBackObject(bool giveObject)
{
    // The switch belongs to the session, not to one port, so it applies to the updates of all its
    // ports. Without a session the call has no effect.
    if (VYRSessionData* session = VYRSessionData::Current()) session->SetUpdateHandsBackObject(giveObject);
}

int VYRModel::UpdateCount(const VYRBaseUnknown_var& port)
{
    VYRMemPort* found = VYRMemIdentity::As<VYRMemPort>(port.Ptr());
    return found ? found->UpdateCount() : 0;
}

// Read from the client core registry; no session is looked up here.
std::vector<std::string> VYRModel::RegisteredEditors() { return VYRClientCoreRegistry::Editors(); }

std::vector<std::string> VYRModel::RegisteredKeys() { return VYRClientCoreRegistry::Keys(); }
