/*
 * Implements a list of strings with positions counted from 1, and a hash index that speeds up
 * searching. The index maps the hash of a text to its position and is built by the first Locate.
 * Append keeps it current, while handing out a changeable element, assigning or clearing drops it,
 * so that the next Locate builds it again.
 */
#include "VYRListValVYRUnicodeString.h"

#include "VYRConveniences.h"

#include "VYRError.h"
#include "VYRJournal.h"
#include "VYRText.h"

#include <functional>
#include <string>
#include <string_view>

namespace {

std::size_t HashOf(const VYRUnicodeString& text) { return std::hash<std::string_view>()(VYRText::Of(text)); }

}  // namespace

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
    _Indexed = false;
    return *this;
}

int VYRListValVYRUnicodeString::Append(const VYRUnicodeString& value)
{
    _Items.push_back(value);
    // The value is already in the list, so Size() is its position: the third append is indexed as
    // 3.
    if (_Indexed) _Index.emplace(HashOf(value), Size());
    return 1;
}

int VYRListValVYRUnicodeString::Size() const { return static_cast<int>(_Items.size()); }

// The caller may change the element through the reference, so the index no longer answers for it.
VYRUnicodeString& VYRListValVYRUnicodeString::operator[](int position)
{
    if (position < 1 || position > Size()) VYRError::Throw("list position out of range");
    _Index.clear();
    _Indexed = false;
    return _Items[static_cast<std::size_t>(position - 1)];
}

const VYRUnicodeString& VYRListValVYRUnicodeString::operator[](int position) const
{
    if (position < 1 || position > Size()) VYRError::Throw("list position out of range");
    return _Items[static_cast<std::size_t>(position - 1)];
}

// The first position from `from` on that holds the text.
int VYRListValVYRUnicodeString::Locate(const VYRUnicodeString& value, int from) const
{
    VYR_JOURNAL("VYRListValVYRUnicodeString::Locate " + std::to_string(Size()));
    // Positions below 1 start the search at the beginning; the result 0 means not found.
    if (from < 1) from = 1;
    if (!_Indexed) {
        _Index.reserve(_Items.size());
        for (int position = 1; position <= Size(); ++position)
            _Index.emplace(HashOf(_Items[static_cast<std::size_t>(position - 1)]), position);
        _Indexed = true;
    }
    int first = 0;
    auto [begin, end] = _Index.equal_range(HashOf(value));
    for (auto entry = begin; entry != end; ++entry) {
        const int position = entry->second;
        // Equal hashes come in no useful order and may belong to different texts, so the text is
        // compared and the smallest position kept. With "a", "b", "a" and from 2, position 1 is
        // skipped and 3 is returned.
        if (position >= from && (first == 0 || position < first) &&
            _Items[static_cast<std::size_t>(position - 1)] == value)
            first = position;
    }
    return first;
}

void VYRListValVYRUnicodeString::RemoveAll()
{
    _Items.clear();
    _Index.clear();
    _Indexed = false;
}
