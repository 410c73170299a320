#include "HostCommandLine.h"

#include <map>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <charconv>

#include "AtomicFile.h"
#include "FileIdentity.h"
#include "HostError.h"
#include "HostSession.h"
#include "JsonDocument.h"
#include "ModelBuilder.h"
#include "ModelFile.h"
#include "ObjectRegistry.h"
#include "ScenarioReader.h"
#include "StepRunner.h"
#include "SupportCheck.h"
#include "SupportDrawing.h"
#include "SupportReport.h"
#include "TextEscape.h"
#include "VYRAudit.h"
#include "VYRError.h"
#include "VYRIEnsSupportDefinition.h"

using nlohmann::json;

namespace {

// A report names the files it was given, whose names need not be UTF-8: such bytes are written as
// U+FFFD rather than failing the whole report.
std::string Dumped(const json& output) { return output.dump(2, ' ', false, json::error_handler_t::replace); }

const char* const HostVersion = "vyrhost " VYR_PROJECT_VERSION " (scenario format 1, model format 1)";
const char* const AuditHelp = "print the live-object audit at exit; fail when anything is left alive";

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

// A usage error: reported on one line, exit status 2.
class UsageRefusal : public std::runtime_error {
public:
    explicit UsageRefusal(const std::string& message) : std::runtime_error(message) {}
};

// The parser's message on one line.
std::string OneLine(std::string text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return text;
}

// The byte limit as given: a whole number from 1 to the largest a file size can be, in digits
// only (no sign, no space, no fraction).
std::uint64_t ByteLimit(const std::string& given)
{
    std::uint64_t value = 0;
    const char* end = given.data() + given.size();
    const auto [stop, error] = std::from_chars(given.data(), end, value);
    if (given.empty() || given[0] == '+' || error != std::errc() || stop != end || value == 0)
        throw UsageRefusal("--max-file-size must be a number of bytes from 1 to " + std::to_string(UINT64_MAX) +
                           ", not \"" + given + "\"");
    return value;
}

// Empty when no output is the file the command reads nor another output; else why. Saving over the
// scenario is what --save asks for (the scenario is read whole before the run); drawing over it,
// or over the model drawn, is not.
std::string OutputClash(bool running, const std::string& input, const std::string& save, const std::string& draw)
{
    std::vector<FileIdentity::Named> outputs;
    if (!save.empty()) outputs.push_back({"--save", save});
    if (!draw.empty()) outputs.push_back({running ? "--draw" : "--output", draw});
    std::string clash;
    if (!draw.empty()) clash = FileIdentity::Clash({{running ? "the scenario" : "the model", input}}, {outputs.back()});
    if (clash.empty()) clash = FileIdentity::Clash({}, outputs);
    return clash;
}

// A file option that was given must name a file.
void RequireName(const CLI::App& command, const char* option, const std::string& value)
{
    if (command.count(option) > 0 && value.empty()) throw UsageRefusal(std::string(option) + " needs a file name");
}

}  // namespace

CLI::App* HostCommandLine::ModelCommand(CLI::App& app, const char* name, const char* description,
                                        const char* supportHelp, Options& options)
{
    CLI::App* command = app.add_subcommand(name, description);
    command->add_option("model", options.file, "the model file (JSON)")->required();
    command->add_option("--support", options.support, supportHelp);
    command->add_flag("--audit", options.audit, AuditHelp);
    return command;
}

