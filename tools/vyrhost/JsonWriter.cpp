#include "JsonWriter.h"

#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

namespace {

constexpr std::size_t BufferSize = 64 * 1024;
constexpr int IndentWidth = 2;

// A text that dump() writes as it stands: printable ASCII without quote or backslash.
bool Plain(std::string_view text)
{
    for (unsigned char c : text)
        if (c < 0x20 || c >= 0x7F || c == '"' || c == '\\') return false;
    return true;
}

}  // namespace

JsonWriter::JsonWriter(Sink sink) : _Sink(std::move(sink)) { _Buffer.reserve(BufferSize + 256); }

void JsonWriter::BeginObject() { Open('{', true); }
void JsonWriter::EndObject() { Close('}'); }
void JsonWriter::BeginArray() { Open('[', false); }
void JsonWriter::EndArray() { Close(']'); }

void JsonWriter::Key(std::string_view name)
{
    BeforeValue();
    Quoted(name);
    Put(": ");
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
        PutChar('"');
        Put(text);
        PutChar('"');
    } else {
        // Escapes, and UTF-8 checks, exactly as dump() makes them.
        Put(nlohmann::json(std::string(text)).dump());
    }
}

void JsonWriter::Integer(std::int64_t value)
{
    BeforeValue();
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    Put(std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

void JsonWriter::Number(double value)
{
    BeforeValue();
    // dump() writes a whole number below 10^15 with ".0"; anything else goes through it.
    if (std::isfinite(value) && std::trunc(value) == value && std::fabs(value) < 1e15 &&
        !(value == 0.0 && std::signbit(value))) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, static_cast<std::int64_t>(value)).ptr;
        Put(std::string_view(digits, static_cast<std::size_t>(end - digits)));
        Put(".0");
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
    if (!_Buffer.empty()) _Sink(_Buffer);
    _Buffer.clear();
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
    Put(level.items++ == 0 ? "\n" : ",\n");
    Indent(_Levels.size());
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
    if (!empty) {
        PutChar('\n');
        Indent(_Levels.size());
    }
    PutChar(bracket);
}

void JsonWriter::Indent(std::size_t depth) { _Buffer.append(depth * IndentWidth, ' '); }

void JsonWriter::Put(std::string_view text)
{
    _Buffer.append(text);
    if (_Buffer.size() >= BufferSize) {
        _Sink(_Buffer);
        _Buffer.clear();
    }
}

void JsonWriter::PutChar(char c) { Put(std::string_view(&c, 1)); }
