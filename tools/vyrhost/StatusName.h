// Status codes by name: S_OK, S_FALSE, E_FAIL, E_INVALIDARG, E_NOTIMPL, E_NOINTERFACE,
// E_OUTOFMEMORY, or the code in hexadecimal ("0x8000FFFF").
#pragma once

#include <optional>
#include <string>

#include "VYRTypes.h"

class StatusName {
public:
    static std::string Of(HRESULT status);
    // The status a name or a code stands for: a name above, or "0x" (or "0X") followed by one to
    // eight hexadecimal digits; none for anything else (a sign, blanks, more digits).
    static std::optional<HRESULT> Parse(const std::string& name);
    // What Parse takes, for messages.
    static std::string Documented();
};
