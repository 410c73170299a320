/*
 * Stores a text with its length and a terminator, short ones inside the object and longer ones in
 * a heap block. _Capacity tells the two apart: zero means the text is in _Small, anything else is
 * the room for text in the block at _Large, which the string owns and frees. Assign, CopyFrom,
 * Append and the move assignment keep this rule between them; number building and replacement
 * produce their text elsewhere and store it through Assign.
 */
#include "VYRUnicodeString.h"

#include <cctype>
#include <charconv>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "VYRJournal.h"

// The other constructors delegate here first, because Assign, CopyFrom and the move assignment
// read _Capacity to decide whether a block must be freed.
VYRUnicodeString::VYRUnicodeString() : _Size(0), _Capacity(0) { _Small[0] = '\0'; }

VYRUnicodeString::VYRUnicodeString(const char* text) : VYRUnicodeString() { Assign(text ? text : ""); }

VYRUnicodeString::VYRUnicodeString(const std::string& text) : VYRUnicodeString() { Assign(text); }

VYRUnicodeString::VYRUnicodeString(const VYRUnicodeString& other) : VYRUnicodeString() { CopyFrom(other); }

VYRUnicodeString::VYRUnicodeString(VYRUnicodeString&& other) noexcept : VYRUnicodeString() { *this = std::move(other); }

VYRUnicodeString::~VYRUnicodeString()
{
    if (VYRJournal::IsRecordingStrings()) {
        try {
            VYRJournal::Record("~VYRUnicodeString " + std::string(View()));
        } catch (...) {
            // A destructor raises nothing; the entry is lost.
        }
    }
    if (_Capacity) delete[] _Large;
}

// Keeps a heap block that is large enough; a text that fits goes back into the string.
void VYRUnicodeString::Assign(std::string_view text)
{
    const auto size = static_cast<unsigned int>(text.size());
    // Here memmove is needed because the text may be a piece of this same block.
    if (_Capacity && size > SmallCapacity && size <= _Capacity) {
        std::memmove(_Large, text.data(), size);
        _Large[size] = '\0';
        _Size = size;
        return;
    }
    if (size <= SmallCapacity && !_Capacity) {
        std::memmove(_Small, text.data(), size);  // the text may be this string's own
        _Small[size] = '\0';
        _Size = size;
        return;
    }
    if (size <= SmallCapacity) {
        char small[SmallCapacity + 1];
        std::memcpy(small, text.data(), size);  // the text may live in the block about to go
        if (_Capacity) delete[] _Large;
        std::memcpy(_Small, small, size);
        _Small[size] = '\0';
        _Size = size;
        _Capacity = 0;
        return;
    }
    // The block is allocated and filled before a member changes: if new throws, the old text is
    // still whole, and the source may lie in the old block until that is freed.
    char* block = new char[size + 1];
    std::memcpy(block, text.data(), size);
    block[size] = '\0';
    if (_Capacity) delete[] _Large;
    _Large = block;
    _Size = size;
    _Capacity = size;
}

void VYRUnicodeString::CopyFrom(const VYRUnicodeString& other)
{
    // A long text goes through Assign, which may reuse the present block. The short path below
    // uses memcpy and so needs two distinct objects, which operator= ensures.
    if (other._Capacity) return Assign(other.View());
    if (_Capacity) delete[] _Large;
    std::memcpy(_Small, other._Small, sizeof _Small);  // one fixed-size copy, terminator included
    _Size = other._Size;
    _Capacity = 0;
}

VYRUnicodeString& VYRUnicodeString::operator=(const VYRUnicodeString& other)
{
    if (this != &other) CopyFrom(other);
    return *this;
}

VYRUnicodeString& VYRUnicodeString::operator=(VYRUnicodeString&& other) noexcept
{
    if (this == &other) return *this;
    if (!other._Capacity) {
        // A small text is copied; nothing is allocated.
        if (_Capacity) delete[] _Large;
        std::memcpy(_Small, other._Small, other._Size + 1);
        _Capacity = 0;
    } else {
        if (_Capacity) delete[] _Large;
        _Large = other._Large;
        _Capacity = other._Capacity;
        // Zeroing the source's capacity hands the block over; otherwise both destructors would
        // free it.
        other._Capacity = 0;
    }
    _Size = other._Size;
    other._Size = 0;
    other._Small[0] = '\0';
    return *this;
}

VYRUnicodeString& VYRUnicodeString::operator=(const char* text)
{
    Assign(text ? text : "");
    return *this;
}

// The joined text is written once: in place while it fits the string, else into a new block.
VYRUnicodeString& VYRUnicodeString::Append(const VYRUnicodeString& tail)
{
    const std::string_view added = tail.View();
    const unsigned int size = _Size + static_cast<unsigned int>(added.size());
    if (!_Capacity && size <= SmallCapacity) {
        std::memmove(_Small + _Size, added.data(), added.size());
        _Small[size] = '\0';
        _Size = size;
        return *this;
    }
    // Both pieces are copied before the old block goes, since the tail may be this string itself.
    // The block fits exactly, so each append to a heap text allocates a new one.
    char* block = new char[size + 1];
    std::memcpy(block, ConvertToChar(), _Size);
    std::memcpy(block + _Size, added.data(), added.size());
    block[size] = '\0';
    if (_Capacity) delete[] _Large;
    _Large = block;
    _Size = size;
    _Capacity = size;
    return *this;
}

