// The quick parse of a JSON text: rapidjson's reader, its events handed on to a handler of
// nlohmann's parser as that parser would give them for the same text. What the one takes the other
// takes alike, value for value; what either stops at is for nlohmann's parser alone to read again,
// which names why.
#pragma once

#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>

class QuickParse {
public:
    // Parses text, which holds no NUL, into events; consumed follows how far it has read. False
    // when the text is no JSON that nlohmann's parser takes alike, or when events stops the parse.
    static bool Scan(const std::string& text, nlohmann::json_sax<nlohmann::json>& events, std::size_t* consumed);
};
