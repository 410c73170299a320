// rapidjson 1.1's stack offsets its null pointer the first time it grows (in Reserve, before it
// allocates): undefined behaviour the sanitizers name, harmless in itself. CMake turns that one
// check off for this file alone, which is all that instantiates the reader.
#include "QuickParse.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <system_error>

#include <rapidjson/reader.h>

#include "TextEscape.h"

using nlohmann::json;

namespace {

// Whether text is well-formed UTF-8: no byte sequence but those that encode a code point, none
// too long, none of a surrogate (a lone escaped one reads as such).
bool WellFormed(const std::string& text)
{
    for (std::size_t at = 0; at < text.size();) {
        if (static_cast<unsigned char>(text[at]) < 0x80) {
            ++at;
            continue;
        }
        const std::size_t length = TextEscape::SequenceLength(text, at);
        if (length == 0) return false;
        at += length;
    }
    return true;
}

// Hands rapidjson's events on as nlohmann's parser would give them for the same text: each number
// converted from its text as that parser converts it (whole numbers first, unsigned without a
// sign, else a double correctly rounded), each string only when it is well-formed. What the one takes the other
// takes alike; what either stops at is read again by nlohmann's parser alone, which names why.
class QuickEvents {
public:
    QuickEvents(nlohmann::json_sax<json>& to, const rapidjson::StringStream& stream, std::size_t* consumed)
        : _To(to), _Stream(stream), _Consumed(consumed)
    {
    }

    bool Null() { return Read() && _To.null(); }
    bool Bool(bool value) { return Read() && _To.boolean(value); }
    // Numbers come as their text only.
    bool Int(int) { return false; }
    bool Uint(unsigned) { return false; }
    bool Int64(std::int64_t) { return false; }
    bool Uint64(std::uint64_t) { return false; }
    bool Double(double) { return false; }
    bool RawNumber(const char* text, rapidjson::SizeType length, bool)
    {
        Read();
        const char* end = text + length;
        if (std::find_if(text, end, [](char c) { return c == '.' || c == 'e' || c == 'E'; }) == end) {
            if (*text != '-') {
                std::uint64_t value = 0;
                if (std::from_chars(text, end, value).ec == std::errc()) return _To.number_unsigned(value);
            } else {
                std::int64_t value = 0;
                if (std::from_chars(text, end, value).ec == std::errc()) return _To.number_integer(value);
            }
        }
        // Beyond a whole number's range, or not whole: a double, correctly rounded as strtod rounds;
        // strtod itself where the value underflows or overflows.
        double value = 0.0;
        const std::from_chars_result read = std::from_chars(text, end, value);
        if (read.ec != std::errc() || read.ptr != end) value = std::strtod(std::string(text, end).c_str(), nullptr);
        return std::isfinite(value) && _To.number_float(value, _None);
    }
    bool String(const char* text, rapidjson::SizeType length, bool)
    {
        Read();
        std::string value(text, length);
        return WellFormed(value) && _To.string(value);
    }
    bool Key(const char* text, rapidjson::SizeType length, bool)
    {
        Read();
        std::string name(text, length);
        return WellFormed(name) && _To.key(name);
    }
    bool StartObject() { return Read() && _To.start_object(static_cast<std::size_t>(-1)); }
    bool EndObject(rapidjson::SizeType) { return Read() && _To.end_object(); }
    bool StartArray() { return Read() && _To.start_array(static_cast<std::size_t>(-1)); }
    bool EndArray(rapidjson::SizeType) { return Read() && _To.end_array(); }

private:
    bool Read()
    {
        *_Consumed = _Stream.Tell();
        return true;
    }

    nlohmann::json_sax<json>& _To;
    const rapidjson::StringStream& _Stream;
    std::size_t* _Consumed;
    const std::string _None;  // the number's text, which none of the handlers reads
};

}  // namespace

bool QuickParse::Scan(const std::string& text, nlohmann::json_sax<json>& events, std::size_t* consumed)
{
    // The text holds no NUL: rapidjson reads it to its terminating one.
    rapidjson::StringStream stream(text.c_str());
    QuickEvents quick(events, stream, consumed);
    rapidjson::Reader reader;
    return reader.Parse<rapidjson::kParseNumbersAsStringsFlag>(stream, quick) && stream.Tell() == text.size();
}
