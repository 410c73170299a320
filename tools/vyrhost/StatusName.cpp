#include "StatusName.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {
const std::pair<HRESULT, const char*> Known[] = {
    {S_OK, "S_OK"},           {S_FALSE, "S_FALSE"},         {E_FAIL, "E_FAIL"},
    {E_INVALIDARG, "E_INVALIDARG"}, {E_NOTIMPL, "E_NOTIMPL"}, {E_NOINTERFACE, "E_NOINTERFACE"},
    {E_OUTOFMEMORY, "E_OUTOFMEMORY"}};
}

std::string StatusName::Of(HRESULT status)
{
    for (const auto& [code, name] : Known)
        if (code == status) return name;
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(status));
    return text;
}

std::optional<HRESULT> StatusName::Parse(const std::string& name)
{
    for (const auto& [code, known] : Known)
        if (name == known) return code;
    if (name.size() < 3 || name.size() > 10 || name[0] != '0' || (name[1] != 'x' && name[1] != 'X')) return std::nullopt;
    char* end = nullptr;
    unsigned long value = std::strtoul(name.c_str() + 2, &end, 16);
    if (!end || *end != '\0') return std::nullopt;
    return static_cast<HRESULT>(static_cast<uint32_t>(value));
}
