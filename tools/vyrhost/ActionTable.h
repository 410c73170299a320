// The table of a scenario's actions, made from the alternatives of StepAction: for each action its
// name, what it works on, and how its arguments are read into the typed step.
#pragma once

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

private:
    static const std::vector<Action>& Actions();
};
