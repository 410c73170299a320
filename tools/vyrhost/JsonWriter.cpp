#include "JsonWriter.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

namespace {

// The buffer is handed to the sink once it holds this much; single texts longer than the rest of
// it make it grow.
constexpr std::size_t BufferSize = 64 * 1024;
constexpr int IndentWidth = 2;

// The bytes that dump() writes as they stand: printable ASCII but quote and backslash.
constexpr std::array<bool, 256> PlainBytes = [] {
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x7F; ++c) plain[c] = c != '"' && c != '\\';
    return plain;
}();

// A text that dump() writes as it stands (one look-up a byte: keys and values are checked each).
bool Plain(std::string_view text)
{
    for (unsigned char c : text)
        if (!PlainBytes[c]) return false;
    return true;
}

}  // namespace

JsonWriter::JsonWriter(Sink sink)
    : _Sink(std::move(sink)), _Buffer(new char[BufferSize + 256]), _Capacity(BufferSize + 256)
{
}

void JsonWriter::BeginObject() { Open('{', true); }
void JsonWriter::EndObject() { Close('}'); }
void JsonWriter::BeginArray() { Open('[', false); }
void JsonWriter::EndArray() { Close(']'); }

void JsonWriter::Key(std::string_view name)
{
    BeforeValue();
    if (Plain(name)) {
        char* at = Reserve(name.size() + 4);
        *at++ = '"';
        std::memcpy(at, name.data(), name.size());
        at += name.size();
        std::memcpy(at, "\": ", 3);
        _Used += name.size() + 4;
    } else {
        Quoted(name);
        Put(": ");
    }
    _AfterKey = true;
}

void JsonWriter::String(std::string_view text)
{
    BeforeValue();
    Quoted(text);
}

void JsonWriter::Quoted(std::string_view text)
{
    if (Plain(text)) {
        char* at = Reserve(text.size() + 2);
        *at++ = '"';
        std::memcpy(at, text.data(), text.size());
        at[text.size()] = '"';
        _Used += text.size() + 2;
    } else {
        // Escapes, and UTF-8 checks, exactly as dump() makes them.
        Put(nlohmann::json(std::string(text)).dump());
    }
}

void JsonWriter::Integer(std::int64_t value)
{
    BeforeValue();
    char* at = Reserve(24);
    _Used += static_cast<std::size_t>(std::to_chars(at, at + 24, value).ptr - at);
}

void JsonWriter::Number(double value)
{
    BeforeValue();
    // dump() writes a whole number below 10^15 with ".0"; anything else goes through it.
    if (std::isfinite(value) && std::trunc(value) == value && std::fabs(value) < 1e15 &&
        !(value == 0.0 && std::signbit(value))) {
        char* at = Reserve(26);
        char* end = std::to_chars(at, at + 24, static_cast<std::int64_t>(value)).ptr;
        *end++ = '.';
        *end++ = '0';
        _Used += static_cast<std::size_t>(end - at);
    } else {
        Put(nlohmann::json(value).dump());
    }
}

void JsonWriter::Boolean(bool value)
{
    BeforeValue();
    Put(value ? "true" : "false");
}

void JsonWriter::Null()
{
    BeforeValue();
    Put("null");
}

void JsonWriter::Finish()
{
    PutChar('\n');
    Flush();
}

// Inside a container, each item starts on a line of its own, the ones after the first behind a
// comma; a member's value follows its key on the same line.
void JsonWriter::BeforeValue()
{
    if (_AfterKey) {
        _AfterKey = false;
        return;
    }
    if (_Levels.empty()) return;
    Level& level = _Levels.back();
    NewLine(level.items++ != 0, _Levels.size());
}

void JsonWriter::Open(char bracket, bool object)
{
    BeforeValue();
    PutChar(bracket);
    _Levels.push_back(Level{object});
}

// An empty container closes right behind its opening ("{}", "[]"), any other on a line of its own.
void JsonWriter::Close(char bracket)
{
    const bool empty = _Levels.back().items == 0;
    _Levels.pop_back();
    if (!empty) NewLine(false, _Levels.size());
    PutChar(bracket);
}

// A line break, behind a comma when asked, and the indent of the depth.
void JsonWriter::NewLine(bool comma, std::size_t depth)
{
    const std::size_t indent = depth * IndentWidth;
    char* at = Reserve(indent + 2);
    if (comma) *at++ = ',';
    *at++ = '\n';
    std::memset(at, ' ', indent);
    _Used += indent + (comma ? 2 : 1);
}

void JsonWriter::MakeRoom(std::size_t size)
{
    Flush();
    if (size > _Capacity) {
        _Capacity = size;
        _Buffer.reset(new char[_Capacity]);
    }
}

void JsonWriter::Flush()
{
    if (_Used > 0) _Sink(std::string_view(_Buffer.get(), _Used));
    _Used = 0;
}
