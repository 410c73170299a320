/*
 * Asks a support's platform objects for their data once, keeps the answers as plain values, and
 * turns those values into JSON or text tables. Read looks the id up in the registry, then the
 * entry's reference: ports and sections are asked of the reference, the definition of the object
 * itself. Failed calls stay in the result as status names or empty optionals instead of ending the
 * read. Json and Print work from the values alone, so both show the same reading. Json writes an
 * empty optional as null, the table cells as "-". Print shares the caller's table, which each
 * printing empties for the next one.
 */
#include "SupportReport.h"
#include "VYRConveniences.h"

#include <cstdio>

#include "HostAdoption.h"
#include "PortListing.h"
#include "StatusName.h"
#include "TextEscape.h"
#include "VYRICkeInst.h"
#include "VYRICkeParm.h"
#include "VYRIEscAdvancedSection.h"
#include "VYRIEscProfiledSection.h"
#include "VYRIEscSupportReference.h"
#include "VYRILinkableObject.h"
#include "VYRIPLMPort.h"
#include "VYRModel.h"

using nlohmann::json;

namespace {

// A null element yields an empty label without asking the registry, so "no element" stays distinct
// from any label text.
SupportReport::Label LabelOf(const ObjectRegistry& registry, const VYRBaseUnknown_var& element)
{
    return element ? SupportReport::Label(registry.LabelOf(element)) : std::nullopt;
}

// Empty in three cases: no parameter, a parameter without a value, or a null value object. The
// number is passed on as AsReal gives it, with no conversion here.
std::optional<double> LengthOf(const VYRICkeParm_var& parameter)
{
    if (!parameter || !parameter->HasValue()) return std::nullopt;
    VYRICkeInst_var value = parameter->GetValue();
    return value ? std::optional<double>(value->AsReal()) : std::nullopt;
}

// What every section of the report starts with: its number, the status of finding its port
// through the support reference, and the port's name.
SupportReport::FoundSection SectionEntry(int number, HRESULT status, const VYRBaseUnknown_var& found)
{
    // The entry is filled even when the search failed, so a section that was counted but not found
    // still has its row, with the status telling why.
    SupportReport::FoundSection entry;
    entry.number = number;
    entry.status = StatusName::Of(status);
    // Binding to the port interface gives null when nothing was found or the object is no port;
    // the port label then stays empty.
    VYRIPLMPort_var port(found);
    if (port) {
        VYRUnicodeString name;
        port->GetName(name);
        entry.port = VYRStr(name);
    }
    return entry;
}

// Tests presence, not value: a hasBasePlane of 0 comes out as 0, and only an empty optional
// becomes null. Both branches are spelled as json so that the conditional has one type.
template <typename Value>
json Nullable(const std::optional<Value>& value)
{
    return value ? json(*value) : json(nullptr);
}

// The cells of the tables: "-" for null, numbers as printf's %g writes them.
const std::string& Text(const SupportReport::Label& label)
{
    // Static because the function returns a reference, which must outlive the call. The other
    // branch refers into the label itself, so the label must outlive the use of the result.
    static const std::string none = "-";
    return label ? *label : none;
}

std::string Text(const std::optional<int>& value) { return value ? std::to_string(*value) : std::string("-"); }

std::string Text(const std::optional<double>& value)
{
    // Six significant digits at most: 12.5 stays "12.5", while 1234567 becomes "1.23457e+06". The
    // JSON takes the double itself and does not go through this rounding. The longest such text is
    // well under the 32 characters of the buffer.
    if (!value) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%g", *value);
    return text;
}

}  // namespace

SupportReport::Values SupportReport::Read(const ObjectRegistry& registry, const std::string& id)
{
    // An unknown id binds a null definition, and the overload below then reports the id alone.
    const ObjectRegistry::Entry* entry = registry.Find(id);
    return Read(registry, id, VYRIEnsSupportDefinition_var(entry ? entry->object : VYRBaseUnknown_var()));
}

