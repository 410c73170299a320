// The stand-in's view of a platform string's text, so that looking a name up copies nothing.
#pragma once

#include <string_view>

#include "VYRUnicodeString.h"

class VYRText {
public:
    // Valid while the string lives unchanged.
    static std::string_view Of(const VYRUnicodeString& text)
    {
        return std::string_view(text.ConvertToChar(), static_cast<std::size_t>(text.GetLengthInChar()));
    }
};
