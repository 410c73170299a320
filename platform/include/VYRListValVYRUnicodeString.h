// A list of strings; Locate answers through an index, so it stays cheap as the list grows.
#pragma once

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
    void RebuildIndex() const;

    std::vector<VYRUnicodeString> _Items;
    // For long lists only: an open-addressed table of positions (0 for a free slot) by the hash of
    // their texts, in one block. Made by the first Locate, kept up by Append, made again on demand
    // once a writable element was handed out.
    void IndexPosition(int position) const;
    mutable std::vector<int> _Index;
    mutable bool _IndexStale = true;
};