SupportReport::Values SupportReport::Read(const ObjectRegistry& registry, const std::string& id,
                                          const VYRIEnsSupportDefinition_var& definition)
{
    // The two lookups can fail separately. Without an entry nothing but the id is filled, even if
    // a definition was passed in; with an entry whose reference is not registered, the definition
    // is still read, but ports and sections are not.
    const ObjectRegistry::Entry* entry = registry.Find(id);
    const ObjectRegistry::Entry* reference = entry ? registry.Find(entry->reference) : nullptr;
    Values report;
    report.object = id;
    if (reference) report.reference = reference->id;
    if (reference) report.ports = PortsOf(registry, reference->object);
    if (entry) report.definition = DefinitionOf(registry, definition);
    if (reference) report.sections = SectionsOf(reference->object);
    return report;
}

// Coordinates are left out of the listing because the report has no place for them. The name and
// kind are moved out of each listed port, so they must not be read from it afterwards.
std::vector<SupportReport::Port> SupportReport::PortsOf(const ObjectRegistry& registry,
                                                        const VYRBaseUnknown_var& reference)
{
    std::vector<Port> ports;
    for (PortListing::Port& listed : PortListing::Of(reference, {.coordinates = false})) {
        Port port;
        port.name = std::move(listed.name);
        port.knowledgeType = VYRModel::KnowledgeTypeOf(listed.port);
        port.target = LabelOf(registry, listed.element);
        // An empty kind leaves targetKind null, so the JSON shows null rather than an empty
        // string.
        if (!listed.kind.empty()) port.targetKind = std::move(listed.kind);
        port.throughPLO = listed.throughPLO;
        ports.push_back(std::move(port));
    }
    return ports;
}

std::optional<SupportReport::Definition> SupportReport::DefinitionOf(const ObjectRegistry& registry,
                                                                     const VYRIEnsSupportDefinition_var& definition)
{
    // An empty result means the object has no such interface, which differs from a definition with
    // zero sections.
    if (!definition) return std::nullopt;
    Definition described;
    const int count = definition->GetNumberOfSections();
    described.numberOfSections = count;
    // Sections are numbered from 1 up to and including the count.
    for (int n = 1; n <= count; ++n) {
        VYRUnicodeString type;
        HRESULT typed = definition->GetSectionType(type, n);
        // Set to null first, so that an element the call does not hand over is seen as absent
        // instead of being read from an uninitialised pointer.
        VYRBaseUnknown* raw[4] = {nullptr, nullptr, nullptr, nullptr};
        HRESULT read = definition->GetSectionElements(n, raw[0], raw[1], raw[2], raw[3]);
        VYRBaseUnknown_var point = Adopt(raw[0]), plane = Adopt(raw[1]), line = Adopt(raw[2]), base = Adopt(raw[3]);
        DefinedSection section;
        section.number = n;
        section.type = VYRStr(type);
        // The two calls can fail independently, so each keeps its own status and the section is
        // added whatever they return.
        section.typeStatus = StatusName::Of(typed);
        section.elementsStatus = StatusName::Of(read);
        section.entryPoint = LabelOf(registry, point);
        section.entryPlane = LabelOf(registry, plane);
        section.entryLine = LabelOf(registry, line);
        section.basePlane = LabelOf(registry, base);
        described.sections.push_back(std::move(section));
    }
    VYRBaseUnknown_var output = Adopt(definition->GetOutputPlane());
    described.outputPlane = LabelOf(registry, output);
    described.isSupportAlreadyDefined = static_cast<int>(definition->IsSupportAlreadyDefined());
    // Kept as the name of the returned status, not reduced to yes or no, so different refusals can
    // be told apart.
    described.isAValidSupport = StatusName::Of(definition->IsAValidSupport());
    return described;
}

