// A JSON file read whole, with the line on which each of its values stands, so that a refusal can
// name the line as well as the reason.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class JsonDocument {
public:
    // Reads and parses the file. A file that cannot be read or is no valid JSON (a duplicate key
    // included) raises HostError naming the file, the line and the reason.
    static JsonDocument Read(const std::string& path);
    // Parses text as if read from the named file.
    static JsonDocument Parse(const std::string& path, const std::string& text);

    const nlohmann::json& Root() const { return _Root; }
    const std::string& Path() const { return _Path; }
    // The line of the value at the JSON pointer ("/references/0/id"); 0 when unknown.
    int LineOf(const std::string& pointer) const;
    // Raises HostError: "<file>: line <n>: <where>: <reason>".
    [[noreturn]] void Refuse(const std::string& pointer, const std::string& reason) const;

private:
    friend class JsonLineTracker;
    JsonDocument() = default;

    std::string _Path;
    nlohmann::json _Root;
    std::map<std::string, int> _Lines;
};
