// Reads a scenario: a product structure and the steps to run on it, each one call of the module's
// interfaces. The whole file is checked before anything is built: every step's action (from the
// action table) and its arguments, read into the step's typed form, and every id a step names (the
// object it works on, the features it passes, a section that an earlier step made).
#pragma once

#include <optional>
#include <vector>

#include "JsonDocument.h"
#include "ModelDescription.h"
#include "StepAction.h"

struct Scenario {
    ModelDescription model;
    std::vector<StepDescription> steps;
};

class ScenarioReader {
public:
    static constexpr const char* Format = "vyrhost-scenario";
    static constexpr int Version = 1;
    // Refusals raise HostError naming the file, the line and the reason. Reads the references and
    // the steps from the parser's events (Streamed); what that reading does not take, the parsed
    // document (Parsed).
    static Scenario Read(const JsonDocument& document);
    // The scenario read from the parser's events, none of its references or steps built into values;
    // none where that reading stops. What is checked after the references is refused as Parsed
    // refuses it.
    static std::optional<Scenario> Streamed(const JsonDocument& document);
    // The scenario read from the parsed document, which names the reason of every refusal.
    static Scenario Parsed(const JsonDocument& document);
};
