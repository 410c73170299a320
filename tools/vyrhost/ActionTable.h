// The table of a scenario's actions, made from the alternatives of StepAction: for each action its
// name, what it works on, and how its arguments are read into the typed step.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "StepAction.h"

class ActionTable {
public:
    struct Action {
        const char* name;
        StepTarget on;
        StepAction (*read)(StepFields& fields);
    };

    // The action of that name; null for none.
    static const Action* Find(const std::string& name);
    // Every action's name, in the table's order, separated by commas.
    static std::string Names();
    // What each field of the action's steps takes, in the order the action reads them.
    static std::vector<FieldRule> Rules(const Action& action);
    // The fields every step has, whatever its action.
    static const std::vector<FieldRule>& CommonRules();
    // Every field name any step can hold.
    static std::set<std::string> AllFields();
    // The table of every action, field, kind and allowed value, in Markdown.
    static std::string Table();

private:
    static const std::vector<Action>& Actions();
};
