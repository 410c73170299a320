#include "PublicationName.h"

#include <climits>

namespace {

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// A section number as the module writes it with "%d": digits without a leading zero.
int NumberOf(const std::string& text)
{
    if (text.empty() || text.size() > 9 || text[0] == '0') return -1;
    int number = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return -1;
        number = number * 10 + (c - '0');
    }
    return number;
}

}  // namespace

PublicationName::PublicationName(const std::string& name)
{
    struct Prefixed {
        Role role;
        const char* prefix;
    };
    static const Prefixed prefixed[] = {
        {Role::EntryPlane, EntryPlanePrefix}, {Role::EntryLine, EntryLinePrefix}, {Role::BasePlane, BasePlanePrefix}};
    if (name == OutputPlaneName) {
        _Role = Role::OutputPlane;
        return;
    }
    for (const auto& [role, text] :
         {Prefixed{Role::EntryPoint, EntryPointPrefix}, Prefixed{Role::ProfiledSection, ProfiledSectionPrefix}}) {
        if (name.find(text) == std::string::npos) continue;
        _Role = role;
        if (StartsWith(name, text)) _Number = NumberOf(name.substr(std::string(text).size()));
        return;
    }
    for (const auto& [role, prefix] : prefixed) {
        if (!StartsWith(name, prefix)) continue;
        _Role = role;
        _Number = NumberOf(name.substr(std::string(prefix).size()));
        return;
    }
}

std::string PublicationName::Of(Role role, int n)
{
    switch (role) {
    case Role::EntryPoint: return EntryPointPrefix + std::to_string(n);
    case Role::EntryPlane: return EntryPlanePrefix + std::to_string(n);
    case Role::EntryLine: return EntryLinePrefix + std::to_string(n);
    case Role::BasePlane: return BasePlanePrefix + std::to_string(n);
    case Role::OutputPlane: return OutputPlaneName;
    case Role::ProfiledSection: return ProfiledSectionPrefix + std::to_string(n);
    case Role::None: break;
    }
    return std::string();
}

const char* PublicationName::KindOf(Role role)
{
    switch (role) {
    case Role::EntryPoint: return "Point";
    case Role::EntryPlane:
    case Role::BasePlane:
    case Role::OutputPlane: return "Plane";
    case Role::EntryLine: return "Line";
    case Role::ProfiledSection: return "Axis System";
    case Role::None: break;
    }
    return "";
}

const char* PublicationName::Describe(Role role)
{
    switch (role) {
    case Role::EntryPoint: return "entry point";
    case Role::EntryPlane: return "entry plane";
    case Role::EntryLine: return "entry line";
    case Role::BasePlane: return "base plane";
    case Role::OutputPlane: return "output plane";
    case Role::ProfiledSection: return "profiled section";
    case Role::None: break;
    }
    return "port";
}
