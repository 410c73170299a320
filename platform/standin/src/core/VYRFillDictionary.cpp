/*
 * Fills and reads the shared registry: implementation entries, identifiers, and creation functions
 * under a name. The dictionary calls write to the journal before they check their arguments, so a
 * registration that is then ignored still appears there, and what they store is tagged with the
 * registry's Loading value. VYRInstantiateComponent uses the registered creators to build an
 * object by name and query it for an interface.
 */
#include <string>

#include "VYRBaseUnknown_var.h"
#include "VYRComponents.h"
#include "VYRDictionary.h"
#include "VYRFaultGate.h"
#include "VYRJournal.h"
#include "VYRRegistry.h"

namespace {

std::string NameOf(const VYRMetaClass* meta) { return meta ? meta->IsA() : "(null)"; }

}  // namespace

VYRFillDictionary::VYRFillDictionary(VYRMetaClass* implementation, VYRMetaClass* interfaceMeta,
                                     VYRCreateBOAFunction creation, const char* fourth, int fifth)
{
    VYR_JOURNAL("VYRFillDictionary " + NameOf(implementation) + " " + NameOf(interfaceMeta) + " " +
                VYRJournal::Text(fourth) + " " + std::to_string(fifth));
    // VYRBinding::Bind uses the implementation and the creation function of an entry without
    // testing them, so an incomplete registration must not get in.
    if (!implementation || !interfaceMeta || !creation) return;
    VYRRegistry& registry = VYRRegistry::Get();
    registry.AddEntry({implementation, interfaceMeta, creation, registry.Loading()});
}

VYRFillDictionary::VYRFillDictionary(const IID& iid, const CLSID& clsid, VYRMetaClass* meta, const char* last)
{
    VYR_JOURNAL("VYRFillDictionary IID " + NameOf(meta) + " " + VYRJournal::Guid(iid) + " " + VYRJournal::Guid(clsid) +
                " " + VYRJournal::Text(last));
    // Only the identifier and the meta object are stored; the class identifier and the last text
    // go to the journal alone.
    if (!meta) return;
    VYRRegistry& registry = VYRRegistry::Get();
    registry.Identifiers.push_back({iid, meta, registry.Loading()});
}

void VYRFillDictionary::RegisterFunctionCreation(const char* name, VYRCreationFunction creator)
{
    VYR_JOURNAL(std::string("RegisterFunctionCreation ") + (name ? name : "(null)"));
    if (!name || !creator) return;
    VYRRegistry& registry = VYRRegistry::Get();
    // A name registered again replaces its earlier creator.
    registry.Creators[name] = {creator, registry.Loading()};
}

void AddDictionary(const IID& iid, const CLSID& clsid, const char* name, const char* text, const char* text2,
                   VYRMetaClass* meta, const char* text3, void* pointer, int i1, int i2, int i3, const char* text4)
{
    // The name first, then every argument in order.
    VYR_JOURNAL(std::string("AddDictionary ") + (name ? name : "(null)") + " " + VYRJournal::Guid(iid) + " " +
                VYRJournal::Guid(clsid) + " " + VYRJournal::Text(name) + " " + VYRJournal::Text(text) + " " +
                VYRJournal::Text(text2) + " " + NameOf(meta) + " " + VYRJournal::Text(text3) + " " +
                (pointer ? "pointer" : "(null)") + " " + std::to_string(i1) + " " + std::to_string(i2) + " " +
                std::to_string(i3) + " " + VYRJournal::Text(text4));
    // As above, only iid and meta reach the registry; the remaining arguments are just journalled.
    if (!meta) return;
    VYRRegistry& registry = VYRRegistry::Get();
    registry.Identifiers.push_back({iid, meta, registry.Loading()});
}

void VYRRegisterComponent(const char* name, VYRCreationFunction creator)
{
    if (!name || !creator) return;
    VYRRegistry::Get().Components[name] = creator;
}

VYRCreationFunction VYRFindCreationFunction(const char* name)
{
    if (!name) return nullptr;
    auto& creators = VYRRegistry::Get().Creators;
    // A find and not an index, so that asking for an unknown name adds no empty creator to the
    // map.
    auto found = creators.find(name);
    return found == creators.end() ? nullptr : found->second.Function;
}

// Components of the platform first, then creators registered by modules.
HRESULT VYRInstantiateComponent(const char* name, const IID& iid, void** ppv)
{
    if (!ppv) return E_INVALIDARG;
    *ppv = nullptr;
    if (!name || !*name) return E_INVALIDARG;
    // The argument checks come first, so a call with bad arguments never reaches the gate. The
    // output is already null by this point.
    VYR_GATE("VYRInstantiateComponent");

    VYRCreationFunction creator = nullptr;
    auto& components = VYRRegistry::Get().Components;
    auto component = components.find(name);
    if (component != components.end()) creator = component->second;
    // A module's creator is used only if no platform component has the name, so a module cannot
    // replace a component by registering the same name.
    if (!creator) creator = VYRFindCreationFunction(name);
    if (!creator) return E_FAIL;

    VYRBaseUnknown* created = creator();
    if (!created) return E_OUTOFMEMORY;
    // The handle keeps the object alive during the query. For an object that starts with one
    // reference, the count goes to 2 here, back to 1 at the release and to 2 with a successful
    // query; when the handle goes, the caller's reference remains. After a failed query that last
    // step destroys the object.
    VYRBaseUnknown_var held(created);
    created->Release();

    HRESULT status = created->QueryInterface(iid, ppv);
    // Success with a null pointer does not count as success; it falls through and is answered as
    // E_NOINTERFACE.
    if (SUCCEEDED(status) && *ppv) return VYR_GATE_ANSWER(status);
    *ppv = nullptr;
    return VYR_GATE_ANSWER(FAILED(status) ? status : E_NOINTERFACE);
}
