/*
 * Derives what the host looks up and prints about step actions from one source, the alternatives
 * of StepAction. A row is built per alternative with a pointer to its reader; Find returns a row,
 * while Rules runs that reader on a describing StepFields to learn its fields. AllFields and Table
 * join those rules with CommonRules, so a new alternative shows up in them without an edit here.
 */
#include "ActionTable.h"

#include <utility>

#include "StatusName.h"

namespace {

// Whatever Step::Read returns is converted to StepAction, so that the readers of all alternatives
// share one function pointer type.
template <typename Step>
StepAction ReadStep(StepFields& fields)
{
    return Step::Read(fields);
}

// Expands one row per index, so the rows follow the order in which StepAction declares its
// alternatives.
template <std::size_t... Index>
std::vector<ActionTable::Action> Tabulate(std::index_sequence<Index...>)
{
    return {ActionTable::Action{std::variant_alternative_t<Index, StepAction>::Name,
                                std::variant_alternative_t<Index, StepAction>::On,
                                &ReadStep<std::variant_alternative_t<Index, StepAction>>}...};
}

}  // namespace

const std::vector<ActionTable::Action>& ActionTable::Actions()
{
    // Built on first use and then kept for the whole run, which is why Find may hand out pointers
    // into it.
    static const std::vector<Action> actions = Tabulate(std::make_index_sequence<std::variant_size_v<StepAction>>());
    return actions;
}

const ActionTable::Action* ActionTable::Find(const std::string& name)
{
    for (const Action& action : Actions())
        if (name == action.name) return &action;
    return nullptr;
}

std::string ActionTable::Names()
{
    std::string names;
    for (const Action& action : Actions()) names += (names.empty() ? "" : ", ") + std::string(action.name);
    return names;
}

std::vector<FieldRule> ActionTable::Rules(const Action& action)
{
    std::vector<FieldRule> rules;
    StepFields describe(rules);
    // The step that read returns is dropped; the call is made for the rules that describe collects
    // on the way.
    action.read(describe);
    return rules;
}

const std::vector<FieldRule>& ActionTable::CommonRules()
{
    static const std::vector<FieldRule> rules = {
        {"do", "text", "required", "the action: " + Names()},
        {"on", "id", "required", "a reference; for the actions marked \"product\", also an instance or an occurrence"},
        {"expect", "status", "optional", StatusName::Documented() + "; without it any success"},
        {"note", "text", "optional", "free text"},
    };
    return rules;
}

std::set<std::string> ActionTable::AllFields()
{
    std::set<std::string> fields;
    for (const FieldRule& rule : CommonRules()) fields.insert(rule.field);
    for (const Action& action : Actions())
        for (const FieldRule& rule : Rules(action)) fields.insert(rule.field);
    return fields;
}

std::string ActionTable::Table()
{
    std::string table = "| `do` | on | field | kind | need | allowed values |\n|---|---|---|---|---|---|\n";
    const auto row = [&](const std::string& action, const std::string& on, const FieldRule& rule) {
        table += "| " + action + " | " + on + " | `" + rule.field + "` | " + rule.kind + " | " + rule.need + " | " +
                 rule.allowed + " |\n";
    };
    for (const FieldRule& rule : CommonRules()) row("every step", "", rule);
    for (const Action& action : Actions()) {
        const std::string name = std::string("`") + action.name + "`";
        const char* on = action.on == StepTarget::Reference ? "reference" : "product";
        const std::vector<FieldRule> rules = Rules(action);
        if (rules.empty()) table += "| " + name + " | " + on + " | | | | no field of its own |\n";
        for (const FieldRule& rule : rules) row(name, on, rule);
    }
    return table;
}
