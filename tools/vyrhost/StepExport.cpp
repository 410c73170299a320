/*
 * Collects supports into a StepDocument, one per Add, and has Write turn the collection into text
 * and save it. Add lists the ports of the support's reference and sorts the exportable ones by
 * their parsed names, into the support's own group or a section's. Supports past the limit are
 * counted but not read, and that count makes Write refuse.
 */
#include "StepExport.h"

#include <map>

#include "AtomicFile.h"
#include "HostError.h"
#include "PortListing.h"
#include "PublicationName.h"
#include "StepWriter.h"

namespace {

using Role = PublicationName::Role;

// A point or an axis system needs one coordinate, a plane or a line two; any other kind is left
// out.
bool Exportable(const PortListing::Port& port)
{
    if (!port.element) return false;
    if (port.kind == "Point" || port.kind == "Axis System") return !port.coordinates.empty();
    if (port.kind == "Plane" || port.kind == "Line") return port.coordinates.size() >= 2;
    return false;
}

}  // namespace

void StepExport::Add(const ObjectRegistry& registry, const std::string& id)
{
    if (_Document.supports.size() >= MaxSupports) {
        ++_Skipped;
        return;
    }
    StepDocument::Support support;
    support.id = id;
    const ObjectRegistry::Entry* entry = registry.Find(id);
    const ObjectRegistry::Entry* reference = entry ? registry.Find(entry->reference) : nullptr;
    // Group 0 must exist before the loop: ports outside a section go there. It stays, empty, when
    // the id or its reference is not registered.
    support.groups.push_back(StepDocument::Group{});
    // Advanced section 1 is (0, 1) and profiled section 1 is (1, 1), so equal numbers do not mix.
    // The value is an index because push_back may move the groups.
    std::map<std::pair<int, int>, std::size_t> sections;  // (profiled, number) -> group
    if (reference) {
        for (const PortListing::Port& port : PortListing::Of(reference->object)) {
            if (!Exportable(port)) continue;
            const PublicationName name(port.name);
            const bool profiled = name.role() == Role::ProfiledSection;
            const bool inSection = name.role() != Role::None && name.role() != Role::OutputPlane && name.number() > 0;
            std::size_t group = 0;
            if (inSection) {
                const auto key = std::make_pair(profiled ? 1 : 0, name.number());
                auto found = sections.find(key);
                if (found == sections.end()) {
                    // The size before push_back is the index of the group added next.
                    found = sections.emplace(key, support.groups.size()).first;
                    support.groups.push_back(
                        {std::string(profiled ? "profiled" : "advanced") + " section " + std::to_string(name.number()),
                         {}});
                }
                group = found->second;
            }
            StepDocument::Element element{port.name, port.kind, {}};
            for (const VYRMathVector& v : port.coordinates)
                element.coordinates.push_back({v.GetX(), v.GetY(), v.GetZ()});
            support.groups[group].elements.push_back(std::move(element));
        }
    }
    _Document.supports.push_back(std::move(support));
}

void StepExport::Write(const std::string& path) const
{
    if (_Skipped > 0)
        throw HostError(_Source + ": " + std::to_string(Count()) + " supports to export, more than the " +
                        std::to_string(MaxSupports) + " one STEP file holds: choose one with --support ID");
    const std::size_t slash = path.rfind('/');
    AtomicFile::Write(path,
                      StepWriter::Text(_Document, slash == std::string::npos ? path : path.substr(slash + 1), _Source));
}
