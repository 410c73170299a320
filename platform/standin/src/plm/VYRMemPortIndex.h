// The ports of one reference by name: an open-addressed table of each port, its position among the
// reference's ports and the hash of its name, in one block, kept at most half full. A look-up
// reads a port only when the hash matches; a removal moves the entries after it back, so a search
// can stop at the first free slot.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

class VYRMemPort;

class VYRMemPortIndex {
public:
    struct Found {
        VYRMemPort* Port = nullptr;
        std::size_t Position = 0;
    };

    bool IsEmpty() const { return _Count == 0; }
    // The port's name must stay as it is while the port is in the index.
    void Add(VYRMemPort* port, std::size_t position);
    Found Find(std::string_view name) const;
    // Takes the port out; the ports after its position move one place forward.
    void Remove(VYRMemPort* port, std::size_t position);

private:
    struct Slot {
        std::uint32_t Hash = 0;
        std::uint32_t Position = 0;
        VYRMemPort* Port = nullptr;
    };
    void Grow();
    void Place(const Slot& entry);

    std::vector<Slot> _Slots;
    std::size_t _Count = 0;
};
