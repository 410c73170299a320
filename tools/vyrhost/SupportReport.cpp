#include "SupportReport.h"
#include "VYRConveniences.h"

#include <cstdio>

#include "HostAdoption.h"
#include "PortListing.h"
#include "StatusName.h"
#include "TextEscape.h"
#include "TextTable.h"
#include "VYRICkeInst.h"
#include "VYRICkeParm.h"
#include "VYRIEnsSupportDefinition.h"
#include "VYRIEscAdvancedSection.h"
#include "VYRIEscProfiledSection.h"
#include "VYRIEscSupportReference.h"
#include "VYRILinkableObject.h"
#include "VYRIPLMPort.h"
#include "VYRModel.h"

using nlohmann::json;

namespace {

json Label(const ObjectRegistry& registry, const VYRBaseUnknown_var& element)
{
    return element ? json(registry.LabelOf(element)) : json(nullptr);
}

json LengthOf(const VYRICkeParm_var& parameter)
{
    if (!parameter || !parameter->HasValue()) return nullptr;
    VYRICkeInst_var value = parameter->GetValue();
    return value ? json(value->AsReal()) : json(nullptr);
}

std::string Text(const json& value)
{
    if (value.is_null()) return "-";
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>() ? "yes" : "no";
    if (value.is_number_float()) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", value.get<double>());
        return text;
    }
    return value.dump();
}

// What every section of the report starts with: its number, the status of finding its port
// through the support reference, and the port's name.
json SectionEntry(int number, HRESULT status, const VYRBaseUnknown_var& found)
{
    json entry;
    entry["number"] = number;
    entry["status"] = StatusName::Of(status);
    VYRIPLMPort_var port(found);
    VYRUnicodeString name;
    if (port) port->GetName(name);
    entry["port"] = port ? json(VYRStr(name)) : json(nullptr);
    return entry;
}

}  // namespace

json SupportReport::Collect(const ObjectRegistry& registry, const std::string& id)
{
    const ObjectRegistry::Entry* entry = registry.Find(id);
    const ObjectRegistry::Entry* reference = entry ? registry.Find(entry->reference) : nullptr;
    json report;
    report["object"] = id;
    report["reference"] = reference ? json(reference->id) : json(nullptr);
    report["ports"] = reference ? Ports(registry, reference->object) : json::array();
    report["definition"] = entry ? Definition(registry, entry->object) : json(nullptr);
    report["sections"] = reference ? Sections(reference->object) : json(nullptr);
    return report;
}

json SupportReport::Ports(const ObjectRegistry& registry, const VYRBaseUnknown_var& reference)
{
    json ports = json::array();
    for (const PortListing::Port& port : PortListing::Of(reference)) {
        json described;
        described["name"] = port.name;
        described["knowledgeType"] = VYRModel::KnowledgeTypeOf(port.port);
        described["target"] = Label(registry, port.element);
        described["targetKind"] = port.kind.empty() ? json(nullptr) : json(port.kind);
        described["throughPLO"] = port.throughPLO;
        ports.push_back(described);
    }
    return ports;
}

json SupportReport::Definition(const ObjectRegistry& registry, const VYRBaseUnknown_var& object)
{
    VYRIEnsSupportDefinition_var definition(object);
    if (!definition) return nullptr;
    json described;
    const int count = definition->GetNumberOfSections();
    described["numberOfSections"] = count;
    json sections = json::array();
    for (int n = 1; n <= count; ++n) {
        VYRUnicodeString type;
        HRESULT typed = definition->GetSectionType(type, n);
        VYRBaseUnknown* raw[4] = {nullptr, nullptr, nullptr, nullptr};
        HRESULT read = definition->GetSectionElements(n, raw[0], raw[1], raw[2], raw[3]);
        VYRBaseUnknown_var point = Adopt(raw[0]), plane = Adopt(raw[1]), line = Adopt(raw[2]), base = Adopt(raw[3]);
        json section;
        section["number"] = n;
        section["type"] = VYRStr(type);
        section["typeStatus"] = StatusName::Of(typed);
        section["elementsStatus"] = StatusName::Of(read);
        section["entryPoint"] = Label(registry, point);
        section["entryPlane"] = Label(registry, plane);
        section["entryLine"] = Label(registry, line);
        section["basePlane"] = Label(registry, base);
        sections.push_back(section);
    }
    described["sections"] = sections;
    VYRBaseUnknown_var output = Adopt(definition->GetOutputPlane());
    described["outputPlane"] = Label(registry, output);
    described["isSupportAlreadyDefined"] = static_cast<int>(definition->IsSupportAlreadyDefined());
    described["isAValidSupport"] = StatusName::Of(definition->IsAValidSupport());
    return described;
}

