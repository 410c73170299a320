/*
 * Judges whether an object of the registry is a valid support and explains the judgement port by
 * port. Judge resolves the object's reference, takes the section count and the status from the
 * support definition, then has a Checker go through the reference's ports and append its reasons
 * to the verdict. The Checker first looks up the ports expected for each counted section and marks
 * the ones it finds; those marks decide what is left to examine in its last pass. Json, Summary
 * and Print only render a finished verdict.
 */
#include "SupportCheck.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <iterator>
#include <string_view>
#include <utility>

#include "PortListing.h"
#include "PublicationName.h"
#include "StatusName.h"
#include "TextEscape.h"
#include "VYRIEnsSupportDefinition.h"
#include "VYRIEscAdvancedSection.h"
#include "VYRIEscProfiledSection.h"
#include "absl/container/flat_hash_map.h"

using nlohmann::json;
using Reason = SupportCheck::Reason;
using Role = PublicationName::Role;

namespace {

// Adds the quotes without escaping what lies between them: messages stay raw in the verdict, and
// Summary and Print pass each one through TextEscape when they write it.
std::string Quoted(std::string_view text)
{
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += '"';
    quoted += text;
    quoted += '"';
    return quoted;
}

std::string Sections(int count) { return std::to_string(count) + (count == 1 ? " section" : " sections"); }

// Finds the reasons of one support's listing into the verdict's list. Only what a reason says is
// spelled out: a listing in order costs its look-ups and nothing more.
class Checker {
public:
    // _ByName holds pointers into _Ports and views of its names, so the listing must stay
    // unchanged for as long as the checker lives. emplace leaves an existing key alone: of two
    // ports with one name, the earlier one stays.
    Checker(const ObjectRegistry& registry, const VYRBaseUnknown_var& reference, std::vector<Reason>& reasons)
        : _Registry(registry), _Ports(PortListing::Of(reference, {.coordinates = false, .throughPLO = false})),
          _Found(_Ports.size(), Role::None), _Reasons(reasons)
    {
        // Named tests the same threshold: with 16 ports or fewer the map stays empty and must not
        // be asked, from 17 on it holds every name.
        if (_Ports.size() <= FewPorts) return;
        _ByName.reserve(_Ports.size());
        for (const PortListing::Port& port : _Ports) _ByName.emplace(port.name, &port);
    }

    // Section and OutputPlane must run before the last loop, because they fill the marks from
    // which Other tells the ports already accounted for. With a count of 0 or less no section is
    // looked up, and only the output plane can be marked.
    void Run(int count)
    {
        if (count <= 0) NoSection();
        for (int n = 1; n <= count; ++n) Section(n);
        OutputPlane();
        for (const PortListing::Port& port : _Ports) Other(port, count);
    }

private:
    // Section 0 means that the reason belongs to no numbered section; negative numbers are folded
    // into it, and Json writes it as null.
    void Add(const char* kind, int section, std::vector<std::string> ports, std::string message)
    {
        _Reasons.push_back({kind, section > 0 ? section : 0, std::move(ports), std::move(message)});
    }

    // The first port of that name, null for none.
    const PortListing::Port* Named(std::string_view name) const
    {
        if (_Ports.size() <= FewPorts) {
            for (const PortListing::Port& port : _Ports)
                if (port.name == name) return &port;
            return nullptr;
        }
        auto found = _ByName.find(name);
        return found == _ByName.end() ? nullptr : found->second;
    }

    // The first port of the name of that role (spelled as PublicationName::Of spells it), marked as
    // found under it; null for none.
    const PortListing::Port* Find(std::string_view name, Role role)
    {
        const PortListing::Port* port = Named(name);
        // The pointer leads into _Ports itself, so its distance from the start is the port's index
        // in _Found.
        if (port) _Found[static_cast<std::size_t>(port - _Ports.data())] = role;
        return port;
    }

    static std::string Element(Role role, int section)
    {
        std::string what = PublicationName::Describe(role);
        return section > 0 ? what + " of section " + std::to_string(section) : what;
    }

    // Whether the port points to an element of the kind its role publishes; a reason if not.
    bool Target(const PortListing::Port& port, Role role, int section)
    {
        // The element is tested before its kind. A port without one gets one of two wordings:
        // pointed separates a target that gives no geometric element from no target at all.
        if (!port.element) {
            Add("points-to-nothing", section, {port.name},
                "the port " + Quoted(port.name) + " (" + Element(role, section) + ") points to " +
                    (port.pointed ? "no geometric element" : "nothing"));
            return false;
        }
        const char* wanted = PublicationName::KindOf(role);
        if (port.kind != wanted) {
            Add("wrong-kind", section, {port.name},
                "the port " + Quoted(port.name) + " (" + Element(role, section) + ") points to " +
                    (port.kind.empty() ? std::string("an element of no known kind") : "a " + port.kind) + " (" +
                    _Registry.LabelOf(port.element) + "), not a " + wanted);
            return false;
        }
        return true;
    }

