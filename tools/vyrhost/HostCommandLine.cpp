#include "HostCommandLine.h"

#include <map>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "HostError.h"
#include "HostSession.h"
#include "JsonDocument.h"
#include "ModelBuilder.h"
#include "ModelFile.h"
#include "ObjectRegistry.h"
#include "ScenarioReader.h"
#include "StepRunner.h"
#include "SupportReport.h"
#include "VYRAudit.h"
#include "VYRError.h"
#include "VYRIEnsSupportDefinition.h"

using nlohmann::json;

namespace {

const char* const HostVersion = "vyrhost " VYR_PROJECT_VERSION " (scenario format 1, model format 1)";

// The live-object audit against what was alive before the host began.
class AuditCheck {
public:
    AuditCheck() : _Before(VYRAudit::LiveByClass()) {}

    // What is alive beyond the start, by class.
    std::map<std::string, int> LeftAlive() const
    {
        std::map<std::string, int> left;
        for (const auto& [name, count] : VYRAudit::LiveByClass()) {
            auto before = _Before.find(name);
            int extra = count - (before == _Before.end() ? 0 : before->second);
            if (extra > 0) left[name] = extra;
        }
        return left;
    }

    // Prints the audit (as text, or into the JSON output); false when anything is left alive.
    bool Report(bool asJson, json& output, std::ostream& out) const
    {
        const std::map<std::string, int> left = LeftAlive();
        int total = 0;
        for (const auto& [name, count] : left) total += count;
        if (asJson) {
            output["audit"] = {{"leftAlive", total}, {"byClass", left}};
        } else if (left.empty()) {
            out << "audit: nothing left alive\n";
        } else {
            out << "audit: " << total << " object" << (total > 1 ? "s" : "") << " left alive\n";
            for (const auto& [name, count] : left) out << "  " << name << "  " << count << '\n';
        }
        return left.empty();
    }

private:
    std::map<std::string, int> _Before;
};

std::string Count(std::size_t count, const char* noun)
{
    return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

}  // namespace

int HostCommandLine::Main(int argc, char** argv, std::ostream& out, std::ostream& err)
{
    CLI::App app{"Runs the VYREnsSharedModeler module in the platform stand-in: builds a product structure from a "
                 "file, calls the module's interfaces on it through the platform's binding and shows what the "
                 "module reads of a support.",
                 "vyrhost"};
    app.set_version_flag("--version", HostVersion);
    app.require_subcommand(1);
    app.fallthrough();
    Options options;
    app.add_option("--module", options.module,
                   "the module's library (default: $VYR_MODULE, else ../lib/libVYREnsSharedModeler.so beside vyrhost)");

    CLI::App* run = app.add_subcommand("run", "build a scenario's product structure and run its steps");
    run->add_option("scenario", options.file, "the scenario (JSON)")->required();
    run->add_option("--save", options.save, "save the resulting product structure as a model file");
    run->add_flag("--json", options.json, "print the results as JSON");
    run->add_flag("--audit", options.audit, "print the live-object audit at exit; fail when anything is left alive");

    CLI::App* show = app.add_subcommand("show", "reopen a saved model and show what the module reads of its supports");
    show->add_option("model", options.file, "the model file (JSON)")->required();
    show->add_option("--support", options.support, "show only the support of that id");
    show->add_flag("--json", options.json, "print the report as JSON");
    show->add_flag("--audit", options.audit, "print the live-object audit at exit; fail when anything is left alive");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return app.exit(error, out, err) == 0 ? 0 : 1;
    }

    try {
        return run->parsed() ? Run(options, out, err) : Show(options, out, err);
    } catch (const HostError& error) {
        err << "vyrhost: " << error.what() << '\n';
    } catch (const VYRError& error) {
        err << "vyrhost: " << options.file << ": the platform raised \"" << error.GetMessage() << "\"\n";
    } catch (const std::exception& error) {
        err << "vyrhost: " << options.file << ": " << error.what() << '\n';
    }
    return 1;
}

int HostCommandLine::Run(const Options& options, std::ostream& out, std::ostream& err)
{
    // Everything is checked before anything is built.
    const JsonDocument document = JsonDocument::Read(options.file);
    const Scenario scenario = ScenarioReader::Read(document);
    const std::string module = HostSession::ModulePath(options.module);

    AuditCheck audit;
    json output = {{"scenario", options.file}, {"module", module}};
    bool succeeded = true;
    {
        HostSession host(module);
        ObjectRegistry registry;
        StepRunner runner(options.file, registry, out, options.json);
        try {
            ModelBuilder(options.file, registry).Build(scenario.model);
            if (!options.json)
                out << "scenario " << options.file << ": " << Count(scenario.model.references.size(), "reference") << ", "
                    << Count(scenario.model.instances.size(), "instance") << ", "
                    << Count(scenario.model.occurrences.size(), "occurrence") << ", "
                    << Count(scenario.steps.size(), "step") << '\n';
            runner.Run(scenario.steps);
            if (!options.json) out << "all " << scenario.steps.size() << " steps answered as expected\n";
            if (!options.save.empty()) {
                ModelFile::Write(options.save, ModelFile::Capture(scenario.model, registry));
                output["saved"] = options.save;
                if (!options.json) out << "model saved to " << options.save << '\n';
            }
        } catch (const HostError& error) {
            err << "vyrhost: " << error.what() << '\n';
            succeeded = false;
        } catch (const VYRError& error) {
            err << "vyrhost: " << options.file << ": the platform raised \"" << error.GetMessage() << "\"\n";
            succeeded = false;
        }
        output["steps"] = runner.Results();
        registry.Clear();
        host.Close();
    }
    output["ok"] = succeeded;
    if (options.audit && !audit.Report(options.json, output, out)) {
        err << "vyrhost: " << options.file << ": objects were left alive after the session ended\n";
        succeeded = false;
    }
    if (options.json) out << output.dump(2) << '\n';
    return succeeded ? 0 : 1;
}

int HostCommandLine::Show(const Options& options, std::ostream& out, std::ostream& err)
{
    const JsonDocument document = JsonDocument::Read(options.file);
    const ModelDescription model = ModelFile::Read(document);
    if (!options.support.empty()) {
        bool known = false;
        for (const ReferenceDescription& reference : model.references) known = known || reference.id == options.support;
        if (!known) throw HostError(options.file + ": \"" + options.support + "\" is no reference of this model");
    }
    const std::string module = HostSession::ModulePath(options.module);

    AuditCheck audit;
    json output = {{"model", options.file}, {"supports", json::array()}};
    {
        HostSession host(module);
        ObjectRegistry registry;
        ModelBuilder(options.file, registry).Build(model);
        for (const ReferenceDescription& reference : model.references) {
            if (!options.support.empty() && reference.id != options.support) continue;
            VYRIEnsSupportDefinition_var definition(registry.Find(reference.id)->object);
            if (!definition && options.support.empty()) continue;  // not a support
            definition = nullptr;
            json report = SupportReport::Collect(registry, reference.id);
            output["supports"].push_back(report);
            if (!options.json) SupportReport::Print(report, out);
        }
        if (!options.json && output["supports"].empty()) out << "the model holds no support\n";
        registry.Clear();
        host.Close();
    }
    bool succeeded = true;
    if (options.audit && !audit.Report(options.json, output, out)) {
        err << "vyrhost: " << options.file << ": objects were left alive after the session ended\n";
        succeeded = false;
    }
    if (options.json) out << output.dump(2) << '\n';
    return succeeded ? 0 : 1;
}
