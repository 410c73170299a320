/*
 * Keeps the host's objects under their ids and tells where an element stands in the model. Add
 * copies the id's text into a block store, makes an entry in a deque and indexes it by id and, for
 * features and parts, by object address. PlaceOf goes the other way: from an element's address it
 * tries the declared features, then the reference planes, then the element's name in its part. The
 * indexes hold pointers and views into entries and blocks, so Clear empties them all together.
 */
#include "ObjectRegistry.h"

#include <algorithm>
#include <cstring>

#include "VYRIMechanicalFeature.h"
#include "VYRISpecObject.h"
#include "VYRModel.h"

namespace {

constexpr std::size_t IdBlockSize = 64 * 1024;

}  // namespace

const ObjectRegistry::Entry* ObjectRegistry::Add(std::string_view id, Kind kind, const VYRBaseUnknown_var& object,
                                                 std::string_view reference)
{
    // Most entries name the reference just added, or themselves: a look-up only for the others.
    const Entry* referenceEntry = nullptr;
    if (!_Entries.empty() && _Entries.back().referenceEntry && _Entries.back().referenceEntry->id == reference)
        referenceEntry = _Entries.back().referenceEntry;
    else if (reference != id)
        referenceEntry = Find(reference);

    // One probe: the slot is filled only when the id is new (an id given twice keeps its first).
    Entry* made = nullptr;
    _ById.lazy_emplace(id, [&](const auto& construct) {
        made = &_Entries.emplace_back();
        // The key must view this kept copy, since the caller's text may be gone after the call.
        made->id = Keep(id);
        construct(made->id, made);
    });
    if (!made) return nullptr;
    Entry& entry = *made;
    entry.kind = kind;
    entry.object = object;
    if (referenceEntry) {
        entry.reference = referenceEntry->id;
        entry.referenceEntry = referenceEntry;
    } else if (reference == id) {
        entry.reference = entry.id;
        entry.referenceEntry = &entry;
    } else {
        // With no entry to point to, only the name is kept, and ReferenceOf looks it up at each
        // call.
        entry.reference = Keep(reference);  // a reference not known (yet)
    }

    if (kind == Kind::Feature) {
        // An object declared under two ids is labelled with the first: emplace leaves an existing
        // key alone.
        if (VYRBaseUnknown* identity = IdentityOf(object)) _Features.emplace(identity, &entry);
    } else if (kind == Kind::Reference && object) {
        entry.part = VYRModel::PartOf(object);
        if (VYRBaseUnknown* part = IdentityOf(entry.part)) {
            // Likewise, when two references share a part, the one added first owns it.
            _PartOwners.emplace(part, &entry);
            _PlanesToList.push_back(&entry);
        }
    }
    return &entry;
}

void ObjectRegistry::ListReferencePlanes() const
{
    _ReferencePlanes.reserve(_ReferencePlanes.size() + 3 * _PlanesToList.size());
    for (const Entry* reference : _PlanesToList)
        for (int position = 1; position <= 3; ++position)
            if (VYRBaseUnknown* plane = IdentityOf(VYRModel::ReferencePlane(reference->part, position)))
                _ReferencePlanes.emplace(plane, ReferencePlane{reference, position});
    // Emptied so that a part is asked for its planes once; references added later queue up for the
    // next call.
    _PlanesToList.clear();
}

std::string_view ObjectRegistry::Keep(std::string_view id)
{
    // An id is never split: with 10 bytes left, one of 20 opens a new 65536-byte block and the 10
    // stay unused. An id longer than that gets a block of exactly its size.
    if (id.size() > _IdRoom) {
        const std::size_t size = std::max(IdBlockSize, id.size());
        _IdBlocks.push_back(std::make_unique_for_overwrite<char[]>(size));
        _IdEnd = _IdBlocks.back().get();
        _IdRoom = size;
    }
    // Before the first block _IdEnd is null, and memcpy must not be given a null pointer even for
    // zero bytes.
    if (!id.empty()) std::memcpy(_IdEnd, id.data(), id.size());
    const std::string_view kept(_IdEnd, id.size());
    _IdEnd += id.size();
    _IdRoom -= id.size();
    return kept;
}

