#include "ScenarioReader.h"

#include <map>
#include <set>

#include "StatusName.h"
#include "StructureReader.h"

using nlohmann::json;

namespace {

// What each action takes: its element arguments (required ones must be present, and may be null
// for an empty handle) and its other fields.
struct ActionShape {
    std::vector<std::string> requiredElements;
    std::vector<std::string> optionalElements;
    std::set<std::string> otherFields;
    bool onReference;  // works on a reference only (not on an instance or occurrence)
};

const std::map<std::string, ActionShape>& Actions()
{
    static const std::map<std::string, ActionShape> actions = {
        {"MakeSupport", {{}, {}, {"type"}, true}},
        {"MakeEquipment", {{}, {}, {"type"}, true}},
        {"SetSubType", {{}, {}, {"subType"}, false}},
        {"GetSubType", {{}, {}, {"expectValue"}, false}},
        {"AddAdvancedSection", {{"entryPoint", "entryPlane", "outputPlane"}, {"basePlane"}, {"as"}, true}},
        {"AddProfiledSection",
         {{"axisSystem"}, {}, {"depth", "height", "width", "shape", "arrangement", "as"}, true}},
        {"RemoveSection", {{}, {}, {"section", "port"}, true}},
        {"AddSection", {{"entryPoint", "entryPlane"}, {"entryLine", "basePlane"}, {}, false}},
        {"SetOutputPlane", {{"plane"}, {}, {}, false}},
        {"show", {{}, {}, {}, false}},
    };
    return actions;
}

std::string At(const std::string& pointer, const std::string& field) { return pointer + "/" + field; }

class StepChecker {
public:
    StepChecker(StructureReader& structure) : _Structure(structure) {}

    StepDescription Check(const json& entry, const std::string& pointer, int index)
    {
        if (!entry.is_object()) _Structure.Refuse(pointer, "a step must be an object");
        StepDescription step;
        step.index = index;
        step.pointer = pointer;
        step.arguments = entry;
        step.action = _Structure.Text(entry, pointer, "do", true);
        auto found = Actions().find(step.action);
        if (found == Actions().end()) {
            std::string known;
            for (const auto& [name, shape] : Actions()) known += (known.empty() ? "" : ", ") + name;
            _Structure.Refuse(At(pointer, "do"), "\"" + step.action + "\" is no step (" + known + ")");
        }
        const ActionShape& shape = found->second;

        std::set<std::string> allowed = {"do", "on", "expect", "note"};
        allowed.insert(shape.otherFields.begin(), shape.otherFields.end());
        allowed.insert(shape.requiredElements.begin(), shape.requiredElements.end());
        allowed.insert(shape.optionalElements.begin(), shape.optionalElements.end());
        _Structure.OnlyFields(entry, pointer, allowed);

        step.on = _Structure.Text(entry, pointer, "on", true);
        if (shape.onReference ? !_Structure.IsReference(step.on) : !_Structure.IsProduct(step.on))
            _Structure.Refuse(At(pointer, "on"), "\"" + step.on + "\" is no " +
                                                     (shape.onReference ? "reference" : "reference, instance or occurrence") +
                                                     " of this file");
        if (entry.contains("expect")) {
            std::string expected = _Structure.Text(entry, pointer, "expect", true);
            step.expect = StatusName::Parse(expected);
            if (!step.expect)
                _Structure.Refuse(At(pointer, "expect"), "\"" + expected + "\" is no status (S_OK, S_FALSE, E_FAIL, "
                                                         "E_INVALIDARG, E_NOTIMPL, E_NOINTERFACE or 0x...)");
        }
        for (const std::string& field : shape.requiredElements) {
            if (!entry.contains(field)) _Structure.Refuse(At(pointer, field), "a feature id (or null) is required");
            Element(entry, pointer, field);
        }
        for (const std::string& field : shape.optionalElements) Element(entry, pointer, field);
        Others(step, entry, pointer);
        return step;
    }

private:
    void Element(const json& entry, const std::string& pointer, const std::string& field)
    {
        if (!entry.contains(field) || entry[field].is_null()) return;
        if (!entry[field].is_string() || !_Structure.IsFeature(entry[field].get<std::string>()))
            _Structure.Refuse(At(pointer, field), "must name a feature of this file (or be null)");
    }

    void Length(const json& entry, const std::string& pointer, const char* field)
    {
        if (!entry.contains(field)) _Structure.Refuse(At(pointer, field), "a length in metres (or null) is required");
        if (!entry[field].is_null() && !entry[field].is_number())
            _Structure.Refuse(At(pointer, field), "must be a length in metres or null");
    }

    void Others(const StepDescription& step, const json& entry, const std::string& pointer)
    {
        if (step.action == "MakeSupport" || step.action == "MakeEquipment") {
            std::string type = _Structure.Text(entry, pointer, "type", false);
            if (!type.empty() && !_Structure.KnownType(type))
                _Structure.Refuse(At(pointer, "type"), "\"" + type + "\" is no knowledge type of the platform or of this file");
        } else if (step.action == "SetSubType") {
            if (!entry.contains("subType") || !entry["subType"].is_string())
                _Structure.Refuse(At(pointer, "subType"), "a string is required");
        } else if (step.action == "GetSubType") {
            _Structure.Text(entry, pointer, "expectValue", false);
        } else if (step.action == "AddProfiledSection") {
            Length(entry, pointer, "depth");
            Length(entry, pointer, "height");
            Length(entry, pointer, "width");
            _Structure.Whole(entry, pointer, "shape");
            _Structure.Whole(entry, pointer, "arrangement");
        } else if (step.action == "RemoveSection") {
            const bool bySection = entry.contains("section");
            if (bySection == entry.contains("port"))
                _Structure.Refuse(pointer, "a removal names either \"section\" (an id given with \"as\") or \"port\"");
            if (bySection && !entry["section"].is_null()) {
                std::string id = _Structure.Text(entry, pointer, "section", true);
                if (!_Sections.count(id))
                    _Structure.Refuse(At(pointer, "section"), "\"" + id + "\" is no section made by an earlier step (\"as\")");
            }
            if (!bySection) _Structure.Text(entry, pointer, "port", true);
        }
        if (entry.contains("as")) {
            std::string id = _Structure.Text(entry, pointer, "as", true);
            _Structure.NewId(id, At(pointer, "as"), "section");
            _Sections.insert(id);
        }
    }

    StructureReader& _Structure;
    std::set<std::string> _Sections;
};

}  // namespace

Scenario ScenarioReader::Read(const JsonDocument& document)
{
    StructureReader structure(document);
    structure.RequireFormat(Format, Version);
    std::set<std::string> allowed = StructureReader::StructureFields();
    allowed.insert({"format", "version", "description", "steps"});
    structure.OnlyFields(document.Root(), "", allowed);
    Scenario scenario;
    scenario.model = structure.Read();
    const json& steps = structure.Array(document.Root(), "", "steps", true);
    StepChecker checker(structure);
    for (std::size_t i = 0; i < steps.size(); ++i)
        scenario.steps.push_back(checker.Check(steps[i], "/steps/" + std::to_string(i), static_cast<int>(i) + 1));
    return scenario;
}
