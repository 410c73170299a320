/*
 * Holds one set of registrations for the whole process, which the static methods share through
 * TheRegistry. Both lists only grow, keeping call order and duplicates.
 */
#include "VYRClientCoreRegistry.h"

namespace {

struct Registry {
    int LastKey = 0;
    std::vector<std::string> Keys;
    std::vector<std::string> Editors;
};

// Reached from static initialisers of loading modules, so made on first use.
Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

}  // namespace

// Raised before use, so the first key is "VYRKey-1" and later ones differ. Making a key does not
// register it; RegisterKey is a separate call.
std::string VYRClientCoreRegistry::NewKey() { return "VYRKey-" + std::to_string(++TheRegistry().LastKey); }

void VYRClientCoreRegistry::RegisterKey(const std::string& dictionary, const std::string& key)
{
    TheRegistry().Keys.push_back(dictionary + " " + key);
}

const std::vector<std::string>& VYRClientCoreRegistry::Keys() { return TheRegistry().Keys; }

void VYRClientCoreRegistry::RegisterEditor(const std::string& editor) { TheRegistry().Editors.push_back(editor); }

const std::vector<std::string>& VYRClientCoreRegistry::Editors() { return TheRegistry().Editors; }