json SupportReport::Sections(const VYRBaseUnknown_var& reference)
{
    VYRIEscSupportReference_var support(reference);
    if (!support) return nullptr;
    json described;

    json advanced;
    const int advancedCount = support->GetNumberOfSections(IID_VYRIEscAdvancedSection);
    advanced["count"] = advancedCount;
    advanced["sections"] = json::array();
    for (int n = 1; n <= advancedCount; ++n) {
        VYRBaseUnknown_var found;
        HRESULT status = support->GetSection(n, IID_VYRIEscAdvancedSection, found);
        VYRIEscAdvancedSection_var section(found);
        json entry = SectionEntry(n, status, found);
        int number = 0;
        int state = 0;
        entry["sectionNumber"] = section && SUCCEEDED(section->GetSectionNumber(number)) ? json(number) : json(nullptr);
        entry["hasBasePlane"] = section && SUCCEEDED(section->HasBasePlane(state)) ? json(state) : json(nullptr);
        advanced["sections"].push_back(entry);
    }
    described["advanced"] = advanced;

    json profiled;
    const int profiledCount = support->GetNumberOfSections(IID_VYRIEscProfiledSection);
    profiled["count"] = profiledCount;
    profiled["sections"] = json::array();
    for (int n = 1; n <= profiledCount; ++n) {
        VYRBaseUnknown_var found;
        HRESULT status = support->GetSection(n, IID_VYRIEscProfiledSection, found);
        VYRIEscProfiledSection_var section(found);
        json entry = SectionEntry(n, status, found);
        int shape = 0;
        int arrangement = 0;
        entry["shape"] = section && SUCCEEDED(section->GetShape(shape)) ? json(shape) : json(nullptr);
        entry["arrangement"] =
            section && SUCCEEDED(section->GetSectionArrangement(arrangement)) ? json(arrangement) : json(nullptr);
        VYRICkeParm_var height, width, depth;
        entry["height"] = section && SUCCEEDED(section->GetHeight(height)) ? LengthOf(height) : json(nullptr);
        entry["width"] = section && SUCCEEDED(section->GetWidth(width)) ? LengthOf(width) : json(nullptr);
        entry["depth"] = section && SUCCEEDED(section->GetDepth(depth)) ? LengthOf(depth) : json(nullptr);
        profiled["sections"].push_back(entry);
    }
    described["profiled"] = profiled;
    return described;
}

void SupportReport::Print(const json& report, std::ostream& out)
{
    out << "Support " << TextEscape::Of(Text(report["object"]));
    if (report["reference"] != report["object"])
        out << " (reference " << TextEscape::Of(Text(report["reference"])) << ")";
    out << '\n';

    out << "  Ports (" << report["ports"].size() << ")\n";
    TextTable ports;
    ports.Add({"NAME", "KNOWLEDGE TYPE", "TARGET"});
    for (const json& port : report["ports"]) {
        std::string target = Text(port["target"]);
        if (!port["target"].is_null())
            target += " (" + Text(port["targetKind"]) + (port["throughPLO"].get<bool>() ? ", through a PLO)" : ")");
        ports.Add({Text(port["name"]), Text(port["knowledgeType"]), target});
    }
    ports.Print(out, "    ");

    const json& definition = report["definition"];
    out << "  Definition, as VYRIEnsSupportDefinition reports it\n";
    if (definition.is_null()) {
        out << "    the object offers no VYRIEnsSupportDefinition\n";
    } else {
        TextTable summary;
        summary.Add({"number of sections", Text(definition["numberOfSections"])});
        summary.Print(out, "    ");
        TextTable sections;
        sections.Add({"SECTION", "TYPE", "STATUS", "ENTRY POINT", "ENTRY PLANE", "ENTRY LINE", "BASE PLANE"});
        for (const json& section : definition["sections"]) {
            std::string type = section["type"].get<std::string>().empty() ? "-" : Text(section["type"]);
            sections.Add({Text(section["number"]), type, Text(section["elementsStatus"]), Text(section["entryPoint"]),
                          Text(section["entryPlane"]), Text(section["entryLine"]), Text(section["basePlane"])});
        }
        if (!definition["sections"].empty()) sections.Print(out, "    ");
        TextTable tail;
        tail.Add({"output plane", Text(definition["outputPlane"])});
        tail.Add({"already defined", Text(definition["isSupportAlreadyDefined"])});
        tail.Add({"IsAValidSupport", Text(definition["isAValidSupport"])});
        tail.Print(out, "    ");
    }

    const json& sections = report["sections"];
    out << "  Sections, as VYRIEscSupportReference counts them\n";
    if (sections.is_null()) {
        out << "    the reference offers no VYRIEscSupportReference\n";
        return;
    }
    TextTable advanced;
    advanced.Add({"advanced sections", Text(sections["advanced"]["count"])});
    advanced.Print(out, "    ");
    if (!sections["advanced"]["sections"].empty()) {
        TextTable rows;
        rows.Add({"NUMBER", "PORT", "HAS BASE PLANE"});
        for (const json& section : sections["advanced"]["sections"])
            rows.Add({Text(section["number"]), Text(section["port"]), Text(section["hasBasePlane"])});
        rows.Print(out, "    ");
    }
    TextTable profiled;
    profiled.Add({"profiled sections", Text(sections["profiled"]["count"])});
    profiled.Print(out, "    ");
    if (!sections["profiled"]["sections"].empty()) {
        TextTable rows;
        rows.Add({"NUMBER", "PORT", "SHAPE", "ARRANGEMENT", "HEIGHT", "WIDTH", "DEPTH"});
        for (const json& section : sections["profiled"]["sections"])
            rows.Add({Text(section["number"]), Text(section["port"]), Text(section["shape"]),
                      Text(section["arrangement"]), Text(section["height"]), Text(section["width"]),
                      Text(section["depth"])});
        rows.Print(out, "    ");
    }
}