VYRUnicodeString VYRUnicodeString::operator+(const VYRUnicodeString& tail) const
{
    VYRUnicodeString joined(*this);
    joined.Append(tail);
    return joined;
}

VYRUnicodeString& VYRUnicodeString::operator+=(const VYRUnicodeString& tail) { return Append(tail); }

void VYRUnicodeString::BuildFromNum(int value, const char* format)
{
    if (!format || std::strcmp(format, "%d") == 0) {
        // The longest int, -2147483648, takes 11 characters. to_chars writes no terminator, so the
        // length comes from the end pointer.
        char digits[16];
        const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, value);
        Assign(std::string_view(digits, static_cast<std::size_t>(written.ptr - digits)));
        return;
    }
    char buffer[64];
    int written = std::snprintf(buffer, sizeof buffer, format ? format : "%d", value);
    // A formatting error gives an empty text, and a result longer than 63 characters is cut to 63
    // by the buffer.
    Assign(written < 0 ? std::string_view() : std::string_view(buffer));
}

namespace {

// Reads the whole text as "%d" writes it: an optional sign and digits, nothing before or after,
// and a value that fits.
int ReadDecimal(const char* text, int* value)
{
    // strtol would skip leading white space by itself, so it is refused beforehand.
    if (!*text || std::isspace(static_cast<unsigned char>(text[0]))) return 0;
    errno = 0;
    char* end = nullptr;
    long read = std::strtol(text, &end, 10);
    if (end == text || *end != '\0') return 0;
    // Both tests are needed: where long is as narrow as int, 2147483648 shows up only as ERANGE;
    // where long is wider, only the comparison with INT_MAX catches it.
    if (errno == ERANGE || read < INT_MIN || read > INT_MAX) return 0;
    *value = static_cast<int>(read);
    return 1;
}

}  // namespace

int VYRUnicodeString::ConvertToNum(int* value, const char* format) const
{
    if (!value) return 0;
    if (!format || std::strcmp(format, "%d") == 0) return ReadDecimal(ConvertToChar(), value);
    if (_Size == 0) return 0;
    // The added %n reports how many characters were read, so that leftovers count as failure. With
    // "%d mm", the text "12 mm" gives 12 and consumed 5, its full size; "12 cm" also reads 12 but
    // stops before %n, so consumed stays -1 and the call returns 0 with *value untouched.
    std::string whole = std::string(format) + "%n";
    int read = 0;
    int consumed = -1;
    if (std::sscanf(ConvertToChar(), whole.c_str(), &read, &consumed) != 1) return 0;
    if (consumed != static_cast<int>(_Size)) return 0;
    *value = read;
    return 1;
}

// Answers 2 for equal texts and 0 for different ones; it gives no ordering.
int VYRUnicodeString::Compare(const VYRUnicodeString& other) const { return View() == other.View() ? 2 : 0; }

// Mode 1 finds the first occurrence at or after start, any other mode the last one in the whole
// text, rejected if it begins before start. In "abcabc", "bc" from 0 is found at 1 with mode 1 and
// at 4 otherwise. A negative start counts as 0.
int VYRUnicodeString::SearchSubString(const VYRUnicodeString& text, int start, int mode) const
{
    if (start < 0) start = 0;
    const std::string_view whole = View();
    if (static_cast<std::size_t>(start) > whole.size()) return -1;
    std::size_t found = mode == 1 ? whole.find(text.View(), static_cast<std::size_t>(start)) : whole.rfind(text.View());
    if (found == std::string::npos) return -1;
    if (mode != 1 && found < static_cast<std::size_t>(start)) return -1;
    return static_cast<int>(found);
}

int VYRUnicodeString::ReplaceSubString(const VYRUnicodeString& text, const VYRUnicodeString& replacement)
{
    const std::string_view whole = View();
    const std::string_view searched = text.View();
    if (searched.empty()) return 0;
    int replaced = 0;
    // The result is built apart because either argument may be this string. The search runs over
    // the old text, so inserted text is not searched again and matches do not overlap: replacing
    // "aa" by "b" in "aaa" gives "ba" and returns 1.
    std::string result;
    std::size_t from = 0;
    for (std::size_t found = whole.find(searched); found != std::string_view::npos;
         found = whole.find(searched, from)) {
        result.append(whole.substr(from, found - from));
        result.append(replacement.View());
        from = found + searched.size();
        ++replaced;
    }
    if (replaced == 0) return 0;
    result.append(whole.substr(from));
    Assign(result);
    return replaced;
}

VYRUnicodeString operator+(const char* head, const VYRUnicodeString& tail) { return VYRUnicodeString(head) + tail; }
