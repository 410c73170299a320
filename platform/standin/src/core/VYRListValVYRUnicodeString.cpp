#include "VYRListValVYRUnicodeString.h"

#include "VYRError.h"
#include "VYRText.h"

VYRListValVYRUnicodeString::VYRListValVYRUnicodeString() {}

VYRListValVYRUnicodeString::~VYRListValVYRUnicodeString() {}

// A copy's index would view the other list's texts: it is made afresh when needed.
VYRListValVYRUnicodeString::VYRListValVYRUnicodeString(const VYRListValVYRUnicodeString& other) : _Items(other._Items) {}

VYRListValVYRUnicodeString& VYRListValVYRUnicodeString::operator=(const VYRListValVYRUnicodeString& other)
{
    _Items = other._Items;
    _Index.clear();
    _IndexStale = true;
    return *this;
}

int VYRListValVYRUnicodeString::Append(const VYRUnicodeString& value)
{
    const bool moves = _Items.size() == _Items.capacity();
    _Items.push_back(value);
    if (moves) _IndexStale = true;  // the texts the index viewed have moved
    if (!_IndexStale) _Index.emplace(VYRText::Of(_Items.back()), Size());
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

// A list this short is searched in order: cheaper than keeping an index of copies of its texts.
const int SearchedInOrder = 16;

}  // namespace

int VYRListValVYRUnicodeString::Locate(const VYRUnicodeString& value, int from) const
{
    if (from < 1) from = 1;
    if (Size() <= SearchedInOrder) {
        for (int position = from; position <= Size(); ++position)
            if (_Items[static_cast<std::size_t>(position - 1)] == value) return position;
        return 0;
    }
    if (_IndexStale) RebuildIndex();
    int best = 0;
    auto range = _Index.equal_range(VYRText::Of(value));
    for (auto it = range.first; it != range.second; ++it)
        if (it->second >= from && (best == 0 || it->second < best)) best = it->second;
    return best;
}

void VYRListValVYRUnicodeString::RemoveAll()
{
    _Items.clear();
    _Index.clear();
    _IndexStale = true;
}

void VYRListValVYRUnicodeString::RebuildIndex() const
{
    _Index.clear();
    for (int position = 1; position <= Size(); ++position)
        _Index.emplace(VYRText::Of(_Items[static_cast<std::size_t>(position - 1)]), position);
    _IndexStale = false;
}
