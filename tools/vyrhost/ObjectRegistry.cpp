#include "ObjectRegistry.h"

#include "VYRModel.h"

void ObjectRegistry::Add(const std::string& id, Kind kind, const VYRBaseUnknown_var& object, const std::string& reference)
{
    _Entries.push_back(Entry{id, kind, object, reference});
}

const ObjectRegistry::Entry* ObjectRegistry::Find(const std::string& id) const
{
    for (const Entry& entry : _Entries)
        if (entry.id == id) return &entry;
    return nullptr;
}

std::vector<const ObjectRegistry::Entry*> ObjectRegistry::OfKind(Kind kind) const
{
    std::vector<const Entry*> found;
    for (const Entry& entry : _Entries)
        if (entry.kind == kind) found.push_back(&entry);
    return found;
}

std::string ObjectRegistry::LabelOf(const VYRBaseUnknown_var& element) const
{
    if (!element) return std::string();
    for (const Entry& entry : _Entries)
        if (entry.kind == Kind::Feature && Same(entry.object, element)) return entry.id;
    for (const Entry* reference : OfKind(Kind::Reference)) {
        VYRBaseUnknown_var part = VYRModel::PartOf(reference->object);
        if (!part) continue;
        for (int position = 1; position <= 3; ++position)
            if (Same(VYRModel::ReferencePlane(part, position), element))
                return reference->id + "/" + ReferencePlaneName(position);
        if (VYRModel::PartHolds(part, element)) return reference->id + "/" + VYRModel::FeatureName(element);
    }
    return "(element of no part of the model)";
}

std::string ObjectRegistry::OwnerOf(const VYRBaseUnknown_var& element) const
{
    for (const Entry* reference : OfKind(Kind::Reference)) {
        VYRBaseUnknown_var part = VYRModel::PartOf(reference->object);
        if (part && VYRModel::PartHolds(part, element)) return reference->id;
    }
    return std::string();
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
