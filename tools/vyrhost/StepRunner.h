// Runs a scenario's steps one after another, each one call of the module's interfaces through
// typed handles on the platform's objects. Prints each step's status by name and what it made or
// removed; stops at the first step that answers other than expected.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ObjectRegistry.h"
#include "StepAction.h"

class StepRunner {
public:
    // Text goes to out unless quiet; quiet, the results are kept as JSON instead (Results()).
    StepRunner(const std::string& file, ObjectRegistry& registry, std::ostream& out, bool quiet)
        : _File(file), _Registry(registry), _Out(out), _Quiet(quiet)
    {
    }

    // Runs every step; raises HostError (file, step, reason) at the first that fails.
    void Run(const std::vector<StepDescription>& steps);
    const nlohmann::json& Results() const { return _Results; }  // empty unless quiet

private:
    // What one step works on: the object it names and that object's reference.
    struct Target {
        const StepDescription& step;
        VYRBaseUnknown_var object;
        VYRBaseUnknown_var reference;
        nlohmann::json& result;
    };

    HRESULT Execute(const Target& target, const MakeSupportStep& step);
    HRESULT Execute(const Target& target, const MakeEquipmentStep& step);
    HRESULT Execute(const Target& target, const SetSubTypeStep& step);
    HRESULT Execute(const Target& target, const GetSubTypeStep& step);
    HRESULT Execute(const Target& target, const AddAdvancedSectionStep& step);
    HRESULT Execute(const Target& target, const AddProfiledSectionStep& step);
    HRESULT Execute(const Target& target, const RemoveSectionStep& step);
    HRESULT Execute(const Target& target, const AddSectionStep& step);
    HRESULT Execute(const Target& target, const SetOutputPlaneStep& step);
    HRESULT Execute(const Target& target, const ShowStep& step);

    HRESULT MakeTyped(const Target& target, const std::string& type, bool support);
    void Record(const Target& target, const VYRBaseUnknown_var& section, const std::string& as);
    VYRBaseUnknown_var Element(const std::string& id) const;
    void Print(const StepDescription& step, const nlohmann::json& result) const;
    [[noreturn]] void Fail(const StepDescription& step, const std::string& reason) const;

    std::string _File;
    ObjectRegistry& _Registry;
    std::ostream& _Out;
    bool _Quiet;
    nlohmann::json _Results = nlohmann::json::array();
};
