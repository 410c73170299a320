// Reads a scenario: a product structure and the steps to run on it, each one call of the module's
// interfaces. The whole file is checked before anything is built: every step's action and
// arguments, and every id a step names (the object it works on, the features it passes, a section
// that an earlier step made).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "JsonDocument.h"
#include "ModelDescription.h"
#include "VYRTypes.h"

struct StepDescription {
    int index = 0;  // from 1
    std::string pointer;
    std::string action;
    std::string on;
    std::optional<HRESULT> expect;  // none: any success
    nlohmann::json arguments;       // the step's object as written
};

struct Scenario {
    ModelDescription model;
    std::vector<StepDescription> steps;
};

class ScenarioReader {
public:
    static constexpr const char* Format = "vyrhost-scenario";
    static constexpr int Version = 1;
    // Refusals raise HostError naming the file, the line and the reason.
    static Scenario Read(const JsonDocument& document);
};
