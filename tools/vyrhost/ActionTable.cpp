#include "ActionTable.h"

#include <utility>

namespace {

template <typename Step>
StepAction ReadStep(StepFields& fields)
{
    return Step::Read(fields);
}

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
