// What the client core keeps for the whole process: the keys it made, the key registrations and the
// editor-property registrations.
#pragma once

#include <string>
#include <vector>

class VYRClientCoreRegistry {
public:
    static std::string NewKey();
    // "dictionary key" per registration, in order.
    static void RegisterKey(const std::string& dictionary, const std::string& key);
    static const std::vector<std::string>& Keys();
    static void RegisterEditor(const std::string& editor);
    static const std::vector<std::string>& Editors();
};
