#include "VYRListValVYRUnicodeString.h"

#include "VYRError.h"
#include "VYRText.h"

#include <algorithm>
#include <functional>
#include <string_view>

VYRListValVYRUnicodeString::VYRListValVYRUnicodeString() {}

VYRListValVYRUnicodeString::~VYRListValVYRUnicodeString() {}

// A copy makes its own index when it is first searched.
VYRListValVYRUnicodeString::VYRListValVYRUnicodeString(const VYRListValVYRUnicodeString& other) : _Items(other._Items)
{
}

VYRListValVYRUnicodeString& VYRListValVYRUnicodeString::operator=(const VYRListValVYRUnicodeString& other)
{
    _Items = other._Items;
    _Index.clear();
    _IndexStale = true;
    _NextGuess = 0;
    return *this;
}

int VYRListValVYRUnicodeString::Append(const VYRUnicodeString& value)
{
    _Items.push_back(value);
    // The table is kept at most three quarters full; past that it is made again, larger, when next
    // needed.
    if (!_IndexStale && 4 * _Items.size() > 3 * _Index.size()) _IndexStale = true;
    if (!_IndexStale) IndexPosition(Size());
    return 1;
}

int VYRListValVYRUnicodeString::Size() const { return static_cast<int>(_Items.size()); }

// The caller may change the element through the reference, so the index no longer answers for it.
VYRUnicodeString& VYRListValVYRUnicodeString::operator[](int position)
{
    if (position < 1 || position > Size()) VYRError::Throw("list position out of range");
    _IndexStale = true;
    return _Items[static_cast<std::size_t>(position - 1)];
}

const VYRUnicodeString& VYRListValVYRUnicodeString::operator[](int position) const
{
    if (position < 1 || position > Size()) VYRError::Throw("list position out of range");
    return _Items[static_cast<std::size_t>(position - 1)];
}

namespace {

// A list this short is searched in order: cheaper than keeping an index.
const int SearchedInOrder = 16;

std::uint32_t HashOf(const VYRUnicodeString& text)
{
    return static_cast<std::uint32_t>(std::hash<std::string_view>()(VYRText::Of(text)));
}

}  // namespace

// Positions are entered in increasing order, so along one probe sequence equal texts lie in the
// order of their positions.
void VYRListValVYRUnicodeString::IndexPosition(int position) const
{
    IndexPosition(position, HashOf(_Items[static_cast<std::size_t>(position - 1)]));
}

void VYRListValVYRUnicodeString::IndexPosition(int position, std::uint32_t hash) const
{
    const std::size_t mask = _Index.size() - 1;
    const VYRUnicodeString& text = _Items[static_cast<std::size_t>(position - 1)];
    std::size_t slot = hash & mask;
    for (; _Index[slot].Position != 0; slot = (slot + 1) & mask) {
        const IndexSlot& entry = _Index[slot];
        if (!_Repeats && entry.Hash == hash && _Items[static_cast<std::size_t>(entry.Position - 1)] == text)
            _Repeats = true;
    }
    _Index[slot] = {hash, position};
}

int VYRListValVYRUnicodeString::Locate(const VYRUnicodeString& value, int from) const
{
    if (from < 1) from = 1;
    if (Size() <= SearchedInOrder) {
        for (int position = from; position <= Size(); ++position)
            if (_Items[static_cast<std::size_t>(position - 1)] == value) return position;
        return 0;
    }
    if (_IndexStale) RebuildIndex();
    // Without repeated texts, the guessed position holding the text is the only one that does.
    if (!_Repeats && _NextGuess >= from && _NextGuess <= Size() &&
        _Items[static_cast<std::size_t>(_NextGuess - 1)] == value)
        return _NextGuess++;

    const std::size_t mask = _Index.size() - 1;
    const std::uint32_t hash = HashOf(value);
    for (std::size_t slot = hash & mask; _Index[slot].Position != 0; slot = (slot + 1) & mask) {
        const IndexSlot& entry = _Index[slot];
        if (entry.Hash == hash && entry.Position >= from &&
            _Items[static_cast<std::size_t>(entry.Position - 1)] == value) {
            _NextGuess = entry.Position + 1;
            return entry.Position;
        }
    }
    return 0;
}

void VYRListValVYRUnicodeString::RemoveAll()
{
    _Items.clear();
    _Index.clear();
    _IndexStale = true;
    _NextGuess = 0;
}

// The texts are hashed a batch at a time and the slots of the batch asked of memory before any is
// written, so that filling a table larger than the caches does not wait on each slot in turn.
void VYRListValVYRUnicodeString::RebuildIndex() const
{
    std::size_t slots = 64;
    while (3 * slots < 4 * _Items.size()) slots *= 2;
    _Index.assign(slots, IndexSlot());
    _Repeats = false;
    const std::size_t mask = slots - 1;
    constexpr int Batch = 16;
    std::uint32_t hashes[Batch];
    for (int first = 1; first <= Size(); first += Batch) {
        const int count = std::min(Batch, Size() - first + 1);
        for (int each = 0; each < count; ++each) {
            hashes[each] = HashOf(_Items[static_cast<std::size_t>(first + each - 1)]);
            __builtin_prefetch(&_Index[hashes[each] & mask], 1);
        }
        for (int each = 0; each < count; ++each) IndexPosition(first + each, hashes[each]);
    }
    _IndexStale = false;
}