    // Explains a count of 0 or less in two cases. Without any entry point, the reason names the
    // port that section 1 would need; with entry points but fewer than 3 ports, it lists all the
    // ports. With entry points among 3 ports or more it adds nothing, because Other then reports
    // the entry points by name, as unreadable or as orphans, any number from 1 up being above the
    // count.
    void NoSection()
    {
        int entryPoints = 0;
        for (const PortListing::Port& port : _Ports)
            if (PublicationName(port.name).role() == Role::EntryPoint) ++entryPoints;
        if (entryPoints == 0) {
            Add("no-section", 0, {PublicationName::Of(Role::EntryPoint, 1)},
                "the support has no section: no port holds " + Quoted(PublicationName::EntryPointPrefix));
        } else if (_Ports.size() < 3) {
            std::vector<std::string> names;
            for (const PortListing::Port& port : _Ports) names.push_back(port.name);
            Add("no-section", 0, std::move(names),
                "the module counts no section: it reads sections only from a reference with at least 3 ports, "
                "this one has " +
                    std::to_string(_Ports.size()));
        }
    }

    // The name PublicationName::Of gives the role of that prefix for section n, spelled in the
    // checker's own buffer (valid until the next name).
    std::string_view Numbered(std::string_view prefix, int n)
    {
        // A longer prefix would leave fewer than 11 characters for the number. A prefix newly
        // passed to this method has to join the maximum that sizes _Name, or its look-ups get an
        // empty name.
        if (prefix.size() > LongestPrefix) return std::string_view();
        std::memcpy(_Name, prefix.data(), prefix.size());
        // The longest int, -2147483648, takes 11 characters, so to_chars has room after any
        // accepted prefix. It writes no terminator; the length of the view ends the name.
        char* end = std::to_chars(_Name + prefix.size(), std::end(_Name), n).ptr;
        return std::string_view(_Name, static_cast<std::size_t>(end - _Name));
    }

    // Gathers all that the section lacks into one reason, while a port that exists but points
    // wrongly gets a reason of its own from Target, added before it. Entry point and entry plane
    // are both required; of entry line and base plane, one is enough. A section with just its
    // entry point gives one reason listing three ports: the entry plane, the entry line and the
    // base plane.
    void Section(int n)
    {
        std::vector<std::string> missing;
        std::string what;
        static constexpr std::pair<Role, const char*> required[] = {
            {Role::EntryPoint, PublicationName::EntryPointPrefix},
            {Role::EntryPlane, PublicationName::EntryPlanePrefix}};
        for (const auto& [role, prefix] : required) {
            const std::string_view name = Numbered(prefix, n);
            if (const PortListing::Port* port = Find(name, role)) {
                Target(*port, role, n);
                continue;
            }
            what += std::string(what.empty() ? "" : ", ") + "no " + PublicationName::Describe(role) + " (no port " +
                    Quoted(name) + ")";
            // Stored as a copy, since name is a view of the shared buffer that the next call of
            // Numbered overwrites.
            missing.emplace_back(name);
        }
        // Each view is used up inside its Find before the next Numbered reuses the buffer. Both
        // ports are looked up whatever the first gives, so a section that has the two gets both
        // targets checked.
        const PortListing::Port* line = Find(Numbered(PublicationName::EntryLinePrefix, n), Role::EntryLine);
        const PortListing::Port* base = Find(Numbered(PublicationName::BasePlanePrefix, n), Role::BasePlane);
        if (!line && !base) {
            // The message needs both names at once, so they are strings of their own; two views
            // from Numbered would share one buffer.
            std::string lineName = PublicationName::Of(Role::EntryLine, n);
            std::string baseName = PublicationName::Of(Role::BasePlane, n);
            what += std::string(what.empty() ? "" : ", ") + "neither an entry line nor a base plane (no port " +
                    Quoted(lineName) + " or " + Quoted(baseName) + ")";
            missing.push_back(std::move(lineName));
            missing.push_back(std::move(baseName));
        }
        if (line) Target(*line, Role::EntryLine, n);
        if (base) Target(*base, Role::BasePlane, n);
        if (!missing.empty())
            Add("incomplete-section", n, std::move(missing), "section " + std::to_string(n) + " has " + what);
    }

    // The output plane belongs to the support as a whole: it is required even when no section is
    // counted, and its reasons carry section 0.
    void OutputPlane()
    {
        const PortListing::Port* port = Find(PublicationName::OutputPlaneName, Role::OutputPlane);
        if (port) {
            Target(*port, Role::OutputPlane, 0);
            return;
        }
        Add("no-output-plane", 0, {PublicationName::OutputPlaneName},
            std::string("the support has no output plane: no port ") + Quoted(PublicationName::OutputPlaneName));
    }

