/*
 * Replaces what could disturb a line of terminal output with visible escapes and copies the rest.
 * Of first lets Plain look for a reason to do any work, and walks the text byte by byte only if
 * there is one. In that walk SequenceLength decides whether bytes from 0x80 up form a character to
 * copy or a stray byte to escape.
 */
#include "TextEscape.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

std::string Hex(const char* form, unsigned value)
{
    char text[8];
    std::snprintf(text, sizeof text, form, value);
    return text;
}

}  // namespace

std::size_t TextEscape::SequenceLength(std::string_view text, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    // The second byte has a narrower range after four leads: E0 and F0 would otherwise allow
    // overlong forms, ED surrogates, and F4 values above U+10FFFF.
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text counts as malformed; this also keeps the reads
    // below within bounds.
    if (at + length > text.size()) return 0;
    if (byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
    return length;
}

bool TextEscape::Plain(std::string_view text)
{
    // Eight bytes at a time: a byte is printable ASCII when it is below 0x80, not below 0x20 and
    // not 0x7F (DEL); each test leaves the high bit of every byte that fails it.
    constexpr std::uint64_t ones = 0x0101010101010101u, highs = 0x8080808080808080u;
    std::size_t at = 0;
    for (; at + 8 <= text.size(); at += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + at, 8);
        // The subtraction can borrow from the next byte and mark it wrongly, but only a byte that
        // itself fails starts a borrow, so the answer for the whole word holds. The same goes for
        // the DEL test.
        const std::uint64_t low = (word - 0x20 * ones) & ~word;  // below 0x20 (or 0x80 and above)
        const std::uint64_t del = ((word ^ (0x7F * ones)) - ones) & ~(word ^ (0x7F * ones));  // 0x7F
        if ((word | low | del) & highs) return false;
    }
    for (; at < text.size(); ++at)
        if (static_cast<unsigned char>(text[at]) < 0x20 || static_cast<unsigned char>(text[at]) >= 0x7F) return false;
    return true;
}

std::string TextEscape::Of(std::string_view text)
{
    if (Plain(text)) return std::string(text);  // most text is no more than printable ASCII
    std::string escaped;
    escaped.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[at]);
        // A backslash is copied like any other printable character, which is why escaping twice
        // adds nothing.
        if (c >= 0x20 && c < 0x7F) {
            escaped += static_cast<char>(c);
            ++at;
            continue;
        }
        switch (c) {
        case '\n':
            escaped += "\\n";
            ++at;
            continue;
        case '\r':
            escaped += "\\r";
            ++at;
            continue;
        case '\t':
            escaped += "\\t";
            ++at;
            continue;
        default: break;
        }
        if (c < 0x80) {
            escaped += Hex("\\u%04x", c);
            ++at;
            continue;
        }
        const std::size_t length = SequenceLength(text, at);
        if (length == 0) {
            // Only one byte is consumed, so the text after it is kept: C3 41 gives "\xc3A".
            escaped += Hex("\\x%02x", c);
            ++at;
        } else if (length == 2 && c == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0) {
            escaped += Hex("\\u%04x", static_cast<unsigned char>(text[at + 1]));  // a C1 control
            at += 2;
        } else {
            escaped.append(text.substr(at, length));
            at += length;
        }
    }
    return escaped;
}