// Advanced and profiled sections are counted and numbered separately: the interface id passed to
// GetSection picks the family, and each family starts again at 1.
std::optional<SupportReport::Sections> SupportReport::SectionsOf(const VYRBaseUnknown_var& reference)
{
    VYRIEscSupportReference_var support(reference);
    if (!support) return std::nullopt;
    Sections described;

    described.advancedCount = support->GetNumberOfSections(IID_VYRIEscAdvancedSection);
    for (int n = 1; n <= described.advancedCount; ++n) {
        VYRBaseUnknown_var found;
        HRESULT status = support->GetSection(n, IID_VYRIEscAdvancedSection, found);
        VYRIEscAdvancedSection_var section(found);
        FoundSection entry = SectionEntry(n, status, found);
        int number = 0;
        int state = 0;
        // The section is tested first because it is null when the search found nothing or found
        // another type. The value is copied only on success; otherwise the optional stays empty
        // and the initial 0 is not mistaken for an answer. The number the section gives itself is
        // kept beside the loop's number, as the two need not agree.
        if (section && SUCCEEDED(section->GetSectionNumber(number))) entry.sectionNumber = number;
        if (section && SUCCEEDED(section->HasBasePlane(state))) entry.hasBasePlane = state;
        described.advanced.push_back(std::move(entry));
    }

    described.profiledCount = support->GetNumberOfSections(IID_VYRIEscProfiledSection);
    for (int n = 1; n <= described.profiledCount; ++n) {
        VYRBaseUnknown_var found;
        HRESULT status = support->GetSection(n, IID_VYRIEscProfiledSection, found);
        VYRIEscProfiledSection_var section(found);
        FoundSection entry = SectionEntry(n, status, found);
        int shape = 0;
        int arrangement = 0;
        if (section && SUCCEEDED(section->GetShape(shape))) entry.shape = shape;
        if (section && SUCCEEDED(section->GetSectionArrangement(arrangement))) entry.arrangement = arrangement;
        // Declared inside the loop so that every section starts with null parameters and cannot
        // show a length from the one before.
        VYRICkeParm_var height, width, depth;
        // A length needs two things: the getter must succeed, and the parameter it hands over must
        // hold a value, which LengthOf checks.
        if (section && SUCCEEDED(section->GetHeight(height))) entry.height = LengthOf(height);
        if (section && SUCCEEDED(section->GetWidth(width))) entry.width = LengthOf(width);
        if (section && SUCCEEDED(section->GetDepth(depth))) entry.depth = LengthOf(depth);
        described.profiled.push_back(std::move(entry));
    }
    return described;
}

json SupportReport::Json(const Values& report)
{
    json described;
    described["object"] = report.object;
    described["reference"] = Nullable(report.reference);
    // Set to an array at once, so a support without ports gives [] and not null. The reference
    // stays valid while other keys are added, since a json object keeps its members in a map.
    json& ports = described["ports"] = json::array();
    for (const Port& port : report.ports) {
        json entry;
        entry["name"] = port.name;
        entry["knowledgeType"] = port.knowledgeType;
        entry["target"] = Nullable(port.target);
        entry["targetKind"] = Nullable(port.targetKind);
        entry["throughPLO"] = port.throughPLO;
        ports.push_back(std::move(entry));
    }
    if (!report.definition) {
        described["definition"] = nullptr;
    } else {
        const Definition& definition = *report.definition;
        // The new member is null until the first key is assigned, which makes it an object.
        json& entry = described["definition"];
        entry["numberOfSections"] = definition.numberOfSections;
        json& sections = entry["sections"] = json::array();
        for (const DefinedSection& section : definition.sections) {
            json item;
            item["number"] = section.number;
            item["type"] = section.type;
            item["typeStatus"] = section.typeStatus;
            item["elementsStatus"] = section.elementsStatus;
            item["entryPoint"] = Nullable(section.entryPoint);
            item["entryPlane"] = Nullable(section.entryPlane);
            item["entryLine"] = Nullable(section.entryLine);
            item["basePlane"] = Nullable(section.basePlane);
            sections.push_back(std::move(item));
        }
        entry["outputPlane"] = Nullable(definition.outputPlane);
        entry["isSupportAlreadyDefined"] = definition.isSupportAlreadyDefined;
        entry["isAValidSupport"] = definition.isAValidSupport;
    }
    // Null here means the reference offers no section interface; when it does, both families are
    // written, even with a count of 0 and an empty array.
    if (!report.sections) {
        described["sections"] = nullptr;
        return described;
    }
    const Sections& sections = *report.sections;
    // The keys both families share; each loop then adds its own to the item.
    const auto begin = [](const FoundSection& section) {
        json item;
        item["number"] = section.number;
        item["status"] = section.status;
        item["port"] = Nullable(section.port);
        return item;
    };
    json& advanced = described["sections"]["advanced"];
    advanced["count"] = sections.advancedCount;
    advanced["sections"] = json::array();
    for (const FoundSection& section : sections.advanced) {
        json item = begin(section);
        item["sectionNumber"] = Nullable(section.sectionNumber);
        item["hasBasePlane"] = Nullable(section.hasBasePlane);
        advanced["sections"].push_back(std::move(item));
    }
    json& profiled = described["sections"]["profiled"];
    profiled["count"] = sections.profiledCount;
    profiled["sections"] = json::array();
    for (const FoundSection& section : sections.profiled) {
        json item = begin(section);
        item["shape"] = Nullable(section.shape);
        item["arrangement"] = Nullable(section.arrangement);
        item["height"] = Nullable(section.height);
        item["width"] = Nullable(section.width);
        item["depth"] = Nullable(section.depth);
        profiled["sections"].push_back(std::move(item));
    }
    return described;
}

