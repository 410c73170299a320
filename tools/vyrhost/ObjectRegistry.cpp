#include "ObjectRegistry.h"

#include "VYRIMechanicalFeature.h"
#include "VYRISpecObject.h"
#include "VYRModel.h"

void ObjectRegistry::Add(const std::string& id, Kind kind, const VYRBaseUnknown_var& object,
                         const std::string& reference)
{
    _Entries.push_back(Entry{id, kind, object, reference});
    if (!_ById.try_emplace(_Entries.back().id, _Entries.size() - 1).second) {
        _Entries.pop_back();
        return;
    }
    VYRBaseUnknown* identity = IdentityOf(object);
    if (!identity) return;
    if (kind == Kind::Feature) _Features.emplace(identity, _Entries.size() - 1);
    if (kind != Kind::Reference) return;
    VYRBaseUnknown_var part = VYRModel::PartOf(object);
    if (!part) return;
    _PartOwners.emplace(IdentityOf(part), id);
    for (int position = 1; position <= 3; ++position)
        if (VYRBaseUnknown* plane = IdentityOf(VYRModel::ReferencePlane(part, position)))
            _ReferencePlanes.emplace(plane, std::make_pair(id, position));
}

void ObjectRegistry::Reserve(std::size_t ids, std::size_t features, std::size_t references)
{
    _ById.reserve(ids);
    _Features.reserve(features);
    _PartOwners.reserve(references);
    _ReferencePlanes.reserve(3 * references);
}

const ObjectRegistry::Entry* ObjectRegistry::Find(std::string_view id) const
{
    auto found = _ById.find(id);
    return found == _ById.end() ? nullptr : &_Entries[found->second];
}

std::vector<const ObjectRegistry::Entry*> ObjectRegistry::OfKind(Kind kind) const
{
    std::vector<const Entry*> found;
    for (const Entry& entry : _Entries)
        if (entry.kind == kind) found.push_back(&entry);
    return found;
}

void ObjectRegistry::Clear()
{
    _Features.clear();
    _PartOwners.clear();
    _ReferencePlanes.clear();
    _ById.clear();
    _Entries.clear();
}

ObjectRegistry::Placement ObjectRegistry::PlaceOf(const VYRBaseUnknown_var& element) const
{
    Placement placement;
    VYRBaseUnknown* identity = IdentityOf(element);
    if (!identity) return placement;
    auto part = _PartOwners.find(PartHolding(element));
    if (part != _PartOwners.end()) placement.owner = part->second;

    if (auto declared = _Features.find(identity); declared != _Features.end()) {
        placement.label = _Entries[declared->second].id;
    } else if (auto plane = _ReferencePlanes.find(identity); plane != _ReferencePlanes.end()) {
        placement.owner = plane->second.first;
        placement.referencePlane = plane->second.second;
        placement.label = FreeLabel(placement.owner, ReferencePlaneName(placement.referencePlane));
    } else if (!placement.owner.empty()) {
        placement.label = FreeLabel(placement.owner, VYRModel::FeatureName(element));
    } else {
        placement.label = "(element of no part of the model)";
    }
    return placement;
}

std::string ObjectRegistry::FreeLabel(const std::string& owner, const std::string& name) const
{
    // Names in a part hold no '#', so a numbered label is never another element's plain one.
    const std::string label = owner + "/" + name;
    auto taken = [this](const std::string& candidate) {
        const Entry* entry = Find(candidate);
        return entry && entry->kind != Kind::Section;  // sections are not saved, their ids never clash
    };
    if (!taken(label)) return label;
    for (int number = 2;; ++number)
        if (!taken(label + "#" + std::to_string(number))) return label + "#" + std::to_string(number);
}

const char* ObjectRegistry::ReferencePlaneName(int position)
{
    static const char* const names[] = {"", "XY", "YZ", "ZX"};
    return position >= 1 && position <= 3 ? names[position] : "";
}

VYRBaseUnknown* ObjectRegistry::IdentityOf(const VYRBaseUnknown_var& object)
{
    if (!object) return nullptr;
    VYRBaseUnknown* identity = nullptr;
    if (FAILED(object->QueryInterface(CLSID_VYRBaseUnknown, reinterpret_cast<void**>(&identity)))) return nullptr;
    // Only the address is wanted: the caller's handle keeps the object alive.
    if (identity) identity->Release();
    return identity;
}

bool ObjectRegistry::Same(const VYRBaseUnknown_var& a, const VYRBaseUnknown_var& b)
{
    VYRBaseUnknown* identity = IdentityOf(a);
    return identity && identity == IdentityOf(b);
}

VYRBaseUnknown* ObjectRegistry::PartHolding(const VYRBaseUnknown_var& element)
{
    VYRIMechanicalFeature_var feature(element);
    if (!feature) return nullptr;
    VYRISpecObject_var part = feature->GetPart();
    return IdentityOf(VYRBaseUnknown_var(part));
}
