/*
 * Finds a port by name with linear probing in a table whose size is a power of two. Add grows the
 * table if needed and leaves the entry to Place, while Find and Remove start at the same home slot
 * and step the same way. The stored positions follow the caller's own list, so both must change
 * together.
 */
#include "VYRMemPortIndex.h"

#include <functional>

#include "VYRMemPort.h"

namespace {

std::uint32_t HashOf(std::string_view name) { return static_cast<std::uint32_t>(std::hash<std::string_view>()(name)); }

}  // namespace

void VYRMemPortIndex::Add(VYRMemPort* port, std::size_t position)
{
    // Growing before the entry goes in keeps free slots in the table, and the probe loops need one
    // to end. With 64 slots, the 33rd port doubles the table.
    if (2 * (_Count + 1) > _Slots.size()) Grow();
    Place({HashOf(port->Name()), static_cast<std::uint32_t>(position), port});
    ++_Count;
}

VYRMemPortIndex::Found VYRMemPortIndex::Find(std::string_view name) const
{
    if (_Slots.empty()) return Found();
    const std::size_t mask = _Slots.size() - 1;
    const std::uint32_t hash = HashOf(name);
    for (std::size_t slot = hash & mask; _Slots[slot].Port; slot = (slot + 1) & mask)
        if (_Slots[slot].Hash == hash && _Slots[slot].Port->Name() == name)
            return {_Slots[slot].Port, _Slots[slot].Position};
    return Found();
}

void VYRMemPortIndex::Remove(VYRMemPort* port, std::size_t position)
{
    if (_Slots.empty()) return;
    const std::size_t mask = _Slots.size() - 1;
    std::size_t hole = HashOf(port->Name()) & mask;
    while (_Slots[hole].Port && _Slots[hole].Port != port) hole = (hole + 1) & mask;
    if (!_Slots[hole].Port) return;
    // Each entry after the hole that its search would no longer reach moves into it.
    for (std::size_t next = (hole + 1) & mask; _Slots[next].Port; next = (next + 1) & mask) {
        const std::size_t home = _Slots[next].Hash & mask;
        // An entry stays if its home lies after the hole and not past its own slot, counted around
        // the end. With the hole at 5, an entry in slot 7 with home 6 stays, and one with home 4
        // moves to 5.
        const bool reachable = hole <= next ? (hole < home && home <= next) : (hole < home || home <= next);
        if (reachable) continue;
        _Slots[hole] = _Slots[next];
        hole = next;
    }
    _Slots[hole] = Slot();
    --_Count;
    for (Slot& entry : _Slots)
        if (entry.Port && entry.Position > position) --entry.Position;
}

void VYRMemPortIndex::Grow()
{
    std::vector<Slot> old;
    old.swap(_Slots);
    _Slots.assign(old.empty() ? 64 : 2 * old.size(), Slot());
    for (const Slot& entry : old)
        if (entry.Port) Place(entry);
}

void VYRMemPortIndex::Place(const Slot& entry)
{
    const std::size_t mask = _Slots.size() - 1;
    std::size_t slot = entry.Hash & mask;
    while (_Slots[slot].Port) slot = (slot + 1) & mask;
    _Slots[slot] = entry;
}
