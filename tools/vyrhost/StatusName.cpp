/*
 * Translates status codes to text and back through one table, Known. Of, Parse and Documented all
 * walk it, so a row added there is written, read and listed in messages at once. A code without a
 * row is written in hexadecimal, in a form Parse takes back.
 */
#include "StatusName.h"

#include <cstdint>
#include <cstdio>
#include <utility>

namespace {
const std::pair<HRESULT, const char*> Known[] = {{S_OK, "S_OK"},
                                                 {S_FALSE, "S_FALSE"},
                                                 {E_FAIL, "E_FAIL"},
                                                 {E_INVALIDARG, "E_INVALIDARG"},
                                                 {E_NOTIMPL, "E_NOTIMPL"},
                                                 {E_NOINTERFACE, "E_NOINTERFACE"},
                                                 {E_OUTOFMEMORY, "E_OUTOFMEMORY"}};

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

std::string StatusName::Of(HRESULT status)
{
    for (const auto& [code, name] : Known)
        if (code == status) return name;
    // "0x", eight digits and the closing null take 11 of the 16 characters.
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(status));
    return text;
}

std::optional<HRESULT> StatusName::Parse(const std::string& name)
{
    for (const auto& [code, known] : Known)
        if (name == known) return code;
    // At most 10 characters leave eight digits, 32 bits, so the loop below cannot overflow value.
    if (name.size() < 3 || name.size() > 10 || name[0] != '0' || (name[1] != 'x' && name[1] != 'X'))
        return std::nullopt;
    std::uint32_t value = 0;
    for (std::size_t i = 2; i < name.size(); ++i) {
        const int digit = HexDigit(name[i]);
        if (digit < 0) return std::nullopt;
        // "0x1F" gives 1, then 1 * 16 + 15 = 31.
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    return static_cast<HRESULT>(value);
}

std::string StatusName::Documented()
{
    std::string names;
    for (const auto& [code, known] : Known) names += std::string(known) + ", ";
    return names + "or 0x followed by up to 8 hexadecimal digits";
}
