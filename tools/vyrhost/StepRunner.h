// Runs a scenario's steps one after another, each one call of the module's interfaces through
// typed handles on the platform's objects. Prints each step's status by name and what it made or
// removed. A step that answers other than expected is a failure that explains itself: its line in
// the scenario, the status, hints for the common causes and the reasons `check` finds on the
// support after the step. The run stops at the first failure unless told to keep going.
#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "ObjectRegistry.h"
#include "StepAction.h"
#include "SupportReport.h"
#include "TextTable.h"

class StepRunner {
public:
    // The line of a step (counted from 1) in the scenario; 0 when not known.
    using LineOf = std::function<int(int step)>;

    // Text goes to out unless quiet; quiet, the results are kept as JSON instead (Results()).
    StepRunner(const std::string& file, ObjectRegistry& registry, std::ostream& out, bool quiet,
               LineOf lineOf = nullptr)
        : _File(file), _Registry(registry), _Out(out), _Quiet(quiet), _LineOf(std::move(lineOf))
    {
    }

    // Runs the steps, stopping at the first failure unless keepGoing; true when every step that
    // ran answered as expected.
    bool Run(const std::vector<StepDescription>& steps, bool keepGoing = false);
    // Each step that ran: {step, line, do, on, status, expected, ok, portsAdded, portsRemoved,
    // featureCountChange, section, as, discipline, subType, interface, report, raised, mismatch},
    // every key present (null when the step has nothing there); empty unless quiet.
    const nlohmann::json& Results() const { return _Results; }
    // Each failure: {step, line, do, on, message, hints, reasons}; message is one line, naming the
    // file, the line and the step.
    const nlohmann::json& Failures() const { return _Failures; }
    // The number of steps not run after a stop.
    std::size_t NotRun() const { return _NotRun; }

    // Prints a failure to err: its message, then each hint and each reason on a line of its own.
    static void PrintFailure(const nlohmann::json& failure, std::ostream& err);

private:
    // What a step did, as its text line and its JSON entry tell it; unset fields are null there.
    struct Result {
        std::string status;
        bool ok = false;
        std::vector<std::string_view> portsAdded;  // views of the listings before and after the step
        std::vector<std::string_view> portsRemoved;
        int featureCountChange = 0;
        std::optional<std::string> section, as, discipline, subType, interface, raised, mismatch;
        nlohmann::json report;  // a Show step's report, for the JSON document only
    };

    // What one step works on: the object it names and that object's reference (held by their
    // entries in the registry).
    struct Target {
        const StepDescription& step;
        const VYRBaseUnknown_var& object;
        const VYRBaseUnknown_var& reference;
        std::string_view referenceId;
        Result& result;
    };

    // A reference's port names and feature count, as one listing found them.
    struct Listing {
        const ObjectRegistry::Entry* reference = nullptr;  // null: nothing listed
        std::vector<std::string> ports;
        int features = 0;
    };
    static void List(const ObjectRegistry::Entry& reference, Listing& listing);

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
    // The object of an id the step names, held by its entry.
    const VYRBaseUnknown_var& Element(const std::string& id) const;
    static nlohmann::json Json(const StepDescription& step, const Result& result);
    void Print(const StepDescription& step, const Result& result);
    // Why the step may have answered as it did, from the state after it.
    std::vector<std::string> Hints(const StepDescription& step, const Result& result) const;
    void Fail(const StepDescription& step, const std::string& reason, const Result& result);

    std::string _File;
    ObjectRegistry& _Registry;
    std::ostream& _Out;
    bool _Quiet;
    LineOf _LineOf;
    nlohmann::json _Results = nlohmann::json::array();
    nlohmann::json _Failures = nlohmann::json::array();
    std::size_t _NotRun = 0;
    std::optional<SupportReport::Values> _Report;  // a Show step's report, until printed
    TextTable _Table;                              // the room the reports' tables take
    std::string _Line;                             // the room a step's printed line takes
};
