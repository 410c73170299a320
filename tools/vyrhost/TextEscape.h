// Text from a file or from the platform, made safe to print on one line of a terminal: control
// characters (C0, DEL and C1) come out as escapes ("\n", "\t", "\u001b"), bytes that are no UTF-8
// as "\xff", everything else as it is. Applying it twice changes nothing more.
#pragma once

#include <string>
#include <string_view>

class TextEscape {
public:
    static std::string Of(std::string_view text);
};
