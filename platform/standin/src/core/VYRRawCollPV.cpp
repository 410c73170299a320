/*
 * Implements a collection of raw pointers with positions counted from 1. It stores and compares
 * the addresses only: removing an entry never deletes or releases what it points to, so ownership
 * stays with the caller. Access or removal at a position outside 1 to Size() raises an error
 * through VYRError::Throw, whereas Locate reports a missing pointer with 0.
 */
#include "VYRRawCollPV.h"

#include <algorithm>
#include <unordered_set>

#include "VYRError.h"

VYRRawCollPV::VYRRawCollPV(int initialCapacity)
{
    if (initialCapacity > 0) _Items.reserve(static_cast<std::size_t>(initialCapacity));
}

VYRRawCollPV::VYRRawCollPV(const VYRRawCollPV& other) : _Items(other._Items) {}

VYRRawCollPV& VYRRawCollPV::operator=(const VYRRawCollPV& other)
{
    _Items = other._Items;
    return *this;
}

VYRRawCollPV::~VYRRawCollPV() {}

// Equal means the same addresses in the same order, not equal contents behind them.
int VYRRawCollPV::operator==(const VYRRawCollPV& other) const { return _Items == other._Items ? 1 : 0; }

int VYRRawCollPV::operator!=(const VYRRawCollPV& other) const { return _Items != other._Items ? 1 : 0; }

void*& VYRRawCollPV::operator[](int position)
{
    if (position < 1 || position > Size()) VYRError::Throw("collection position out of range");
    return _Items[static_cast<std::size_t>(position - 1)];
}

void* VYRRawCollPV::operator[](int position) const
{
    if (position < 1 || position > Size()) VYRError::Throw("collection position out of range");
    return _Items[static_cast<std::size_t>(position - 1)];
}

int VYRRawCollPV::Append(void* pointer)
{
    _Items.push_back(pointer);
    return 1;
}

int VYRRawCollPV::Append(const VYRRawCollPV& other)
{
    std::vector<void*> tail = other._Items;  // other may be this collection
    _Items.insert(_Items.end(), tail.begin(), tail.end());
    return static_cast<int>(tail.size());
}

void VYRRawCollPV::RemoveAll(VYRCollec::MemoryHandling mode)
{
    _Items.clear();
    // Clearing alone keeps the memory for reuse; only this mode asks for it to be given back.
    if (mode == VYRCollec::ReleaseAllocation) _Items.shrink_to_fit();
}

int VYRRawCollPV::RemoveNulls()
{
    std::size_t before = _Items.size();
    std::erase(_Items, nullptr);
    return static_cast<int>(before - _Items.size());
}

void VYRRawCollPV::RemovePosition(int position)
{
    if (position < 1 || position > Size()) VYRError::Throw("collection position out of range");
    _Items.erase(_Items.begin() + (position - 1));
}

int VYRRawCollPV::RemovePosition(int position, unsigned int count)
{
    if (position < 1 || position > Size()) VYRError::Throw("collection position out of range");
    std::size_t first = static_cast<std::size_t>(position - 1);
    // Limits the count to what is left: with 5 items, position 4 and count 10, first is 3 and 2
    // items are removed. The caller learns the real number from the result.
    std::size_t removed = std::min<std::size_t>(count, _Items.size() - first);
    _Items.erase(_Items.begin() + static_cast<long>(first), _Items.begin() + static_cast<long>(first + removed));
    return static_cast<int>(removed);
}

// Keeps the first occurrence of each pointer in its original order and returns how many were
// dropped. Null counts as a value, so one null stays. The optional removed collection must not be
// this one, because appending would disturb the loop over _Items.
int VYRRawCollPV::RemoveDuplicates(VYRRawCollPV* removed)
{
    std::unordered_set<void*> seen;
    std::vector<void*> kept;
    int count = 0;
    for (void* item : _Items) {
        if (seen.insert(item).second) {
            kept.push_back(item);
            continue;
        }
        ++count;
        if (removed) removed->Append(item);
    }
    _Items = std::move(kept);
    return count;
}

int VYRRawCollPV::Size() const { return static_cast<int>(_Items.size()); }

int VYRRawCollPV::Locate(void* pointer, int from) const
{
    // A start below 1 is raised to 1, and one beyond the end finds nothing.
    for (int i = from < 1 ? 1 : from; i <= Size(); ++i)
        if (_Items[static_cast<std::size_t>(i - 1)] == pointer) return i;
    return 0;
}