int HostCommandLine::Main(int argc, char** argv, std::ostream& out, std::ostream& err)
{
    CLI::App app{"Runs the VYREnsSharedModeler module in the platform stand-in: builds a product structure from a "
                 "file, calls the module's interfaces on it through the platform's binding, shows what the module "
                 "reads of a support, checks why a support is not valid and draws it.",
                 "vyrhost"};
    app.set_version_flag("--version", HostVersion);
    app.require_subcommand(0, 1);
    app.fallthrough();   // --module after the command too
    app.allow_extras();  // unknown options are named below, as usage errors
    Options options;
    app.add_option("--module", options.module,
                   "the module's library (default: $VYR_MODULE, else ../lib/libVYREnsSharedModeler.so beside vyrhost)");

    CLI::App* run = app.add_subcommand("run", "build a scenario's product structure and run its steps");
    run->add_option("scenario", options.file, "the scenario (JSON)")->required();
    run->add_option("--save", options.save, "save the resulting product structure as a model file");
    run->add_option("--draw", options.draw, "draw the supports after the steps as an SVG picture");
    run->add_flag("--force", options.force, "replace a --save or --draw file even if it is read-only");
    run->add_flag("--json", options.json, "print the results as JSON");
    run->add_flag("--audit", options.audit, AuditHelp);

    CLI::App* show = ModelCommand(app, "show", "reopen a saved model and show what the module reads of its supports",
                                  "show only the support of that id", options);
    show->add_flag("--json", options.json, "print the report as JSON");
    CLI::App* check = ModelCommand(app, "check",
                                   "tell whether each support of a model is valid and, if not, why (exit 1 when one "
                                   "is not)",
                                   "check only the support of that id", options);
    check->add_flag("--json", options.json, "print the verdicts as JSON");
    CLI::App* draw = ModelCommand(app, "draw", "draw the supports of a model as an SVG picture",
                                  "draw only the support of that id", options);
    draw->add_option("-o,--output", options.draw, "the SVG file to write")->required();
    draw->add_flag("--force", options.force, "replace the SVG file even if it is read-only");

    for (CLI::App* command : {run, show, check, draw})
        command->add_option("--max-file-size", options.maxFileSize, "refuse an input file larger than this many bytes")
            ->default_str(std::to_string(options.limits.fileSize));
    try {
        try {
            app.parse(argc, argv);
        } catch (const CLI::CallForHelp&) {
            out << app.help();
            return Success;
        } catch (const CLI::CallForVersion&) {
            out << HostVersion << '\n';
            return Success;
        } catch (const CLI::ParseError& error) {
            throw UsageRefusal(OneLine(error.what()));
        }
        for (const std::string& extra : app.remaining(true))
            throw UsageRefusal((!extra.empty() && extra[0] == '-' ? "unknown option " : "unexpected argument ") +
                               extra);
        if (app.get_subcommands().empty()) throw UsageRefusal("a command is required: run, show, check or draw");
        RequireName(*run, "--save", options.save);
        RequireName(*run, "--draw", options.draw);
        RequireName(*draw, "--output", options.draw);
        for (const CLI::App* command : {run, show, check, draw})
            if (command->parsed() && command->count("--max-file-size") > 0)
                options.limits.fileSize = ByteLimit(options.maxFileSize);
        if (const std::string clash = OutputClash(run->parsed(), options.file, options.save, options.draw);
            !clash.empty())
            throw UsageRefusal(clash);
    } catch (const UsageRefusal& error) {
        err << "vyrhost: " << TextEscape::Of(error.what()) << " (see vyrhost --help)\n";
        return UsageError;
    }

    try {
        if (run->parsed()) return Run(options, out, err);
        if (show->parsed()) return Show(options, out, err);
        if (check->parsed()) return Check(options, out, err);
        return Draw(options, out, err);
    } catch (const HostError& error) {
        err << "vyrhost: " << TextEscape::Of(error.what()) << '\n';
    } catch (const VYRError& error) {
        err << "vyrhost: " << TextEscape::Of(options.file) << ": the platform raised \""
            << TextEscape::Of(error.GetMessage()) << "\"\n";
    } catch (const std::exception& error) {
        err << "vyrhost: " << TextEscape::Of(options.file + ": " + error.what()) << '\n';
    }
    return Failure;
}

int HostCommandLine::Run(const Options& options, std::ostream& out, std::ostream& err)
{
    // Everything is checked before anything is built, the outputs before anything is written.
    CheckOutputs(options);
    const JsonDocument document = JsonDocument::Read(options.file, options.limits);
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
                out << "scenario " << TextEscape::Of(options.file) << ": "
                    << Count(scenario.model.references.size(), "reference") << ", "
                    << Count(scenario.model.instances.size(), "instance") << ", "
                    << Count(scenario.model.occurrences.size(), "occurrence") << ", "
                    << Count(scenario.steps.size(), "step") << '\n';
            runner.Run(scenario.steps);
            if (!options.json) out << "all " << scenario.steps.size() << " steps answered as expected\n";
            if (!options.save.empty()) {
                ModelFile::Save(options.file, options.save, scenario.model, registry);
                output["saved"] = options.save;
                if (!options.json) out << "model saved to " << TextEscape::Of(options.save) << '\n';
            }
            if (!options.draw.empty()) {
                SupportDrawing drawing;
                for (const ReferenceDescription& reference : scenario.model.references) {
                    VYRIEnsSupportDefinition_var definition(registry.Find(reference.id)->object);
                    if (definition) drawing.Add(registry, reference.id);
                }
                WriteDrawing(options, drawing);
                output["drawn"] = options.draw;
                if (!options.json) out << "supports drawn to " << TextEscape::Of(options.draw) << '\n';
            }
        } catch (const HostError& error) {
            err << "vyrhost: " << TextEscape::Of(error.what()) << '\n';
            succeeded = false;
        } catch (const VYRError& error) {
            err << "vyrhost: " << TextEscape::Of(options.file) << ": the platform raised \""
                << TextEscape::Of(error.GetMessage()) << "\"\n";
            succeeded = false;
        }
        output["steps"] = runner.Results();
        registry.Clear();
        host.Close();
    }
    output["ok"] = succeeded;
    if (options.audit && !audit.Report(options.json, output, out)) {
        err << "vyrhost: " << TextEscape::Of(options.file) << ": objects were left alive after the session ended\n";
        succeeded = false;
    }
    if (options.json) out << Dumped(output) << '\n';
    return succeeded ? Success : Failure;
}

