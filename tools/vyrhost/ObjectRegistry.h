// The objects the host built or was handed, by the ids a file gives them, and the labels under
// which any element is shown: its id, or, for an element the module made, the reference whose
// part holds it and its name in that part ("Tray/Line.1").
#pragma once

#include <string>
#include <vector>

#include "VYRBaseUnknown_var.h"

class ObjectRegistry {
public:
    enum class Kind { Reference, Instance, Occurrence, Feature, Section };

    struct Entry {
        std::string id;
        Kind kind;
        VYRBaseUnknown_var object;
        std::string reference;  // the reference a product object or a feature belongs to
    };

    void Add(const std::string& id, Kind kind, const VYRBaseUnknown_var& object, const std::string& reference);
    const Entry* Find(const std::string& id) const;
    std::vector<const Entry*> OfKind(Kind kind) const;
    // Lets every object go (before the session ends).
    void Clear() { _Entries.clear(); }

    // The label of an element; empty for null, "(element of no part of the model)" when no
    // known reference's part holds it.
    std::string LabelOf(const VYRBaseUnknown_var& element) const;
    // The id of the reference whose part holds the element; empty when none does.
    std::string OwnerOf(const VYRBaseUnknown_var& element) const;
    // The reference planes' names in a label, by position.
    static const char* ReferencePlaneName(int position);

    // The object itself, whichever interface the handle holds; null for null.
    static VYRBaseUnknown* IdentityOf(const VYRBaseUnknown_var& object);
    static bool Same(const VYRBaseUnknown_var& a, const VYRBaseUnknown_var& b);

private:
    std::vector<Entry> _Entries;
};
