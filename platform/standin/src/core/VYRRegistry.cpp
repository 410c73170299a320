/*
 * Holds what modules register in one instance that is never destroyed. Records carry the module
 * that made them, so Forget can drop them together, and an index maps each interface identifier to
 * positions in Entries.
 */
#include "VYRRegistry.h"

#include <algorithm>

VYRRegistry& VYRRegistry::Get()
{
    static VYRRegistry* registry = new VYRRegistry();
    return *registry;
}

namespace {

template <class Sequence>
void EraseTagged(Sequence& items, const void* module)
{
    items.erase(
        std::remove_if(items.begin(), items.end(), [module](const auto& item) { return item.Module == module; }),
        items.end());
}

template <class Map>
void EraseTaggedValues(Map& items, const void* module)
{
    std::erase_if(items, [module](const auto& item) { return item.second.Module == module; });
}

}  // namespace

void VYRRegistry::Forget(const void* module)
{
    if (!module) return;
    EraseTagged(Entries, module);
    // Erasing shifts the later positions, so the index is rebuilt at once from the remaining
    // entries.
    IndexEntries();
    EraseTagged(Identifiers, module);
    EraseTagged(Extensions, module);
    EraseTaggedValues(Creators, module);
    EraseTaggedValues(Preconditions, module);
}

void VYRRegistry::AddEntry(const Entry& entry)
{
    Entries.push_back(entry);
    // Entries must be added through here, with an interface meta-class set, or EntriesOf misses
    // them. Positions are stored because growth of the vector may move the entries.
    _EntriesByInterface[entry.InterfaceMeta->GetClassId()].push_back(Entries.size() - 1);
}

const std::vector<std::size_t>& VYRRegistry::EntriesOf(const IID& iid) const
{
    // An unknown identifier gets this shared empty list, so callers can loop without a check.
    static const std::vector<std::size_t> none;
    auto found = _EntriesByInterface.find(iid);
    return found == _EntriesByInterface.end() ? none : found->second;
}

void VYRRegistry::IndexEntries()
{
    _EntriesByInterface.clear();
    for (std::size_t position = 0; position < Entries.size(); ++position)
        _EntriesByInterface[Entries[position].InterfaceMeta->GetClassId()].push_back(position);
}
