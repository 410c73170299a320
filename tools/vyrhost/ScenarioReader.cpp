#include "ScenarioReader.h"

#include <map>
#include <set>

#include "ActionTable.h"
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

StepDescription ReadStep(StructureReader& structure, const json& entry, const std::string& pointer, int index,
                         std::set<std::string>& sections)
{
    if (!entry.is_object()) structure.Refuse(pointer, "a step must be an object");
    // An unknown field is named first, with the known name nearest to it: a field written in the
    // wrong case is that field's typo, not a required field missing.
    if (!entry.contains("do")) structure.OnlyFields(entry, pointer, ActionTable::AllFields());
    StepDescription step;
    step.index = index;
    step.action = structure.Text(entry, pointer, "do", true);
    const ActionTable::Action* action = ActionTable::Find(step.action);
    if (!action) {
        const std::string nearest = StructureReader::Nearest(step.action, ActionNames());
        structure.Refuse(pointer + "/do", "\"" + step.action + "\" is no step (" +
                                              (nearest.empty() ? "" : "did you mean \"" + nearest + "\"? ") +
                                              ActionTable::Names() + ")");
    }
    structure.OnlyFields(entry, pointer, KnownFields(*action));

    step.on = structure.Text(entry, pointer, "on", true);
    const bool onReference = action->on == StepTarget::Reference;
    if (onReference ? !structure.IsReference(step.on) : !structure.IsProduct(step.on))
        structure.Refuse(pointer + "/on", "\"" + step.on + "\" is no " +
                                              (onReference ? "reference" : "reference, instance or occurrence") +
                                              " of this file");
    if (entry.contains("expect")) {
        const std::string expected = structure.Text(entry, pointer, "expect", true);
        step.expect = StatusName::Parse(expected);
        if (!step.expect)
            structure.Refuse(pointer + "/expect",
                             "\"" + expected + "\" is no status (" + StatusName::Documented() + ")");
    }
    structure.Text(entry, pointer, "note", false);

    StepFields fields(structure, entry, pointer, sections, step.expect && FAILED(*step.expect));
    step.arguments = action->read(fields);
    fields.Finish();
    return step;
}

// The structure, then the steps on it.
Scenario ReadScenario(StructureReader& structure)
{
    Scenario scenario;
    scenario.model = structure.Read();
    const json& steps = structure.Array(structure.Values(), "", "steps", true);
    std::set<std::string> sections;
    for (std::size_t i = 0; i < steps.size(); ++i)
        scenario.steps.push_back(
            ReadStep(structure, steps[i], "/steps/" + std::to_string(i), static_cast<int>(i) + 1, sections));
    return scenario;
}

}  // namespace

Scenario ScenarioReader::Read(const JsonDocument& document)
{
    std::set<std::string> allowed = StructureReader::StructureFields();
    allowed.insert({"format", "version", "description", "steps"});
    if (StructureReader streamed(document); streamed.Stream(Format, Version, allowed)) return ReadScenario(streamed);
    StructureReader structure(document);  // whole, for the refusal
    structure.RequireFormat(Format, Version);
    structure.OnlyFields(document.Root(), "", allowed);
    return ReadScenario(structure);
}
