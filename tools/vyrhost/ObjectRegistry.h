// The objects the host built or was handed, by the ids a file gives them, and the labels under
// which any element is shown: its id, or, for an element the module made, the reference whose
// part holds it and its name in that part ("Tray/Line.1"). Every look-up goes through an index.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "VYRBaseUnknown_var.h"
#include "absl/container/flat_hash_map.h"

class ObjectRegistry {
public:
    enum class Kind { Reference, Instance, Occurrence, Feature, Section };

    struct Entry {
        std::string id;
        Kind kind;
        VYRBaseUnknown_var object;
        std::string reference;  // the reference a product object or a feature belongs to
    };

    // Where an element stands: its label, the id of the reference whose part holds it (empty when
    // none does), and, for a reference plane of that part, its position (1 XY, 2 YZ, 3 ZX).
    struct Placement {
        std::string label;
        std::string owner;
        int referencePlane = 0;
    };

    // An id given twice keeps its first object.
    void Add(const std::string& id, Kind kind, const VYRBaseUnknown_var& object, const std::string& reference);
    const Entry* Find(std::string_view id) const;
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
    std::string FreeLabel(const std::string& owner, const std::string& name) const;

    std::deque<Entry> _Entries;
    // Looked up only, never walked: flat tables, one probe into one block per look-up.
    absl::flat_hash_map<std::string_view, std::size_t> _ById;       // into the entries' ids, which never move
    absl::flat_hash_map<VYRBaseUnknown*, std::size_t> _Features;    // declared features
    absl::flat_hash_map<VYRBaseUnknown*, std::string> _PartOwners;  // part -> reference id
    absl::flat_hash_map<VYRBaseUnknown*, std::pair<std::string, int>> _ReferencePlanes;  // -> reference id, position
};
