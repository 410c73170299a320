// Process-wide tables of the component platform: meta-classes by name, the dictionary of
// extensions, creators and components by name, identifier entries, late types added to
// implementations, and the preconditions read from module descriptors. Every registration made
// while a module loads is tagged with that module, so that unloading it forgets them all.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "VYRDictionary.h"
#include "VYRMetaClass.h"

typedef int (*VYRPreconditionFunction)(VYRBaseUnknown* object);

class VYRRegistry {
public:
    struct Entry {
        VYRMetaClass* Implementation;
        VYRMetaClass* InterfaceMeta;
        VYRCreateBOAFunction Creation;
        const void* Module;
    };
    struct Creator {
        VYRCreationFunction Function;
        const void* Module;
    };
    struct Precondition {
        VYRPreconditionFunction Function;
        const void* Module;
    };
    struct Extension {
        const VYRMetaClass* Implementation;
        std::string LateType;
        const void* Module;
    };
    struct IdentifierEntry {
        IID Iid;
        VYRMetaClass* Meta;
        const void* Module;
    };

    // Never destroyed: modules and statics may still reach it while the process exits.
    static VYRRegistry& Get();

    // The module whose initialisers are running (null outside a load).
    const void* Loading() const { return _Loading; }
    void SetLoading(const void* module) { _Loading = module; }
    // Forgets every registration tagged with the module.
    void Forget(const void* module);

    // Adds an entry to the dictionary of extensions.
    void AddEntry(const Entry& entry);
    // The positions in Entries of the entries for that interface, in the order they were added.
    const std::vector<std::size_t>& EntriesOf(const IID& iid) const;

    std::map<std::string, VYRMetaClass*> MetaClasses;
    // Every meta-class alive, also those a module built again under a name already known (a
    // module loaded again builds its interfaces' meta-classes anew and never frees them).
    std::vector<VYRMetaClass*> AllMetaClasses;
    std::vector<Entry> Entries;  // added to through AddEntry, which keeps the index by interface
    std::vector<IdentifierEntry> Identifiers;
    std::vector<Extension> Extensions;
    std::map<std::string, Creator> Creators;
    std::map<std::string, VYRCreationFunction> Components;
    std::map<std::string, Precondition> Preconditions;

private:
    VYRRegistry() = default;
    void IndexEntries();

    struct GuidHash {
        std::size_t operator()(const GUID& guid) const
        {
            return std::hash<std::string_view>()(std::string_view(reinterpret_cast<const char*>(&guid), sizeof guid));
        }
    };
    std::unordered_map<IID, std::vector<std::size_t>, GuidHash> _EntriesByInterface;
    const void* _Loading = nullptr;
};
