#include "SupportCheck.h"

#include <string_view>
#include <unordered_map>

#include "PortListing.h"
#include "PublicationName.h"
#include "StatusName.h"
#include "TextEscape.h"
#include "VYRIEnsSupportDefinition.h"
#include "VYRIEscAdvancedSection.h"
#include "VYRIEscProfiledSection.h"

using nlohmann::json;
using Role = PublicationName::Role;

namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string Sections(int count) { return std::to_string(count) + (count == 1 ? " section" : " sections"); }

class Checker {
public:
    Checker(const ObjectRegistry& registry, const VYRBaseUnknown_var& reference)
        : _Registry(registry), _Ports(PortListing::Of(reference))
    {
        _ByName.reserve(_Ports.size());
        for (const PortListing::Port& port : _Ports) _ByName.emplace(port.name, &port);
    }

    void Run(int count)
    {
        if (count <= 0) NoSection();
        for (int n = 1; n <= count; ++n) Section(n);
        OutputPlane();
        for (const PortListing::Port& port : _Ports) Other(port, count);
    }
    const json& Reasons() const { return _Reasons; }
    json TakeReasons() { return std::move(_Reasons); }

    void Add(const char* kind, int section, const json& ports, const std::string& message)
    {
        _Reasons.push_back({{"kind", kind},
                            {"section", section > 0 ? json(section) : json(nullptr)},
                            {"ports", ports},
                            {"message", message}});
    }

private:
    const PortListing::Port* Named(const std::string& name) const
    {
        auto found = _ByName.find(name);
        return found == _ByName.end() ? nullptr : found->second;
    }

    static std::string Element(Role role, int section)
    {
        std::string what = PublicationName::Describe(role);
        return section > 0 ? what + " of section " + std::to_string(section) : what;
    }

    // Whether the port points to an element of the kind its role publishes; a reason if not.
    bool Target(const PortListing::Port& port, Role role, int section)
    {
        if (!port.element) {
            Add("points-to-nothing", section, json::array({port.name}),
                "the port " + Quoted(port.name) + " (" + Element(role, section) + ") points to " +
                    (port.pointed ? "no geometric element" : "nothing"));
            return false;
        }
        const std::string wanted = PublicationName::KindOf(role);
        if (port.kind != wanted) {
            Add("wrong-kind", section, json::array({port.name}),
                "the port " + Quoted(port.name) + " (" + Element(role, section) + ") points to " +
                    (port.kind.empty() ? std::string("an element of no known kind") : "a " + port.kind) + " (" +
                    _Registry.LabelOf(port.element) + "), not a " + wanted);
            return false;
        }
        return true;
    }

    void NoSection()
    {
        int entryPoints = 0;
        json names = json::array();
        for (const PortListing::Port& port : _Ports) {
            names.push_back(port.name);
            if (PublicationName(port.name).role() == Role::EntryPoint) ++entryPoints;
        }
        if (entryPoints == 0) {
            Add("no-section", 0, json::array({PublicationName::Of(Role::EntryPoint, 1)}),
                "the support has no section: no port holds " + Quoted(PublicationName::EntryPointPrefix));
        } else if (_Ports.size() < 3) {
            Add("no-section", 0, names,
                "the module counts no section: it reads sections only from a reference with at least 3 ports, "
                "this one has " +
                    std::to_string(_Ports.size()));
        }
    }

    void Section(int n)
    {
        std::vector<std::string> missing;
        std::string what;
        for (Role role : {Role::EntryPoint, Role::EntryPlane}) {
            const std::string name = PublicationName::Of(role, n);
            const PortListing::Port* port = Named(name);
            if (port) {
                Target(*port, role, n);
                continue;
            }
            missing.push_back(name);
            what += std::string(what.empty() ? "" : ", ") + "no " + PublicationName::Describe(role) + " (no port " +
                    Quoted(name) + ")";
        }
        const std::string lineName = PublicationName::Of(Role::EntryLine, n);
        const std::string baseName = PublicationName::Of(Role::BasePlane, n);
        const PortListing::Port* line = Named(lineName);
        const PortListing::Port* base = Named(baseName);
        if (!line && !base) {
            missing.push_back(lineName);
            missing.push_back(baseName);
            what += std::string(what.empty() ? "" : ", ") + "neither an entry line nor a base plane (no port " +
                    Quoted(lineName) + " or " + Quoted(baseName) + ")";
        }
        if (line) Target(*line, Role::EntryLine, n);
        if (base) Target(*base, Role::BasePlane, n);
        if (!missing.empty()) Add("incomplete-section", n, missing, "section " + std::to_string(n) + " has " + what);
    }

    void OutputPlane()
    {
        const PortListing::Port* port = Named(PublicationName::OutputPlaneName);
        if (port) {
            Target(*port, Role::OutputPlane, 0);
            return;
        }
        Add("no-output-plane", 0, json::array({PublicationName::OutputPlaneName}),
            std::string("the support has no output plane: no port ") + Quoted(PublicationName::OutputPlaneName));
    }

