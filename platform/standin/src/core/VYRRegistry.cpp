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
    EraseTagged(Identifiers, module);
    EraseTagged(Extensions, module);
    EraseTaggedValues(Creators, module);
    EraseTaggedValues(Preconditions, module);
}
