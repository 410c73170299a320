// Status codes by name: S_OK, S_FALSE, E_FAIL, E_INVALIDARG, E_NOTIMPL, E_NOINTERFACE,
// E_OUTOFMEMORY, or the code in hexadecimal ("0x8000FFFF").
#pragma once

#include <optional>
#include <string>

#include "VYRTypes.h"

class StatusName {
public:
    static std::string Of(HRESULT status);
    // The status a name or a hexadecimal code stands for; none for anything else.
    static std::optional<HRESULT> Parse(const std::string& name);
};
