// A list of strings; Locate answers through an index of the texts, made when the list is first
// searched.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "VYRUnicodeString.h"

class VYRPLATFORM_API VYRListValVYRUnicodeString {
public:
    VYRListValVYRUnicodeString();
    virtual ~VYRListValVYRUnicodeString();
    VYRListValVYRUnicodeString(const VYRListValVYRUnicodeString&);
    VYRListValVYRUnicodeString& operator=(const VYRListValVYRUnicodeString&);

    int Append(const VYRUnicodeString& value);
    int Size() const;
    VYRUnicodeString& operator[](int position);  // raises the platform error out of range
    const VYRUnicodeString& operator[](int position) const;
    int Locate(const VYRUnicodeString& value, int from = 1) const;  // position, or 0 when absent
    void RemoveAll();

private:
    std::vector<VYRUnicodeString> _Items;
    // The positions of the texts by their hash, made by the first Locate and kept up by Append;
    // dropped once a writable element was handed out, and made again when next searched.
    mutable std::unordered_multimap<std::size_t, int> _Index;
    mutable bool _Indexed = false;
};
