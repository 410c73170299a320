// The ports of one reference by name: an open-addressed table of each port and the hash of its
// name, in one block, kept at most half full. A look-up reads a port only when the hash matches;
// a removal moves the entries after it back, so a search can stop at the first free slot.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

class VYRMemPort;

class VYRMemPortIndex {
public:
    bool IsEmpty() const { return _Count == 0; }
    // The port's name must stay as it is while the port is in the index.
    void Add(VYRMemPort* port);
    VYRMemPort* Find(std::string_view name) const;
    void Remove(VYRMemPort* port);

private:
    struct Slot {
        std::size_t Hash = 0;
        VYRMemPort* Port = nullptr;
    };
    void Grow();
    void Place(const Slot& entry);

    std::vector<Slot> _Slots;
    std::size_t _Count = 0;
};
