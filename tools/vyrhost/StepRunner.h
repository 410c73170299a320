// Runs a scenario's steps one after another, each one call of the module's interfaces through
// typed handles on the platform's objects. Prints each step's status by name and what it made or
// removed; stops at the first step that answers other than expected.
#pragma once

#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "ObjectRegistry.h"
#include "ScenarioReader.h"

class StepRunner {
public:
    // Text goes to out unless quiet; the results are kept as JSON either way.
    StepRunner(const std::string& file, ObjectRegistry& registry, std::ostream& out, bool quiet)
        : _File(file), _Registry(registry), _Out(out), _Quiet(quiet) {}

    // Runs every step; raises HostError (file, step, reason) at the first that fails.
    void Run(const std::vector<StepDescription>& steps);
    const nlohmann::json& Results() const { return _Results; }

private:
    HRESULT Execute(const StepDescription& step, nlohmann::json& result);
    HRESULT Type(const StepDescription& step, const VYRBaseUnknown_var& reference, nlohmann::json& result);
    HRESULT SubType(const StepDescription& step, const VYRBaseUnknown_var& object, nlohmann::json& result);
    HRESULT AddAdvanced(const StepDescription& step, const VYRBaseUnknown_var& reference, nlohmann::json& result);
    HRESULT AddProfiled(const StepDescription& step, const VYRBaseUnknown_var& reference, nlohmann::json& result);
    HRESULT Remove(const StepDescription& step, const VYRBaseUnknown_var& reference);
    HRESULT Define(const StepDescription& step, const VYRBaseUnknown_var& object);
    void Record(const StepDescription& step, const VYRBaseUnknown_var& section, nlohmann::json& result);

    VYRBaseUnknown_var Element(const StepDescription& step, const char* field) const;
    void Print(const StepDescription& step, const nlohmann::json& result) const;
    [[noreturn]] void Fail(const StepDescription& step, const std::string& reason) const;

    std::string _File;
    ObjectRegistry& _Registry;
    std::ostream& _Out;
    bool _Quiet;
    nlohmann::json _Results = nlohmann::json::array();
};
