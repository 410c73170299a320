/*
 * Turns a port's name into a role and a section number, and builds names, element kinds and
 * wording from a role. The constructor settles the role at the first match: the whole output plane
 * name, then the texts searched anywhere, then the prefixes. The three static functions use no
 * object, and each switches over the roles, so a new role needs a case in each.
 */
#include "PublicationName.h"

#include <climits>
#include <string_view>

namespace {

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// A section number as the module writes it with "%d": digits without a leading zero.
int NumberOf(std::string_view text)
{
    // Nine digits at most keep the sum within an int: 999999999 fits, ten digits might not. A lone
    // "0" is refused too, so numbers start at 1.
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
        std::string_view prefix;
    };
    static constexpr Prefixed held[] = {{Role::EntryPoint, EntryPointPrefix},
                                        {Role::ProfiledSection, ProfiledSectionPrefix}};
    static constexpr Prefixed prefixed[] = {
        {Role::EntryPlane, EntryPlanePrefix}, {Role::EntryLine, EntryLinePrefix}, {Role::BasePlane, BasePlanePrefix}};
    const std::string_view text(name);
    if (text == OutputPlaneName) {
        _Role = Role::OutputPlane;
        return;
    }
    for (const auto& [role, searched] : held) {
        if (text.find(searched) == std::string_view::npos) continue;
        _Role = role;
        // Only a name that starts with the text gets a number: "ROUTINGSECTION.4" gives 4, while
        // "A ROUTINGSECTION.4" has the same role and keeps -1.
        if (StartsWith(text, searched)) _Number = NumberOf(text.substr(searched.size()));
        return;
    }
    for (const auto& [role, prefix] : prefixed) {
        if (!StartsWith(text, prefix)) continue;
        _Role = role;
        // The role stands even when the number cannot be read: "QEFSUPPORT-RefLine07" is an entry
        // line with number -1.
        _Number = NumberOf(text.substr(prefix.size()));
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
