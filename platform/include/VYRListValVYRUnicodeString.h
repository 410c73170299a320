// A list of strings; Locate answers through an index, so it stays cheap as the list grows.
#pragma once

#include <cstdint>
#include <deque>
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

    // In blocks: appending never moves the strings already there, nor asks for one large block.
    std::deque<VYRUnicodeString> _Items;
    // For long lists only: an open-addressed table of positions (0 for a free slot) and the hash of
    // their texts, in one block, so that a probe reads a string only when the hashes match. Made by
    // the first Locate, kept up by Append, made again on demand once a writable element was handed
    // out.
    struct IndexSlot {
        std::uint32_t Hash = 0;
        int Position = 0;
    };
    void IndexPosition(int position) const;
    void IndexPosition(int position, std::uint32_t hash) const;
    mutable std::vector<IndexSlot> _Index;
    mutable bool _IndexStale = true;
    // Whether the index holds a text twice; while it does not, the position after the one found
    // last is tried first (lists are often searched in the order they were filled).
    mutable bool _Repeats = false;
    mutable int _NextGuess = 0;
};
