// Text from a file or from the platform, made safe to print on one line of a terminal: control
// characters (C0, DEL and C1) come out as escapes ("\n", "\t", "\u001b"), bytes that are no UTF-8
// as "\xff", everything else as it is. Applying it twice changes nothing more.
#pragma once

#include <string>
#include <string_view>

class TextEscape {
public:
    static std::string Of(std::string_view text);
    // Whether the text comes out as it is (printable ASCII only).
    static bool Plain(std::string_view text);
    // The length of the well-formed UTF-8 sequence of two to four bytes starting at text[at]; 0
    // when there is none there (a byte below 0x80 included).
    static std::size_t SequenceLength(std::string_view text, std::size_t at);
};
