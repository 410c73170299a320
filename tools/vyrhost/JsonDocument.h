// A JSON file read whole, within bounds checked before the work they protect, with a way to name
// the line on which any of its values stands, so that a refusal can name the line as well as the
// reason.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "InputFile.h"

// What a document may be: the file's size, how deep arrays and objects may nest (in every field,
// free-form ones included), how long a string or a key may be.
struct JsonLimits {
    std::uint64_t fileSize = InputFile::DefaultLimit;
    std::size_t depth = 64;
    std::size_t stringLength = 65536;
};

class JsonDocument {
public:
    // Reads the file. A file that cannot be read, is no regular file, is larger than the limit or
    // holds a NUL byte raises HostError naming the file, the line and the reason; the values are
    // parsed when first asked for.
    static JsonDocument Read(const std::string& path, const JsonLimits& limits = JsonLimits());
    // Takes text as if read from the named file.
    static JsonDocument Parse(const std::string& path, std::string text, const JsonLimits& limits = JsonLimits());

    // The document's values, parsed whole the first time they are asked for: text that is no valid
    // JSON (a duplicate key and a number beyond a double's range included) or goes beyond a limit
    // raises HostError naming the file, the line and the reason.
    const nlohmann::json& Root() const;
    // One of the root's arrays whose elements go to a handler of their own; none without a member.
    struct Apart {
        const char* member = nullptr;
        nlohmann::json_sax<nlohmann::json>* elements = nullptr;
    };
    // Parses the text for the root's values into root, except the elements of the root's arrays
    // named first.member and second.member: their parse events go to that array's elements, element
    // after element, and are never built into values (the array reads empty in root). False, having
    // refused nothing, when the text is no valid JSON within the limits, when such a member is no
    // array, or when its elements stop the parse: the caller then reads Root(), which refuses with
    // the reason. Duplicate keys within the elements are for elements to stop at.
    bool ParseApart(const Apart& first, const Apart& second, nlohmann::json& root) const;
    // Lets the parsed values go once they are described; the text stays, so that LineOf and Refuse
    // still answer.
    void ReleaseValues()
    {
        *_Root = nlohmann::json();
        _Parsed = true;
    }
    // Lets one of the document's values go once it is described (it reads null from then on), so
    // that the values of a large file do not all outlive their use; the text stays.
    void Release(const nlohmann::json& value) const;
    const std::string& Path() const { return _Path; }
    // The line of the value at the JSON pointer ("/references/0/id"); a member stands on its key's
    // line. A value that is missing stands where the nearest value holding it stands; 0 when even
    // the root is unknown. Reads the text again, once, in time linear in its length: meant for
    // refusals, not for every value.
    int LineOf(const std::string& pointer) const;
    // Raises HostError: "<file>: line <n>: <where>: <reason>", printable on one line.
    [[noreturn]] void Refuse(const std::string& pointer, const std::string& reason) const;

private:
    JsonDocument() = default;

    std::string _Path;
    JsonLimits _Limits;
    std::unique_ptr<nlohmann::json> _Root = std::make_unique<nlohmann::json>();  // never const itself
    mutable bool _Parsed = false;
    std::shared_ptr<const std::string> _Text;
};