// The table must come in empty, as rows left in it would be printed with the ports.
void SupportReport::Print(const Values& report, std::ostream& out, TextTable& table)
{
    // The ids go straight to the stream, so they are escaped here; table cells are escaped by
    // TextTable::Add.
    out << "Support " << TextEscape::Of(report.object);
    // The reference is named only when it differs from the object. A missing one also counts as
    // different and prints as "(reference -)".
    if (!report.reference || *report.reference != report.object)
        out << " (reference " << TextEscape::Of(Text(report.reference)) << ")";
    out << '\n';

    out << "  Ports (" << report.ports.size() << ")\n";
    table.Add({"NAME", "KNOWLEDGE TYPE", "TARGET"});
    std::string target;
    for (const Port& port : report.ports) {
        target = Text(port.target);
        // A target "P1" of kind "Plane" reads "P1 (Plane)", or "P1 (Plane, through a PLO)"; with
        // no kind it reads "P1 (-)". Without a target the cell is just "-".
        if (port.target) {
            target += " (";
            target += Text(port.targetKind);
            target += port.throughPLO ? ", through a PLO)" : ")";
        }
        table.Add({port.name, port.knowledgeType, target});
    }
    table.Print(out, "    ");

    out << "  Definition, as VYRIEnsSupportDefinition reports it\n";
    if (!report.definition) {
        out << "    the object offers no VYRIEnsSupportDefinition\n";
    } else {
        const Definition& definition = *report.definition;
        // Printed on its own before the section rows are added, so that its long caption does not
        // widen their first column.
        table.Add({"number of sections", std::to_string(definition.numberOfSections)});
        table.Print(out, "    ");
        if (!definition.sections.empty()) {
            table.Add({"SECTION", "TYPE", "STATUS", "ENTRY POINT", "ENTRY PLANE", "ENTRY LINE", "BASE PLANE"});
            // The STATUS column is that of reading the elements; the status of reading the type
            // appears only in the JSON. The temporary strings last until Add returns, and Add
            // copies them.
            for (const DefinedSection& section : definition.sections)
                table.Add({std::to_string(section.number), section.type.empty() ? "-" : section.type,
                           section.elementsStatus, Text(section.entryPoint), Text(section.entryPlane),
                           Text(section.entryLine), Text(section.basePlane)});
            table.Print(out, "    ");
        }
        table.Add({"output plane", Text(definition.outputPlane)});
        table.Add({"already defined", std::to_string(definition.isSupportAlreadyDefined)});
        table.Add({"IsAValidSupport", definition.isAValidSupport});
        table.Print(out, "    ");
    }

    out << "  Sections, as VYRIEscSupportReference counts them\n";
    if (!report.sections) {
        out << "    the reference offers no VYRIEscSupportReference\n";
        return;
    }
    const Sections& sections = *report.sections;
    table.Add({"advanced sections", std::to_string(sections.advancedCount)});
    table.Print(out, "    ");
    if (!sections.advanced.empty()) {
        table.Add({"NUMBER", "PORT", "HAS BASE PLANE"});
        for (const FoundSection& section : sections.advanced)
            table.Add({std::to_string(section.number), Text(section.port), Text(section.hasBasePlane)});
        table.Print(out, "    ");
    }
    table.Add({"profiled sections", std::to_string(sections.profiledCount)});
    table.Print(out, "    ");
    if (!sections.profiled.empty()) {
        table.Add({"NUMBER", "PORT", "SHAPE", "ARRANGEMENT", "HEIGHT", "WIDTH", "DEPTH"});
        // Cells are matched to headings by position alone, so a column added or moved here must
        // change in the heading row too.
        for (const FoundSection& section : sections.profiled)
            table.Add({std::to_string(section.number), Text(section.port), Text(section.shape),
                       Text(section.arrangement), Text(section.height), Text(section.width), Text(section.depth)});
        table.Print(out, "    ");
    }
}