    // A port that no section the module counts accounts for.
    // A port found under its name above is the first of that name, and one of an entry plane, entry
    // line or base plane names a section the module counts: only an entry point's number is left to
    // read.
    void Other(const PortListing::Port& port, int count)
    {
        // port must be an element of _Ports and not a copy: its address gives the index here and
        // is compared with the answer of Named below.
        const Role found = _Found[static_cast<std::size_t>(&port - _Ports.data())];
        if (found == Role::EntryPoint) return EntryPoint(port, count);
        if (found != Role::None) return;
        if (Named(port.name) != &port) return;        // a second port of one name: the module finds the first
        if (count <= 0 && _Ports.size() < 3) return;  // every port is named by the reason of no section
        const PublicationName name(port.name);
        switch (name.role()) {
        case Role::EntryPoint: EntryPoint(port, count); return;
        case Role::EntryPlane:
        case Role::EntryLine:
        case Role::BasePlane:
            // With 2 sections counted, number 3 is an orphan and so is 0; numbers 1 and 2 need
            // nothing more here.
            if (name.number() < 1 || name.number() > count) Orphan(port, name.number(), count);
            return;
        case Role::ProfiledSection: {
            // This number is not compared with the count: it only has to be readable, and then
            // serves to name the section if the target is wrong.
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

    // The number read by the section behaviour can differ from the one the port was looked up
    // under. If it reads 1 from a name ending in 12, that name is not the spelling for section 1,
    // so the port is an orphan even when 12 sections are counted.
    void EntryPoint(const PortListing::Port& port, int count)
    {
        const int number = SectionNumber<VYRIEscAdvancedSection_var>(port);
        if (number < 1) {
            Unreadable(port, PublicationName::EntryPointPrefix);
            return;
        }
        if (number > count || port.name != Numbered(PublicationName::EntryPointPrefix, number))
            Orphan(port, number, count);
    }

    // The number that the port's section behaviour reads from its name; -1 when it reads none.
    template <typename Section>
    static int SectionNumber(const PortListing::Port& port)
    {
        // The handle is tested before the call, so a port without this behaviour gives -1. number
        // starts at -1 so that a call which succeeds without setting it also falls below 1, which
        // both callers take as unreadable.
        Section section(port.port);
        int number = -1;
        if (!section || FAILED(section->GetSectionNumber(number))) return -1;
        return number;
    }

    void Unreadable(const PortListing::Port& port, const char* prefix)
    {
        Add("unreadable-number", 0, {port.name},
            "the module cannot read the section number of the port " + Quoted(port.name) +
                " (it reads one digit, 1 to 9, right after " + Quoted(prefix) + ")");
    }

    // Number 3 with 2 sections counted reads "names section 3, but the module counts 2 sections:
    // nothing uses it". The other ending needs a number within the count, which only EntryPoint
    // passes, for a port whose name is not that section's spelling.
    void Orphan(const PortListing::Port& port, int number, int count)
    {
        const std::string named = number > 0 ? "names section " + std::to_string(number) : "names no section number";
        Add("no-section", number > 0 ? number : 0, {port.name},
            "the publication " + Quoted(port.name) + " " + named + ", but the module counts " + Sections(count) +
                (number > 0 && number <= count ? " and reads section " + std::to_string(number) + " under other names"
                                               : ": nothing uses it"));
    }

    // Up to this many ports, a name is looked up along the listing rather than hashed.
    static constexpr std::size_t FewPorts = 16;

    const ObjectRegistry& _Registry;
    const std::vector<PortListing::Port> _Ports;
    // Sized from _Ports, and members are initialised in the order of their declaration, so _Ports
    // must stay above it.
    std::vector<Role> _Found;  // per port, the role it was found under by name; None for none
    absl::flat_hash_map<std::string_view, const PortListing::Port*> _ByName;  // past FewPorts: the first of each name
    std::vector<Reason>& _Reasons;
    // The name looked up last: one of the section prefixes and a number of up to 11 characters.
    static constexpr std::size_t LongestPrefix = std::max({std::string_view(PublicationName::EntryPointPrefix).size(),
                                                           std::string_view(PublicationName::EntryPlanePrefix).size(),
                                                           std::string_view(PublicationName::EntryLinePrefix).size(),
                                                           std::string_view(PublicationName::BasePlanePrefix).size()});
    char _Name[LongestPrefix + 11];
};

// The verdict's first line, without its line break.
std::string Headline(const SupportCheck::Verdict& verdict)
{
    std::string line = TextEscape::Of(verdict.support);
    line += verdict.valid ? ": valid" : ": not valid";
    // Without the module's answer, as for an object that is not a support, the line ends after the
    // verdict.
    if (verdict.isAValidSupport) {
        const std::string& status = *verdict.isAValidSupport;
        const std::string sections = Sections(verdict.numberOfSections.value_or(0));
        // Sets apart the case where the module accepts what the checker refuses: "not valid,
        // although IsAValidSupport answers S_OK (2 sections)", against "valid (IsAValidSupport
        // S_OK, 2 sections)" when they agree.
        if (!verdict.valid && status == "S_OK") {
            line += ", although IsAValidSupport answers S_OK (";
        } else {
            line += " (IsAValidSupport ";
            line += status;
            line += ", ";
        }
        line += sections;
        line += ')';
    }
    return line;
}

}  // namespace

SupportCheck::Verdict SupportCheck::Judge(const ObjectRegistry& registry, const std::string& id,
                                          const VYRIEnsSupportDefinition_var& definition)
{
    Verdict verdict;
    verdict.support = id;
    const ObjectRegistry::Entry* entry = registry.Find(id);
    const ObjectRegistry::Entry* reference = entry ? registry.Find(entry->reference) : nullptr;
    // This return comes before the module is asked, so the status and the section count are not
    // filled in; an unknown id ends here too, having no reference.
    if (!definition || !reference) {
        verdict.reasons.push_back({"not-a-support", 0, {}, "the object offers no VYRIEnsSupportDefinition"});
        return verdict;
    }
    const int count = definition->GetNumberOfSections();
    const HRESULT status = definition->IsAValidSupport();

    Checker(registry, reference->object, verdict.reasons).Run(count);
    std::string statusName = StatusName::Of(status);
    // Keeps a refusal from ending with an empty list: when the checker finds nothing, the module's
    // status itself becomes the reason.
    if (status != S_OK && verdict.reasons.empty())
        verdict.reasons.push_back({"not-judged-valid",
                                   0,
                                   {},
                                   "IsAValidSupport answers " + statusName + " for a reason this check does not know"});
    // Both sides have to agree: a single reason from the checker outweighs an S_OK. This must
    // follow the addition above and precede the move of statusName only in so far as that text is
    // still needed there.
    verdict.valid = status == S_OK && verdict.reasons.empty();
    verdict.isAValidSupport = std::move(statusName);
    verdict.numberOfSections = count;
    return verdict;
}

json SupportCheck::Json(const Verdict& verdict)
{
    json described;
    described["support"] = verdict.support;
    described["isAValidSupport"] = verdict.isAValidSupport ? json(*verdict.isAValidSupport) : json(nullptr);
    described["numberOfSections"] = verdict.numberOfSections ? json(*verdict.numberOfSections) : json(nullptr);
    described["valid"] = verdict.valid;
    // Set to an array at once, so a verdict without reasons gives an empty list and not null; the
    // reference lets the loop fill it in place.
    json& reasons = described["reasons"] = json::array();
    for (const Reason& reason : verdict.reasons) {
        json item;
        item["kind"] = reason.kind;
        item["section"] = reason.section > 0 ? json(reason.section) : json(nullptr);
        item["ports"] = reason.ports;
        item["message"] = reason.message;
        reasons.push_back(std::move(item));
    }
    return described;
}

json SupportCheck::Collect(const ObjectRegistry& registry, const std::string& id)
{
    const ObjectRegistry::Entry* entry = registry.Find(id);
    // An unknown id goes on with an empty handle, so the caller still gets a verdict, with the
    // reason "not-a-support".
    return Collect(registry, id, VYRIEnsSupportDefinition_var(entry ? entry->object : VYRBaseUnknown_var()));
}

json SupportCheck::Collect(const ObjectRegistry& registry, const std::string& id,
                           const VYRIEnsSupportDefinition_var& definition)
{
    return Json(Judge(registry, id, definition));
}

std::string SupportCheck::Summary(const Verdict& verdict)
{
    std::string summary = Headline(verdict);
    bool first = true;
    for (const Reason& reason : verdict.reasons) {
        // The first reason follows the headline after a colon, the later ones after semicolons,
        // which keeps them in one run of text.
        summary += first ? ": " : "; ";
        summary += TextEscape::Of(reason.message);
        first = false;
    }
    return summary;
}

void SupportCheck::Print(const Verdict& verdict, std::ostream& out)
{
    // The text is built whole and written with a single insertion, one line for each reason under
    // the headline.
    std::string text = Headline(verdict);
    text += '\n';
    for (const Reason& reason : verdict.reasons) {
        text += "  - ";
        text += TextEscape::Of(reason.message);
        text += '\n';
    }
    out << text;
}
