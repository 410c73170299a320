// The objects the host built or was handed, by the ids a file gives them, and the labels under
// which any element is shown: its id, or, for an element the module made, the reference whose
// part holds it and its name in that part ("Tray/Line.1"). Every look-up goes through an index.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "VYRBaseUnknown_var.h"
#include "absl/container/flat_hash_map.h"

class ObjectRegistry {
public:
    enum class Kind { Reference, Instance, Occurrence, Feature, Section };

    // The ids are the registry's own, end to end in one store; an entry and the index only view
    // them, so that a look-up touches a small slot and the entry it names.
    struct Entry {
        std::string_view id;
        Kind kind;
        VYRBaseUnknown_var object;
        std::string_view reference;             // the reference a product object or a feature belongs to
        const Entry* referenceEntry = nullptr;  // that reference's entry, when it came first (or is this one)
        VYRBaseUnknown_var part;                // a built reference's part; null for any other entry
    };

    // Where an element stands: its label, the id of the reference whose part holds it (empty when
    // none does), and, for a reference plane of that part, its position (1 XY, 2 YZ, 3 ZX).
    struct Placement {
        std::string label;
        std::string owner;
        int referencePlane = 0;
    };

    ObjectRegistry() = default;
    ObjectRegistry(const ObjectRegistry&) = delete;
    ObjectRegistry& operator=(const ObjectRegistry&) = delete;

    // An id given twice keeps its first object: null then, else the entry made.
    const Entry* Add(std::string_view id, Kind kind, const VYRBaseUnknown_var& object, std::string_view reference);
    const Entry* Find(std::string_view id) const;
    // The entry of the reference an entry belongs to; null when there is none.
    const Entry* ReferenceOf(const Entry& entry) const
    {
        return entry.referenceEntry ? entry.referenceEntry : Find(entry.reference);
    }
    // Room for this many ids, of which so many features and references, so that no index is rebuilt
    // as they come.
    void Reserve(std::size_t ids, std::size_t features, std::size_t references);
    std::vector<const Entry*> OfKind(Kind kind) const;
    // Lets every object go (before the session ends).
    void Clear();

    // The label of an element; empty for null, "(element of no part of the model)" when no
    // known reference's part holds it. The label of an element the module made never equals an id
    // of the structure: where "Tray/Line.1" is one, the element is "Tray/Line.1#2".
    std::string LabelOf(const VYRBaseUnknown_var& element) const { return PlaceOf(element).label; }
    // The id of the reference whose part holds the element; empty when none does.
    std::string OwnerOf(const VYRBaseUnknown_var& element) const { return PlaceOf(element).owner; }
    Placement PlaceOf(const VYRBaseUnknown_var& element) const;
    // The reference planes' names in a label, by position.
    static const char* ReferencePlaneName(int position);

    // The object itself, whichever interface the handle holds; null for null.
    static VYRBaseUnknown* IdentityOf(const VYRBaseUnknown_var& object);
    static bool Same(const VYRBaseUnknown_var& a, const VYRBaseUnknown_var& b);
    // The part that holds the element now; null when none does (or it was removed from its part).
    static VYRBaseUnknown* PartHolding(const VYRBaseUnknown_var& element);

private:
    struct ReferencePlane {
        const Entry* reference;
        int position;
    };

    std::string_view Keep(std::string_view id);
    // The reference planes of the parts recorded so far, found only once an element needs them
    // (most labels are declared ids, which never do).
    void ListReferencePlanes() const;
    std::string FreeLabel(std::string_view owner, std::string_view name) const;

    // Blocks of ids end to end; a block never grows, so the views of its ids stay.
    std::vector<std::unique_ptr<char[]>> _IdBlocks;
    char* _IdEnd = nullptr;
    std::size_t _IdRoom = 0;
    std::deque<Entry> _Entries;  // never moved: the index and the entries point into it
    // Looked up only, never walked: flat tables, one probe into one block per look-up.
    absl::flat_hash_map<std::string_view, const Entry*> _ById;
    absl::flat_hash_map<VYRBaseUnknown*, const Entry*> _Features;    // declared features
    absl::flat_hash_map<VYRBaseUnknown*, const Entry*> _PartOwners;  // part -> its reference
    mutable absl::flat_hash_map<VYRBaseUnknown*, ReferencePlane> _ReferencePlanes;
    mutable std::vector<const Entry*> _PlanesToList;  // references whose planes are not listed yet
};
