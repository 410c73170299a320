// The platform's string.
#pragma once

#include <string>
#include <string_view>

#include "VYRTypes.h"

class VYRPLATFORM_API VYRUnicodeString {
public:
    VYRUnicodeString();
    VYRUnicodeString(const char* text);
    VYRUnicodeString(const std::string& text);
    VYRUnicodeString(const VYRUnicodeString& other);
    VYRUnicodeString(VYRUnicodeString&& other) noexcept;
    ~VYRUnicodeString();
    VYRUnicodeString& operator=(const VYRUnicodeString& other);
    VYRUnicodeString& operator=(VYRUnicodeString&& other) noexcept;
    VYRUnicodeString& operator=(const char* text);

    VYRUnicodeString& Append(const VYRUnicodeString& tail);
    VYRUnicodeString operator+(const VYRUnicodeString& tail) const;
    VYRUnicodeString& operator+=(const VYRUnicodeString& tail);

    // Replaces the content by the number written with the format ("%d").
    void BuildFromNum(int value, const char* format = "%d");
    // Reads the whole content as a number with the format; answers 1 when it converted, else 0,
    // leaving *value untouched.
    int ConvertToNum(int* value, const char* format = "%d") const;

    // 0 when the strings differ, 2 when they are identical.
    int Compare(const VYRUnicodeString& other) const;
    // The position (from 0) of the first occurrence of text at or after start, or -1.
    // Search mode 1 searches forward.
    int SearchSubString(const VYRUnicodeString& text, int start = 0, int mode = 1) const;
    // Replaces every occurrence of text by replacement; answers the number of replacements.
    int ReplaceSubString(const VYRUnicodeString& text, const VYRUnicodeString& replacement);
    int GetLengthInChar() const { return static_cast<int>(_Size); }
    int IsEmpty() const { return _Size == 0 ? 1 : 0; }

    const char* ConvertToChar() const { return _Capacity ? _Large : _Small; }

private:
    std::string_view View() const { return std::string_view(ConvertToChar(), _Size); }
    void Assign(std::string_view text);
    // Takes the other string's text; a small one is copied with its whole buffer.
    void CopyFrom(const VYRUnicodeString& other);

    // A text of up to SmallCapacity characters (every name the platform's dictionaries use) lives
    // in the string itself; a longer one in a heap block of _Capacity characters and a terminator.
    static constexpr unsigned int SmallCapacity = 39;
    union {
        char _Small[SmallCapacity + 1];
        char* _Large;
    };
    unsigned int _Size;
    unsigned int _Capacity;  // 0 while the text lives in the string
};

VYRPLATFORM_API VYRUnicodeString operator+(const char* head, const VYRUnicodeString& tail);
