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
    // Reads and parses the file. A file that cannot be read, is no regular file, is no valid JSON
    // (a duplicate key, a NUL byte and a number beyond a double's range included) or goes beyond a
    // limit raises HostError naming the file, the line and the reason.
    static JsonDocument Read(const std::string& path, const JsonLimits& limits = JsonLimits());
    // Parses text as if read from the named file.
    static JsonDocument Parse(const std::string& path, std::string text, const JsonLimits& limits = JsonLimits());

    const nlohmann::json& Root() const { return *_Root; }
    // Lets the parsed values go once they are described; the text stays, so that LineOf and Refuse
    // still answer.
    void ReleaseValues() { *_Root = nlohmann::json(); }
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
    friend class JsonBuilder;
    JsonDocument() = default;

    std::string _Path;
    std::unique_ptr<nlohmann::json> _Root = std::make_unique<nlohmann::json>();  // never const itself
    std::shared_ptr<const std::string> _Text;
};