void ObjectRegistry::Reserve(std::size_t ids, std::size_t features, std::size_t references)
{
    _ById.reserve(ids);
    _Features.reserve(features);
    _PartOwners.reserve(references);
    _PlanesToList.reserve(references);
}

const ObjectRegistry::Entry* ObjectRegistry::Find(std::string_view id) const
{
    auto found = _ById.find(id);
    return found == _ById.end() ? nullptr : found->second;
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
    _PlanesToList.clear();
    _ById.clear();
    _Entries.clear();
    _IdBlocks.clear();
    // Without this reset, the next Keep would write into a freed block.
    _IdEnd = nullptr;
    _IdRoom = 0;
}

ObjectRegistry::Placement ObjectRegistry::PlaceOf(const VYRBaseUnknown_var& element) const
{
    Placement placement;
    VYRBaseUnknown* identity = IdentityOf(element);
    if (!identity) return placement;
    // PartHolding may give null, which matches nothing because Add records no null part.
    auto part = _PartOwners.find(PartHolding(element));
    if (part != _PartOwners.end()) placement.owner = part->second->id;

    if (auto declared = _Features.find(identity); declared != _Features.end()) {
        placement.label = declared->second->id;
        return placement;
    }
    if (!_PlanesToList.empty()) ListReferencePlanes();
    if (auto plane = _ReferencePlanes.find(identity); plane != _ReferencePlanes.end()) {
        // The owner comes from the plane's own record, so it is set even when PartHolding found no
        // part.
        placement.owner = plane->second.reference->id;
        placement.referencePlane = plane->second.position;
        placement.label = FreeLabel(placement.owner, ReferencePlaneName(placement.referencePlane));
    } else if (!placement.owner.empty()) {
        placement.label = FreeLabel(placement.owner, VYRModel::FeatureName(element));
    } else {
        placement.label = "(element of no part of the model)";
    }
    return placement;
}

std::string ObjectRegistry::FreeLabel(std::string_view owner, std::string_view name) const
{
    // Names in a part hold no '#', so a numbered label is never another element's plain one.
    std::string label;
    label.reserve(owner.size() + 1 + name.size());
    label.append(owner).append(1, '/').append(name);
    auto taken = [this](const std::string& candidate) {
        const Entry* entry = Find(candidate);
        return entry && entry->kind != Kind::Section;  // sections are not saved, their ids never clash
    };
    if (!taken(label)) return label;
    // With "Tray/Line.1" and "Tray/Line.1#2" both taken, this gives "Tray/Line.1#3".
    for (int number = 2;; ++number)
        if (!taken(label + "#" + std::to_string(number))) return label + "#" + std::to_string(number);
}

const char* ObjectRegistry::ReferencePlaneName(int position)
{
    static const char* const names[] = {"", "XY", "YZ", "ZX"};
    return position >= 1 && position <= 3 ? names[position] : "";
}

// Handles to different interfaces of one object differ in address; asking each for the base
// interface gives one comparable pointer. The caller owns no count on it.
VYRBaseUnknown* ObjectRegistry::IdentityOf(const VYRBaseUnknown_var& object)
{
    if (!object) return nullptr;
    VYRBaseUnknown* identity = nullptr;
    if (FAILED(object->QueryInterface(CLSID_VYRBaseUnknown, reinterpret_cast<void**>(&identity)))) return nullptr;
    // Only the address is wanted: the caller's handle keeps the object alive.
    if (identity) identity->Release();
    return identity;
}

// Two nulls are not the same object.
bool ObjectRegistry::Same(const VYRBaseUnknown_var& a, const VYRBaseUnknown_var& b)
{
    VYRBaseUnknown* identity = IdentityOf(a);
    return identity && identity == IdentityOf(b);
}

// The part is asked for at each call, so the answer follows an element that has changed parts.
VYRBaseUnknown* ObjectRegistry::PartHolding(const VYRBaseUnknown_var& element)
{
    VYRIMechanicalFeature_var feature(element);
    if (!feature) return nullptr;
    VYRISpecObject_var part = feature->GetPart();
    return IdentityOf(part);
}