    // A port that no section the module counts accounts for.
    void Other(const PortListing::Port& port, int count)
    {
        if (_ByName.at(port.name) != &port) return;   // a second port of one name: the module finds the first
        if (count <= 0 && _Ports.size() < 3) return;  // every port is named by the reason of no section
        const PublicationName name(port.name);
        switch (name.role()) {
        case Role::EntryPoint: {
            const int number = SectionNumber<VYRIEscAdvancedSection_var>(port);
            if (number < 1) {
                Unreadable(port, PublicationName::EntryPointPrefix);
                return;
            }
            if (port.name != PublicationName::Of(Role::EntryPoint, number) || number > count)
                Orphan(port, number, count);
            return;
        }
        case Role::EntryPlane:
        case Role::EntryLine:
        case Role::BasePlane:
            if (name.number() < 1 || name.number() > count) Orphan(port, name.number(), count);
            return;
        case Role::ProfiledSection: {
            const int number = SectionNumber<VYRIEscProfiledSection_var>(port);
            if (number < 1) {
                Unreadable(port, PublicationName::ProfiledSectionPrefix);
                return;
            }
            Target(port, Role::ProfiledSection, number);
            return;
        }
        case Role::OutputPlane:
        case Role::None: return;
        }
    }

    // The number that the port's section behaviour reads from its name; -1 when it reads none.
    template <typename Section>
    static int SectionNumber(const PortListing::Port& port)
    {
        Section section(port.port);
        int number = -1;
        if (!section || FAILED(section->GetSectionNumber(number))) return -1;
        return number;
    }

    void Unreadable(const PortListing::Port& port, const char* prefix)
    {
        Add("unreadable-number", 0, json::array({port.name}),
            "the module cannot read the section number of the port " + Quoted(port.name) +
                " (it reads one digit, 1 to 9, right after " + Quoted(prefix) + ")");
    }

    void Orphan(const PortListing::Port& port, int number, int count)
    {
        const std::string named = number > 0 ? "names section " + std::to_string(number) : "names no section number";
        Add("no-section", number > 0 ? number : 0, json::array({port.name}),
            "the publication " + Quoted(port.name) + " " + named + ", but the module counts " + Sections(count) +
                (number > 0 && number <= count ? " and reads section " + std::to_string(number) + " under other names"
                                               : ": nothing uses it"));
    }

    const ObjectRegistry& _Registry;
    std::vector<PortListing::Port> _Ports;
    std::unordered_map<std::string_view, const PortListing::Port*> _ByName;  // the first port of each name
    json _Reasons = json::array();
};

}  // namespace

json SupportCheck::Collect(const ObjectRegistry& registry, const std::string& id)
{
    const ObjectRegistry::Entry* entry = registry.Find(id);
    return Collect(registry, id, VYRIEnsSupportDefinition_var(entry ? entry->object : VYRBaseUnknown_var()));
}

json SupportCheck::Collect(const ObjectRegistry& registry, const std::string& id,
                           const VYRIEnsSupportDefinition_var& definition)
{
    const ObjectRegistry::Entry* entry = registry.Find(id);
    const ObjectRegistry::Entry* reference = entry ? registry.Find(entry->reference) : nullptr;
    json verdict = {{"support", id}};
    if (!definition || !reference) {
        verdict["isAValidSupport"] = nullptr;
        verdict["numberOfSections"] = nullptr;
        verdict["valid"] = false;
        verdict["reasons"] = json::array({{{"kind", "not-a-support"},
                                           {"section", nullptr},
                                           {"ports", json::array()},
                                           {"message", "the object offers no VYRIEnsSupportDefinition"}}});
        return verdict;
    }
    const int count = definition->GetNumberOfSections();
    const HRESULT status = definition->IsAValidSupport();

    Checker checker(registry, reference->object);
    checker.Run(count);
    if (status != S_OK && checker.Reasons().empty())
        checker.Add("not-judged-valid", 0, json::array(),
                    "IsAValidSupport answers " + StatusName::Of(status) + " for a reason this check does not know");
    verdict["isAValidSupport"] = StatusName::Of(status);
    verdict["numberOfSections"] = count;
    verdict["valid"] = status == S_OK && checker.Reasons().empty();
    verdict["reasons"] = checker.TakeReasons();
    return verdict;
}

namespace {

// The verdict's first line, without its line break.
std::string Headline(const json& verdict)
{
    const bool valid = verdict["valid"].get<bool>();
    std::string line = TextEscape::Of(verdict["support"].get<std::string>()) + (valid ? ": valid" : ": not valid");
    if (!verdict["isAValidSupport"].is_null()) {
        const std::string& status = verdict["isAValidSupport"].get_ref<const std::string&>();
        const std::string sections = Sections(verdict["numberOfSections"].get<int>());
        if (!valid && status == "S_OK")
            line += ", although IsAValidSupport answers S_OK (" + sections + ")";
        else
            line += " (IsAValidSupport " + status + ", " + sections + ")";
    }
    return line;
}

}  // namespace

std::string SupportCheck::Summary(const json& verdict)
{
    std::string summary = Headline(verdict);
    bool first = true;
    for (const json& reason : verdict["reasons"]) {
        summary += (first ? ": " : "; ") + TextEscape::Of(reason["message"].get<std::string>());
        first = false;
    }
    return summary;
}

void SupportCheck::Print(const json& verdict, std::ostream& out)
{
    out << Headline(verdict) << '\n';
    for (const json& reason : verdict["reasons"])
        out << "  - " << TextEscape::Of(reason["message"].get<std::string>()) << '\n';
}