bool HostCommandLine::ForEachSupport(const Options& options, const Visit& visit, json& output, std::ostream& out,
                                     std::ostream& err)
{
    const JsonDocument document = JsonDocument::Read(options.file, options.limits);
    const ModelDescription model = ModelFile::Read(document);
    if (!options.support.empty()) {
        bool known = false;
        for (const ReferenceDescription& reference : model.references) known = known || reference.id == options.support;
        if (!known) throw HostError(options.file + ": \"" + options.support + "\" is no reference of this model");
    }
    const std::string module = HostSession::ModulePath(options.module);

    AuditCheck audit;
    {
        HostSession host(module);
        ObjectRegistry registry;
        ModelBuilder(options.file, registry).Build(model);
        for (const ReferenceDescription& reference : model.references) {
            if (!options.support.empty() && reference.id != options.support) continue;
            VYRIEnsSupportDefinition_var definition(registry.Find(reference.id)->object);
            if (!definition && options.support.empty()) continue;  // not a support
            definition = nullptr;
            visit(registry, reference.id);
        }
        registry.Clear();
        host.Close();
    }
    if (options.audit && !audit.Report(options.json, output, out)) {
        err << "vyrhost: " << TextEscape::Of(options.file) << ": objects were left alive after the session ended\n";
        return false;
    }
    return true;
}

int HostCommandLine::Show(const Options& options, std::ostream& out, std::ostream& err)
{
    json output = {{"model", options.file}, {"supports", json::array()}};
    const bool clean = ForEachSupport(
        options,
        [&](const ObjectRegistry& registry, const std::string& id) {
            json report = SupportReport::Collect(registry, id);
            if (!options.json) SupportReport::Print(report, out);
            output["supports"].push_back(std::move(report));
        },
        output, out, err);
    if (!options.json && output["supports"].empty()) out << "the model holds no support\n";
    if (options.json) out << Dumped(output) << '\n';
    return clean ? Success : Failure;
}

int HostCommandLine::Check(const Options& options, std::ostream& out, std::ostream& err)
{
    json output = {{"model", options.file}, {"supports", json::array()}};
    std::size_t invalid = 0;
    const bool clean = ForEachSupport(
        options,
        [&](const ObjectRegistry& registry, const std::string& id) {
            json verdict = SupportCheck::Collect(registry, id);
            if (!verdict["valid"].get<bool>()) ++invalid;
            if (!options.json) SupportCheck::Print(verdict, out);
            output["supports"].push_back(std::move(verdict));
        },
        output, out, err);
    const std::size_t checked = output["supports"].size();
    output["valid"] = invalid == 0;
    if (options.json) {
        out << Dumped(output) << '\n';
    } else if (checked == 0) {
        out << "the model holds no support\n";
    } else {
        out << Count(checked, "support")
            << " checked: " << (invalid == 0 ? std::string("all valid") : std::to_string(invalid) + " not valid")
            << '\n';
    }
    return clean && invalid == 0 ? Success : Failure;
}

void HostCommandLine::CheckOutputs(const Options& options)
{
    if (!options.save.empty()) {
        try {
            AtomicFile::Check(options.save, options.force);
        } catch (const HostError& error) {
            throw HostError(TextEscape::Of(options.file + ": the model cannot be saved: " + error.what()));
        }
    }
    if (!options.draw.empty()) {
        try {
            AtomicFile::Check(options.draw, options.force);
        } catch (const HostError& error) {
            throw HostError(TextEscape::Of(options.file + ": the drawing cannot be saved: " + error.what()));
        }
    }
}

void HostCommandLine::WriteDrawing(const Options& options, const SupportDrawing& drawing)
{
    try {
        drawing.Write(options.draw);
    } catch (const HostError& error) {
        throw HostError(TextEscape::Of(options.file + ": the drawing cannot be saved: " + error.what()));
    }
}

int HostCommandLine::Draw(const Options& options, std::ostream& out, std::ostream& err)
{
    CheckOutputs(options);
    SupportDrawing drawing;
    std::size_t drawn = 0;
    json output;
    const bool clean = ForEachSupport(
        options,
        [&](const ObjectRegistry& registry, const std::string& id) {
            drawing.Add(registry, id);
            ++drawn;
        },
        output, out, err);
    if (drawn == 0) throw HostError(options.file + ": the model holds no support to draw");
    WriteDrawing(options, drawing);
    out << Count(drawn, "support") << " drawn to " << TextEscape::Of(options.draw) << '\n';
    return clean ? Success : Failure;
}
