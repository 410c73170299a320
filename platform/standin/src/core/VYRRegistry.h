// Process-wide tables of the component platform: meta-classes by name, the dictionary of
// extensions, creators and components by name, identifier entries, late types added to
// implementations, and the preconditions read from module descriptors. Every registration made
// while a module loads is tagged with that module, so that unloading it forgets them all.
#pragma once

#include <map>
#include <string>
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

    std::map<std::string, VYRMetaClass*> MetaClasses;
    // Every meta-class alive, also those a module built again under a name already known (a
    // module loaded again builds its interfaces' meta-classes anew and never frees them).
    std::vector<VYRMetaClass*> AllMetaClasses;
    std::vector<Entry> Entries;
    std::vector<IdentifierEntry> Identifiers;
    std::vector<Extension> Extensions;
    std::map<std::string, Creator> Creators;
    std::map<std::string, VYRCreationFunction> Components;
    std::map<std::string, Precondition> Preconditions;

private:
    VYRRegistry() = default;
    const void* _Loading = nullptr;
};
