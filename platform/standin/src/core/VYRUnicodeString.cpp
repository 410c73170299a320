#include "VYRUnicodeString.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "VYRJournal.h"

VYRUnicodeString::VYRUnicodeString() {}

VYRUnicodeString::VYRUnicodeString(const char* text) : _Text(text ? text : "") {}

VYRUnicodeString::VYRUnicodeString(const std::string& text) : _Text(text) {}

VYRUnicodeString::VYRUnicodeString(const VYRUnicodeString& other) : _Text(other._Text) {}

VYRUnicodeString::VYRUnicodeString(VYRUnicodeString&& other) noexcept : _Text(std::move(other._Text)) {}

VYRUnicodeString::~VYRUnicodeString()
{
    if (!VYRJournal::IsRecordingStrings()) return;
    try {
        VYRJournal::Record("~VYRUnicodeString " + _Text);
    } catch (...) {
        // A destructor raises nothing; the entry is lost.
    }
}

VYRUnicodeString& VYRUnicodeString::operator=(const VYRUnicodeString& other)
{
    _Text = other._Text;
    return *this;
}

VYRUnicodeString& VYRUnicodeString::operator=(VYRUnicodeString&& other) noexcept
{
    _Text = std::move(other._Text);
    return *this;
}

VYRUnicodeString& VYRUnicodeString::operator=(const char* text)
{
    _Text = text ? text : "";
    return *this;
}

VYRUnicodeString& VYRUnicodeString::Append(const VYRUnicodeString& tail)
{
    _Text += tail._Text;
    return *this;
}

VYRUnicodeString VYRUnicodeString::operator+(const VYRUnicodeString& tail) const { return VYRUnicodeString(_Text + tail._Text); }

VYRUnicodeString& VYRUnicodeString::operator+=(const VYRUnicodeString& tail) { return Append(tail); }

void VYRUnicodeString::BuildFromNum(int value, const char* format)
{
    char buffer[64];
    int written = std::snprintf(buffer, sizeof buffer, format ? format : "%d", value);
    _Text = written < 0 ? std::string() : std::string(buffer);
}

namespace {

// Reads the whole text as "%d" writes it: an optional sign and digits, nothing before or after,
// and a value that fits.
int ReadDecimal(const std::string& text, int* value)
{
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return 0;
    errno = 0;
    char* end = nullptr;
    long read = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str() || *end != '\0') return 0;
    if (errno == ERANGE || read < INT_MIN || read > INT_MAX) return 0;
    *value = static_cast<int>(read);
    return 1;
}

}  // namespace

int VYRUnicodeString::ConvertToNum(int* value, const char* format) const
{
    if (!value) return 0;
    if (!format || std::strcmp(format, "%d") == 0) return ReadDecimal(_Text, value);
    if (_Text.empty()) return 0;
    std::string whole = std::string(format) + "%n";
    int read = 0;
    int consumed = -1;
    if (std::sscanf(_Text.c_str(), whole.c_str(), &read, &consumed) != 1) return 0;
    if (consumed != static_cast<int>(_Text.size())) return 0;
    *value = read;
    return 1;
}

int VYRUnicodeString::Compare(const VYRUnicodeString& other) const { return _Text == other._Text ? 2 : 0; }

int VYRUnicodeString::SearchSubString(const VYRUnicodeString& text, int start, int mode) const
{
    if (start < 0) start = 0;
    if (static_cast<std::size_t>(start) > _Text.size()) return -1;
    std::size_t found = mode == 1 ? _Text.find(text._Text, static_cast<std::size_t>(start)) : _Text.rfind(text._Text);
    if (found == std::string::npos) return -1;
    if (mode != 1 && found < static_cast<std::size_t>(start)) return -1;
    return static_cast<int>(found);
}

int VYRUnicodeString::ReplaceSubString(const VYRUnicodeString& text, const VYRUnicodeString& replacement)
{
    if (text._Text.empty()) return 0;
    int replaced = 0;
    std::string result;
    std::size_t from = 0;
    for (std::size_t found = _Text.find(text._Text); found != std::string::npos;
         found = _Text.find(text._Text, from)) {
        result.append(_Text, from, found - from);
        result += replacement._Text;
        from = found + text._Text.size();
        ++replaced;
    }
    if (replaced == 0) return 0;
    result.append(_Text, from, std::string::npos);
    _Text = std::move(result);
    return replaced;
}

int VYRUnicodeString::GetLengthInChar() const { return static_cast<int>(_Text.size()); }

int VYRUnicodeString::IsEmpty() const { return _Text.empty() ? 1 : 0; }

VYRUnicodeString operator+(const char* head, const VYRUnicodeString& tail) { return VYRUnicodeString(head) + tail; }
