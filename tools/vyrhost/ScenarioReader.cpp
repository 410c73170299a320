#include "ScenarioReader.h"

#include <set>

#include "ActionTable.h"
#include "StatusName.h"
#include "StructureReader.h"

using nlohmann::json;

namespace {

StepDescription ReadStep(StructureReader& structure, const json& entry, const std::string& pointer, int index,
                         std::set<std::string>& sections)
{
    if (!entry.is_object()) structure.Refuse(pointer, "a step must be an object");
    StepDescription step;
    step.index = index;
    step.action = structure.Text(entry, pointer, "do", true);
    const ActionTable::Action* action = ActionTable::Find(step.action);
    if (!action) structure.Refuse(pointer + "/do", "\"" + step.action + "\" is no step (" + ActionTable::Names() + ")");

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

    StepFields fields(structure, entry, pointer, sections);
    step.arguments = action->read(fields);
    fields.Finish();
    return step;
}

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
    std::set<std::string> sections;
    for (std::size_t i = 0; i < steps.size(); ++i)
        scenario.steps.push_back(
            ReadStep(structure, steps[i], "/steps/" + std::to_string(i), static_cast<int>(i) + 1, sections));
    return scenario;
}
