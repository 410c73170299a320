#include "ScenarioReader.h"

#include <map>
#include <set>

#include "ActionTable.h"
#include "StepEvents.h"
#include "StatusName.h"
#include "StructureReader.h"

using nlohmann::json;

namespace {

std::set<std::string> ActionNames()
{
    std::set<std::string> names;
    std::string all = ActionTable::Names();
    for (std::size_t start = 0; start <= all.size();) {
        std::size_t end = all.find(", ", start);
        if (end == std::string::npos) end = all.size();
        names.insert(all.substr(start, end - start));
        start = end + 2;
    }
    return names;
}

// The fields a step of the action may have, gathered once per action: the table never changes.
const std::set<std::string>& KnownFields(const ActionTable::Action& action)
{
    static std::map<const ActionTable::Action*, std::set<std::string>> gathered;
    auto [found, fresh] = gathered.try_emplace(&action);
    if (fresh) {
        for (const FieldRule& rule : ActionTable::CommonRules()) found->second.insert(rule.field);
        for (const FieldRule& rule : ActionTable::Rules(action)) found->second.insert(rule.field);
    }
    return found->second;
}

// One step, from the parsed document or, quietly, from the parser's events: the same checks in the
// same order either way.
StepDescription ReadStep(const StructureReader& structure, StepFields& fields, int index)
{
    // An unknown field is named first, with the known name nearest to it: a field written in the
    // wrong case is that field's typo, not a required field missing.
    if (!fields.Has("do")) fields.OnlyFields(ActionTable::AllFields());
    StepDescription step;
    step.index = index;
    step.action = fields.Text("do", true);
    const ActionTable::Action* action = ActionTable::Find(step.action);
    if (!action) {
        const std::string nearest = StructureReader::Nearest(step.action, ActionNames());
        fields.Refuse("do", "\"" + step.action + "\" is no step (" +
                                (nearest.empty() ? "" : "did you mean \"" + nearest + "\"? ") + ActionTable::Names() +
                                ")");
    }
    fields.OnlyFields(KnownFields(*action));

    step.on = fields.Text("on", true);
    const bool onReference = action->on == StepTarget::Reference;
    if (onReference ? !structure.IsReference(step.on) : !structure.IsProduct(step.on))
        fields.Refuse("on", "\"" + step.on + "\" is no " +
                                (onReference ? "reference" : "reference, instance or occurrence") + " of this file");
    if (fields.Has("expect")) {
        const std::string expected = fields.Text("expect", true);
        step.expect = StatusName::Parse(expected);
        if (!step.expect)
            fields.Refuse("expect", "\"" + expected + "\" is no status (" + StatusName::Documented() + ")");
    }
    fields.Text("note", false);

    fields.ExpectsFailure(step.expect && FAILED(*step.expect));
    step.arguments = action->read(fields);
    fields.Finish();
    return step;
}

// The structure, then the steps on it, from the parsed document.
Scenario ReadScenario(StructureReader& structure)
{
    Scenario scenario;
    scenario.model = structure.Read();
    const json& steps = structure.Array(structure.Values(), "", "steps", true);
    std::set<std::string> sections;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (!steps[i].is_object()) structure.Refuse("/steps/" + std::to_string(i), "a step must be an object");
        const int index = static_cast<int>(i) + 1;
        StepFields fields(structure, steps[i], index, sections);
        scenario.steps.push_back(ReadStep(structure, fields, index));
    }
    return scenario;
}

// The steps gathered from the parser's events, read quietly; false where the reading of the parsed
// document would refuse. The structure is streamed and read.
bool ReadGivenSteps(StructureReader& structure, const StepEvents& given, std::vector<StepDescription>& steps)
{
    structure.Array(structure.Values(), "", "steps", true);  // refuses a scenario without steps
    steps.reserve(given.Count());
    std::set<std::string> sections;
    try {
        for (std::size_t i = 0; i < given.Count(); ++i) {
            StepFields fields(structure, given.Step(i), sections);
            steps.push_back(ReadStep(structure, fields, static_cast<int>(i) + 1));
        }
    } catch (const StepFields::Stopped&) {
        return false;
    }
    return true;
}

std::set<std::string> RootFields()
{
    std::set<std::string> allowed = StructureReader::StructureFields();
    allowed.insert({"format", "version", "description", "steps"});
    return allowed;
}

}  // namespace

Scenario ScenarioReader::Read(const JsonDocument& document)
{
    if (std::optional<Scenario> streamed = Streamed(document)) return std::move(*streamed);
    return Parsed(document);
}

std::optional<Scenario> ScenarioReader::Streamed(const JsonDocument& document)
{
    StepEvents given;
    StructureReader structure(document);
    if (!structure.Stream(Format, Version, RootFields(), {"steps", &given})) return std::nullopt;
    Scenario scenario;
    scenario.model = structure.Read();
    if (!ReadGivenSteps(structure, given, scenario.steps)) return std::nullopt;
    return scenario;
}

Scenario ScenarioReader::Parsed(const JsonDocument& document)
{
    StructureReader structure(document);
    structure.RequireFormat(Format, Version);
    structure.OnlyFields(document.Root(), "", RootFields());
    return ReadScenario(structure);
}
