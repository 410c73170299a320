/*
 * Turns the command line into one run of the host and an exit status. Main binds the commands'
 * options to one Options, refuses bad usage with status 2 before any input is read, and passes on
 * to a method per command. Run builds a scenario, runs its steps and may save and draw the result;
 * Show, Check, Draw and Export share ForEachSupport, which opens the session, visits the supports
 * and closes it again. In each case the order is read, count live objects, open the session,
 * build, clear the registry, close, audit.
 */
#include "HostCommandLine.h"
#include "VYRConveniences.h"

#include <iostream>
#include <map>

#include <charconv>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "AtomicFile.h"
#include "FileIdentity.h"
#include "HostError.h"
#include "HostManual.h"
#include "HostSession.h"
#include "JsonDocument.h"
#include "ModelBuilder.h"
#include "ModelFile.h"
#include "ObjectRegistry.h"
#include "Progress.h"
#include "ScenarioReader.h"
#include "StepRunner.h"
#include "SupportCheck.h"
#include "StepExport.h"
#include "StepWriter.h"
#include "SupportDrawing.h"
#include "SupportReport.h"
#include "TextEscape.h"
#include "TextTable.h"
#include "VYRAudit.h"
#include "VYRError.h"
#include "VYRIEnsSupportDefinition.h"

using nlohmann::json;

namespace {

// A report names the files it was given, whose names need not be UTF-8: such bytes are written as
// U+FFFD rather than failing the whole report.
std::string Dumped(const json& output) { return output.dump(2, ' ', false, json::error_handler_t::replace); }

const char* const HostVersion = "vyrhost " VYR_PROJECT_VERSION " (scenario format 1, model format 1)";
// The version of the reports printed with --json; their shape is docs/vyrhost-report.schema.json.
constexpr int ReportVersion = 1;
const char* const ModuleHelp =
    "the module's library (default: $VYR_MODULE, else ../lib/libVYREnsSharedModeler.so beside vyrhost)";
const char* const AuditHelp = "print the live-object audit at exit; fail when anything is left alive";

// The live-object audit against what was alive before the host began.
class AuditCheck {
public:
    // The object must be made before the session opens: what is alive at that moment is the
    // baseline, and later counts are measured against it.
    AuditCheck() : _Before(VYRAudit::LiveByClass()) {}

    // What is alive beyond the start, by class.
    std::map<std::string, int> LeftAlive() const
    {
        std::map<std::string, int> left;
        for (const auto& [name, count] : VYRAudit::LiveByClass()) {
            auto before = _Before.find(name);
            // A class unknown at the start counts from 0, and only growth is kept: 3 before and 5
            // now gives 2, while 3 before and 2 now gives nothing, so a class that shrank does not
            // hide another that grew.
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
// only (no sign, no space, no fraction, no unit).
std::uint64_t ByteLimit(const std::string& given)
{
    const auto digits = [](std::string_view text) {
        return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
    };
    std::uint64_t value = 0;
    const char* end = given.data() + given.size();
    // from_chars reads 12 from "12kB" and stops at the k, and it reports an error past
    // 18446744073709551615; the test below therefore asks for digits throughout, no error and the
    // end reached, and turns 0 away as well.
    const auto [stop, error] = std::from_chars(given.data(), end, value);
    if (digits(given) && error == std::errc() && stop == end && value > 0) return value;
    // Picks the wording: "0", "-5" or a number too large is whole, so the message adds the allowed
    // range, while "1.5" or "12kB" is just called not a number.
    const bool whole = digits(given) || (given[0] == '-' && digits(std::string_view(given).substr(1)));
    throw UsageRefusal("--max-file-size: \"" + given + "\" is not a number" +
                       (whole ? " of bytes from 1 to " + std::to_string(UINT64_MAX) : std::string()));
}

// Empty when no output is the file the command reads nor another output; else why. Saving over the
// scenario is what --save asks for (the scenario is read whole before the run); drawing over it,
// or over the model drawn or exported, is not.
std::string OutputClash(bool running, const std::string& input, const std::vector<FileIdentity::Named>& outputs)
{
    // --save is left out only for the comparison with the input; the second call below gets the
    // full list, so --save and --draw on one file are still refused.
    std::vector<FileIdentity::Named> destroying;
    for (const FileIdentity::Named& output : outputs)
        if (output.what != "--save") destroying.push_back(output);
    std::string clash;
    // A - is standard input, which has no path to compare.
    if (input != "-") clash = FileIdentity::Clash({{running ? "the scenario" : "the model", input}}, destroying);
    if (clash.empty()) clash = FileIdentity::Clash({}, outputs);
    return clash;
}

// A file option that was given must name a file.
void RequireName(const CLI::App& command, const char* option, const std::string& value)
{
    // The count tells an option given with an empty value, which is refused, from one left out,
    // which leaves the same empty string.
    if (command.count(option) > 0 && value.empty()) throw UsageRefusal(std::string(option) + " needs a file name");
}

}  // namespace

// Adds what the commands on a model have in common and returns the command, which app owns, for
// the caller to add its own options. They all write to the same Options, which works because at
// most one command is parsed.
CLI::App* HostCommandLine::ModelCommand(CLI::App& app, const char* name, const char* description,
                                        const char* supportHelp, Options& options)
{
    CLI::App* command = app.add_subcommand(name, description);
    command->add_option("model", options.file, "the model file (JSON; - reads standard input)")->required();
    command->add_option("--support", options.support, supportHelp);
    command->add_flag("--audit", options.audit, AuditHelp);
    return command;
}

namespace {

// What each command's help ends with: its exit status and one example.
struct CommandGuide {
    // Must equal the name given to add_subcommand: Main attaches the footer by comparing the two,
    // and a name that matches no command is passed over in silence.
    const char* name;
    const char* exits;
    const char* example;
};

// Main turns these into help footers before parsing. The exit statuses are written out by hand, so
// a change to what Run, Show, Check, Draw or Export returns has to be carried over here.
const CommandGuide Guides[] = {
    {"run",
     "0 every step answered as expected; 1 a file refused, a step answered otherwise, a save failed, "
     "or --audit found objects alive; 2 a usage error",
     "vyrhost run examples/cable-tray-support.json --save tray.json --draw tray.svg --audit"},
    {"show", "0 shown; 1 a file refused or --audit found objects alive; 2 a usage error",
     "vyrhost show tray.json --support Tray --json"},
    {"check",
     "0 every support valid; 1 one is not, a file refused or --audit found objects alive; 2 a usage "
     "error",
     "vyrhost check examples/models/support-defects.json"},
    {"draw", "0 drawn; 1 a file refused, no support to draw, the picture not written; 2 a usage error",
     "vyrhost draw examples/models/cable-tray-support.json -o tray.svg"},
    {"export",
     "0 exported; 1 a file refused, no support to export, more than 1,000 supports, the file not written; 2 a "
     "usage error or a build without OpenCASCADE",
     "vyrhost export examples/models/cable-tray-support.json -o tray.step"},
    {"help", "0 the help printed; 2 no such command", "vyrhost help run"},
};

std::string Footer(const CommandGuide& guide)
{
    return std::string("Exit status: ") + guide.exits + "\nExample:\n  " + guide.example;
}

// The command named on the command line, for a usage error to point at its help.
std::string CommandNamed(const CLI::App& app, int argc, char** argv)
{
    // Starts at 1 to skip the program's name and stops at --, after which words are arguments even
    // if they spell a command.
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if (word == "--") break;
        // The filter that accepts all is needed: without one, get_subcommands gives the commands
        // already parsed, and after a parse error there may be none.
        for (const CLI::App* command : app.get_subcommands([](const CLI::App*) { return true; }))
            if (command->get_name() == word) return word;
    }
    return std::string();
}

// A parser's error in the host's own words.
std::string Reworded(const CLI::ParseError& error)
{
    const std::string text = OneLine(error.what());
    if (dynamic_cast<const CLI::ConversionError*>(&error)) {
        // "Could not convert: --max-file-size = abc"
        const std::size_t at = text.find(": ");
        // In the example at is 17 and equals is 34, so the option is the 15 characters from 19 and
        // the value starts at 37: the result is --max-file-size: "abc" is not a number.
        const std::size_t equals = text.find(" = ");
        if (at != std::string::npos && equals != std::string::npos && equals > at)
            return text.substr(at + 2, equals - at - 2) + ": \"" + text.substr(equals + 3) + "\" is not a number";
    }
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error)) {
        // "--support: 1 required TEXT missing"
        const std::size_t colon = text.find(':');
        if (colon != std::string::npos) return text.substr(0, colon) + " needs a value";
    }
    if (dynamic_cast<const CLI::RequiredError*>(&error)) return text;  // "scenario is required"
    if (dynamic_cast<const CLI::ExtrasError*>(&error)) return "unexpected arguments: " + text;
    return "the command line cannot be read: " + text;
}

}  // namespace

// Works in stages: declare the commands, parse and check the line, answer help, then run the one
// command given. A UsageRefusal from the second stage returns UsageError; an exception from the
// last one is told on err and returns Failure.
int HostCommandLine::Main(int argc, char** argv, std::ostream& out, std::ostream& err)
{
    CLI::App app{"Runs the VYREnsSharedModeler module in the platform stand-in: builds a product structure from a "
                 "file, calls the module's interfaces on it through the platform's binding, shows what the module "
                 "reads of a support, checks why a support is not valid, draws it and exports it as STEP.",
                 "vyrhost"};
    app.set_version_flag("--version", HostVersion);
    // A line without a command is let through the parser, so that the check after parsing can
    // refuse it with the list of commands.
    app.require_subcommand(0, 1);
    app.fallthrough();   // --module after the command too
    app.allow_extras();  // unknown options are named below, as usage errors
    app.footer("Exit status: 0 success, 1 failure, 2 usage error\nvyrhost help COMMAND: the options, exit status "
               "and an example of a command");
    // One Options serves all the commands, so a field such as draw is filled by --draw of run or
    // by --output of draw; code that needs to know which asks the command whether it was parsed.
    Options options;
    app.add_option("--module", options.module, ModuleHelp);

    CLI::App* run = app.add_subcommand("run", "build a scenario's product structure and run its steps");
    run->add_option("scenario", options.file, "the scenario (JSON; - reads standard input)")->required();
    run->add_option("--save", options.save, "save the resulting product structure as a model file");
    run->add_option("--draw", options.draw, "draw the supports after the steps as an SVG picture");
    run->add_flag("--force", options.force, "replace a --save or --draw file even if it is read-only");
    run->add_flag("--keep-going", options.keepGoing, "run the steps after one that failed");
    run->add_flag("--save-on-failure", options.saveOnFailure,
                  "write --save and --draw even when a step failed: the state the steps reached");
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
    CLI::App* exporting = ModelCommand(app, "export",
                                       "write the supports of a model in 3D as a STEP file, one product each "
                                       "(needs a build with OpenCASCADE)",
                                       "export only the support of that id", options);
    exporting->add_option("-o,--output", options.step, "the STEP file to write")->required();
    exporting->add_flag("--force", options.force, "replace the STEP file even if it is read-only");

    for (CLI::App* command : {run, show, check, draw, exporting}) {
        // Taken as text and not as a number, so that ByteLimit decides what is accepted and words
        // the refusal; the default is for the help page, the limit in force stays in
        // options.limits.
        command->add_option("--max-file-size", options.maxFileSize, "refuse an input file larger than this many bytes")
            ->default_str(std::to_string(options.limits.fileSize));
        command->add_option("--module", options.module, ModuleHelp);  // listed in each command's help too
    }
    // export is missing from this list and so takes neither flag. Giving both flags is an error
    // the parser itself raises, which Reworded passes on with its general wording.
    for (CLI::App* command : {run, show, check, draw}) {
        CLI::Option* shown =
            command->add_flag("--progress", options.progress,
                              "show the progress of long work on standard error, even when it is no terminal");
        command->add_flag("--no-progress", options.noProgress, "show no progress (by default shown on a terminal)")
            ->excludes(shown);
    }

    CLI::App* help = app.add_subcommand("help", "print the help of a command, or of vyrhost");
    std::string helpTopic;
    std::string manPage;
    std::string completion;
    help->add_option("command", helpTopic, "the command");
    // Hidden: the build writes the manual page and the completion with these, from the tables above.
    help->add_option("--write-man-page", manPage)->group("");
    help->add_option("--write-bash-completion", completion)->group("");

    // Has to come after the last add_subcommand, help included, or a command added later would go
    // without its footer.
    for (const CommandGuide& guide : Guides)
        for (CLI::App* command : app.get_subcommands([](CLI::App*) { return true; }))
            if (command->get_name() == guide.name) command->footer(Footer(guide));

    // get_subcommand throws for a name it does not know, so callers pass an empty name or one
    // found among the commands.
    const auto helpOf = [&](const std::string& name) -> std::string {
        return name.empty() ? app.help() : app.get_subcommand(name)->help("vyrhost");
    };
    // The inner handlers sort out what the parser throws. Help and version requests derive from
    // ParseError too and must be caught before it, or they would end as usage errors; the
    // UsageRefusal thrown there reaches the outer handler.
    try {
        try {
            app.parse(argc, argv);
        } catch (const CLI::CallForHelp&) {
            // The help of the command the line names, else of vyrhost.
            out << helpOf(CommandNamed(app, argc, argv));
            return Success;
        } catch (const CLI::CallForVersion&) {
            out << HostVersion << '\n';
            return Success;
        } catch (const CLI::ParseError& error) {
            throw UsageRefusal(Reworded(error));
        }
        // With allow_extras the parser does not fail on words it could not place; true gathers
        // those of the commands as well as of vyrhost itself.
        for (const std::string& extra : app.remaining(true)) {
            if (extra == "--") continue;  // the end of the options, kept by the parser among the extras
            throw UsageRefusal((!extra.empty() && extra[0] == '-' ? "unknown option " : "unexpected argument ") +
                               extra);
        }
        if (app.get_subcommands().empty())
            throw UsageRefusal("a command is required: run, show, check, draw, export or help");
        // options.draw is checked for run and for draw, under the option name each has; for the
        // command that was not parsed the count is 0 and nothing happens.
        RequireName(*run, "--save", options.save);
        RequireName(*run, "--draw", options.draw);
        RequireName(*draw, "--output", options.draw);
        RequireName(*exporting, "--output", options.step);
        // Only the parsed command's option counts; if it was not given, the built-in limit stands.
        for (const CLI::App* command : {run, show, check, draw, exporting})
            if (command->parsed() && command->count("--max-file-size") > 0)
                options.limits.fileSize = ByteLimit(options.maxFileSize);
        std::vector<FileIdentity::Named> outputs;
        // OutputClash recognises a save by the text --save, so this label must not change by
        // itself.
        if (!options.save.empty()) outputs.push_back({"--save", options.save});
        if (!options.draw.empty()) outputs.push_back({run->parsed() ? "--draw" : "--output", options.draw});
        if (!options.step.empty()) outputs.push_back({"--output", options.step});
        if (const std::string clash = OutputClash(run->parsed(), options.file, outputs); !clash.empty())
            throw UsageRefusal(clash);
        // run is left out because it declares no --support, and count throws for an option the
        // command does not have.
        for (CLI::App* command : {show, check, draw, exporting})
            if (command->count("--support") > 0 && options.support.empty())
                throw UsageRefusal("--support needs an id (leave it out for every support)");
        if (options.saveOnFailure && options.save.empty() && options.draw.empty())
            throw UsageRefusal("--save-on-failure needs --save or --draw");
        // An empty name can come from an empty argument, as the file is required by each command
        // but help.
        if (options.file.empty() && !help->parsed()) throw UsageRefusal("the file name is empty");
        if (exporting->parsed() && !StepWriter::Available())
            throw UsageRefusal("export needs OpenCASCADE, which this build of vyrhost was made without "
                               "(configure with -DVYR_WITH_OCCT=ON once Debian's libocct-*-dev are installed)");
    } catch (const UsageRefusal& error) {
        const std::string command = CommandNamed(app, argc, argv);
        err << "vyrhost: " << TextEscape::Of(error.what()) << " (see vyrhost " << (command.empty() ? "" : command + " ")
            << "--help)\n";
        return UsageError;
    }

    if (help->parsed()) {
        if (!manPage.empty() || !completion.empty()) {
            try {
                if (!manPage.empty()) AtomicFile::Write(manPage, HostManual::ManPage(app, HostVersion));
                if (!completion.empty()) AtomicFile::Write(completion, HostManual::BashCompletion(app));
            } catch (const HostError& error) {
                err << "vyrhost: " << TextEscape::Of(error.what()) << '\n';
                return Failure;
            }
            return Success;
        }
        // A command whose group is empty is hidden from the help and counts as unknown here; no
        // topic at all stands for the help of vyrhost.
        const bool known = helpTopic.empty() || helpTopic == "help" ||
                           !app.get_subcommands([&](CLI::App* command) {
                                   return command->get_name() == helpTopic && !command->get_group().empty();
                               })
                                .empty();
        if (!known) {
            err << "vyrhost: \"" << TextEscape::Of(helpTopic)
                << "\" is no command: run, show, check, draw, export or help (see vyrhost --help)\n";
            return UsageError;
        }
        out << helpOf(helpTopic);
        return Success;
    }

    options.label = options.file == "-" ? std::string("standard input") : options.file;
    // front is there: a line without a command was refused above.
    const std::string command = app.get_subcommands().front()->get_name();

    Progress::Configure(options.noProgress ? Progress::Mode::Hidden
                        : options.progress ? Progress::Mode::Shown
                                           : Progress::Mode::Auto,
                        err);
    try {
        if (run->parsed()) return Run(options, out, err);
        if (show->parsed()) return Show(options, out, err);
        if (check->parsed()) return Check(options, out, err);
        if (exporting->parsed()) return Export(options, out, err);
        return Draw(options, out, err);
    } catch (const HostError& error) {
        err << "vyrhost: " << TextEscape::Of(error.what()) << '\n';
        // Run, Show and Check print their document as their last act, so none is out yet when an
        // error arrives here. This one starts afresh from EmptyDocument, with the error filled in,
        // so that a reader of --json still gets a document.
        if (options.json) {
            json document = EmptyDocument(command, options);
            if (command == "run") document["ok"] = false;
            document["error"] = {
                {"message", TextEscape::Of(error.what())},
                {"file", error.Located() ? error.File() : options.label},
                {"line", error.Located() && error.Line() > 0 ? json(error.Line()) : json(nullptr)},
                {"path", error.Located() && !error.Pointer().empty() ? json(error.Pointer()) : json(nullptr)}};
            out << Dumped(document) << '\n';
        }
    } catch (const VYRError& error) {
        err << "vyrhost: " << TextEscape::Of(options.label) << ": the platform raised \""
            << TextEscape::Of(VYRErrorMessage(error)) << "\"\n";
    } catch (const std::exception& error) {
        err << "vyrhost: " << TextEscape::Of(options.label + ": " + error.what()) << '\n';
    }
    return Failure;
}

json HostCommandLine::EmptyDocument(const std::string& command, const Options& options)
{
    // The keys of a report exist from the start with null, false, 0 or an empty list, so a run
    // that ends early has the same shape as a full one. For "check" the format reads
    // vyrhost-check-report.
    json document = {{"format", "vyrhost-" + command + "-report"}, {"version", ReportVersion}};
    if (command == "run") {
        document.update({{"scenario", options.label},
                         {"module", nullptr},
                         {"steps", json::array()},
                         {"failures", json::array()},
                         {"notRun", 0},
                         {"ok", false},
                         {"saved", nullptr},
                         {"drawn", nullptr},
                         {"supports", json::array()}});
    } else {
        document.update({{"model", options.label}, {"supports", json::array()}});
        // Stays false until Check has judged the supports, so an early error does not read as
        // valid.
        if (command == "check") document["valid"] = false;
    }
    document["audit"] = nullptr;
    document["error"] = nullptr;
    return document;
}

JsonDocument HostCommandLine::ReadInput(const Options& options)
{
    if (options.file != "-") return JsonDocument::Read(options.file, options.limits);
    // Standard input is read whole, within the same limit as a file.
    std::string text;
    char buffer[65536];
    // The last block is usually short: read then fails, but gcount tells how much came. For 70000
    // bytes the calls bring 65536, then 4464, then 0, which ends the loop.
    while (std::cin.read(buffer, sizeof buffer) || std::cin.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(std::cin.gcount()));
        // Tested after each block, so an endless input is stopped at most one block past the
        // limit; a text of exactly the limit passes.
        if (text.size() > options.limits.fileSize)
            throw HostError(options.label + ": cannot be read: it is larger than the limit of " +
                            std::to_string(options.limits.fileSize) + " bytes (--max-file-size raises it)");
    }
    return JsonDocument::Parse(options.label, std::move(text), options.limits);
}

namespace {

// "step 4", "steps 2 and 4", "steps 2, 4 and 6".
std::string StepNames(const json& failures)
{
    std::string list;
    // For steps 2, 4 and 6 the separators are nothing, a comma and, before the last, " and "; with
    // two entries the second is the last, which gives "2 and 4".
    for (std::size_t i = 0; i < failures.size(); ++i)
        list += (i == 0                     ? ""
                 : i + 1 == failures.size() ? " and "
                                            : ", ") +
                std::to_string(failures[i]["step"].get<int>());
    return (failures.size() == 1 ? "step " : "steps ") + list;
}

std::string StepList(const json& failures) { return StepNames(failures) + " failed"; }

}  // namespace

namespace {

// An output that cannot be written names the input as well: "M: the drawing cannot be saved: ...".
void Named(const std::string& label, const char* what, const std::function<void()>& write)
{
    try {
        write();
    } catch (const HostError& error) {
        throw HostError(TextEscape::Of(label + ": " + what + " cannot be saved: " + error.what()));
    }
}

}  // namespace

void HostCommandLine::CheckOutputs(const Options& options)
{
    // An empty path means the output was not asked for. Check writes nothing; it finds early what
    // would otherwise fail after the whole run, and --force lifts its refusal of a read-only
    // target.
    if (!options.save.empty())
        Named(options.label, "the model", [&] { AtomicFile::Check(options.save, options.force); });
    if (!options.draw.empty())
        Named(options.label, "the drawing", [&] { AtomicFile::Check(options.draw, options.force); });
    if (!options.step.empty())
        Named(options.label, "the export", [&] { AtomicFile::Check(options.step, options.force); });
}

int HostCommandLine::Run(const Options& options, std::ostream& out, std::ostream& err)
{
    CheckOutputs(options);  // before anything is read, so that a bad --draw writes no model
    // Everything is checked before anything is built; the parsed values are let go once described
    // (the text stays, for the lines of the steps).
    JsonDocument document = ReadInput(options);
    const Scenario scenario = ScenarioReader::Read(document);
    document.ReleaseValues();
    const std::string module = HostSession::ModulePath(options.module);

    AuditCheck audit;
    json output = EmptyDocument("run", options);
    output["module"] = module;
    bool succeeded = true;
    {
        // The block ends the session before the audit. registry is declared after host and so
        // destroyed before it, even when an exception leaves the block.
        HostSession host(module);
        ObjectRegistry registry;
        // Steps are numbered from 1 but indexed from 0 in the file: step 4 is looked up as
        // /steps/3. The callback holds document by reference, which therefore has to outlive
        // runner.
        StepRunner runner(options.label, registry, out, options.json,
                          [&document](int step) { return document.LineOf("/steps/" + std::to_string(step - 1)); });
        // From here a HostError or VYRError is told on err and marked in succeeded instead of
        // being thrown on, so that the steps' results, the cleanup, the audit and the JSON
        // document still follow. Other exceptions go to Main.
        try {
            ModelBuilder(options.label, registry).Build(scenario.model);
            if (!options.json)
                out << "scenario " << TextEscape::Of(options.label) << ": "
                    << Count(scenario.model.references.size(), "reference") << ", "
                    << Count(scenario.model.instances.size(), "instance") << ", "
                    << Count(scenario.model.occurrences.size(), "occurrence") << ", "
                    << Count(scenario.steps.size(), "step") << '\n';
            const bool allAsExpected = runner.Run(scenario.steps, options.keepGoing);
            for (const json& failure : runner.Failures()) StepRunner::PrintFailure(failure, err);
            succeeded = allAsExpected;
            if (!options.json) {
                if (allAsExpected)
                    out << "all " << scenario.steps.size() << " steps answered as expected\n";
                else
                    out << StepNames(runner.Failures()) << " of " << scenario.steps.size() << " failed\n";
            }
            if (runner.NotRun() > 0) {
                // With 6 steps and 2 not run, first is 6 - 2 + 1 = 5: "steps 5 to 6 not run".
                const std::size_t first = scenario.steps.size() - runner.NotRun() + 1;
                err << "vyrhost: "
                    << (runner.NotRun() == 1 ? "step " + std::to_string(first) + " not run"
                                             : "steps " + std::to_string(first) + " to " +
                                                   std::to_string(scenario.steps.size()) + " not run")
                    << ": " << StepList(runner.Failures()) << " (--keep-going runs "
                    << (runner.NotRun() == 1 ? "it" : "them") << ")\n";
            }
            // Each support's verdict as the steps left it.
            for (const ReferenceDescription& reference : scenario.model.references) {
                // The handle asks the object for the support interface and stays null for a
                // reference that is no support. Find's result is used at once, so Build must have
                // registered each reference of the model.
                VYRIEnsSupportDefinition_var definition(registry.Find(reference.id)->object);
                if (!definition) continue;
                const SupportCheck::Verdict verdict = SupportCheck::Judge(registry, reference.id, definition);
                if (!options.json)
                    out << "support " << SupportCheck::Summary(verdict) << '\n';
                else
                    output["supports"].push_back(SupportCheck::Json(verdict));
            }
            // --save-on-failure lets a failed run write too; without it the message below names
            // just the outputs that were asked for.
            const bool write = allAsExpected || options.saveOnFailure;
            if (!write && (!options.save.empty() || !options.draw.empty())) {
                err << "vyrhost: nothing "
                    << (options.save.empty()   ? "drawn"
                        : options.draw.empty() ? "saved"
                                               : "saved or drawn")
                    << ": " << StepList(runner.Failures()) << " (--save-on-failure writes the state reached)\n";
            }
            if (write && !options.save.empty()) {
                // An exception from Save skips both the report entry and the drawing, so saved
                // stays null unless the call returned.
                ModelFile::Save(options.label, options.save, scenario.model, registry);
                output["saved"] = options.save;
                if (!options.json) out << "model saved to " << TextEscape::Of(options.save) << '\n';
            }
            if (write && !options.draw.empty()) {
                SupportDrawing drawing(options.label);
                Progress::Phase progress("drawing " + options.draw, scenario.model.references.size(), "references");
                for (const ReferenceDescription& reference : scenario.model.references) {
                    VYRIEnsSupportDefinition_var definition(registry.Find(reference.id)->object);
                    if (definition) drawing.Add(registry, reference.id, definition);
                    progress.Advance();
                }
                Named(options.label, "the drawing", [&] { drawing.Write(options.draw); });
                output["drawn"] = options.draw;
                if (!options.json) out << "supports drawn to " << TextEscape::Of(options.draw) << '\n';
            }
        } catch (const HostError& error) {
            err << "vyrhost: " << TextEscape::Of(error.what()) << '\n';
            succeeded = false;
        } catch (const VYRError& error) {
            err << "vyrhost: " << TextEscape::Of(options.label) << ": the platform raised \""
                << TextEscape::Of(VYRErrorMessage(error)) << "\"\n";
            succeeded = false;
        }
        // Taken after the handlers, so the steps that ran are reported even if a later part raised
        // an error.
        output["steps"] = runner.Results();
        output["failures"] = runner.Failures();
        output["notRun"] = runner.NotRun();
        // The registry is cleared while the session is still open, so that it holds no objects
        // beyond it.
        registry.Clear();
        host.Close();
    }
    output["ok"] = succeeded;
    // Without --audit nothing is compared and the report's audit stays null. With it, a leftover
    // object turns a successful run into a failure.
    if (options.audit && !audit.Report(options.json, output, out)) {
        err << "vyrhost: " << TextEscape::Of(options.label) << ": objects were left alive after the session ended\n";
        succeeded = false;
        output["ok"] = false;
    }
    // Printed last and in one piece, since ok and audit are settled just above.
    if (options.json) out << Dumped(output) << '\n';
    return succeeded ? Success : Failure;
}

// Reads the model, builds it in a session and calls visit for each support, or for the one named
// by --support. Returns false only when the audit finds objects left; other failures leave as
// exceptions, which Main answers.
bool HostCommandLine::ForEachSupport(const Options& options, const Visit& visit, json& output, std::ostream& out,
                                     std::ostream& err)
{
    // The parsed file is let go once described, before anything is built.
    const ModelDescription model = ModelFile::Read(ReadInput(options));
    // A wrong id is refused here, before the module's path is looked up and a session opened.
    if (!options.support.empty()) {
        bool known = false;
        for (const ReferenceDescription& reference : model.references) known = known || reference.id == options.support;
        if (!known) throw HostError(options.label + ": \"" + options.support + "\" is no reference of this model");
    }
    const std::string module = HostSession::ModulePath(options.module);

    AuditCheck audit;
    {
        HostSession host(module);
        ObjectRegistry registry;
        // One support needs only its own reference and those its ports point into.
        ModelBuilder builder(options.label, registry);
        if (options.support.empty())
            builder.Build(model);
        else
            builder.BuildFor(model, options.support);
        Progress::Phase progress("visiting the supports of " + options.label, model.references.size(), "references");
        for (const ReferenceDescription& reference : model.references) {
            // Ahead of the skips, so that references passed over count towards the total too.
            progress.Advance();
            // Has to come before Find: with --support, BuildFor may not have built this reference.
            if (!options.support.empty() && reference.id != options.support) continue;
            VYRIEnsSupportDefinition_var definition(registry.Find(reference.id)->object);
            // With --support the visitor is called even if that reference is no support, and then
            // gets a null handle; a visitor must be ready for it.
            if (!definition && options.support.empty()) continue;  // not a support
            visit(registry, reference.id, definition);
        }
        // If visit throws, these two calls are passed over and the destructors run instead,
        // registry before host.
        registry.Clear();
        host.Close();
    }
    if (options.audit && !audit.Report(options.json, output, out)) {
        err << "vyrhost: " << TextEscape::Of(options.label) << ": objects were left alive after the session ended\n";
        return false;
    }
    return true;
}

int HostCommandLine::Show(const Options& options, std::ostream& out, std::ostream& err)
{
    json output = EmptyDocument("show", options);
    std::size_t shown = 0;  // the reports are kept only for the JSON document
    TextTable table;        // the text is printed straight from each report's values
    const bool clean = ForEachSupport(
        options,
        [&](const ObjectRegistry& registry, const std::string& id, const VYRIEnsSupportDefinition_var& definition) {
            const SupportReport::Values report = SupportReport::Read(registry, id, definition);
            ++shown;
            if (!options.json) SupportReport::Print(report, out, table);
            if (options.json) output["supports"].push_back(SupportReport::Json(report));
        },
        output, out, err);
    // Reached without --support, as a named reference is visited even if it is no support.
    if (!options.json && shown == 0) out << "the model holds no support\n";
    if (options.json) out << Dumped(output) << '\n';
    return clean ? Success : Failure;
}

int HostCommandLine::Check(const Options& options, std::ostream& out, std::ostream& err)
{
    json output = EmptyDocument("check", options);
    std::size_t invalid = 0, checked = 0;  // the verdicts are kept only for the JSON document
    const bool clean = ForEachSupport(
        options,
        [&](const ObjectRegistry& registry, const std::string& id, const VYRIEnsSupportDefinition_var& definition) {
            const SupportCheck::Verdict verdict = SupportCheck::Judge(registry, id, definition);
            ++checked;
            if (!verdict.valid) ++invalid;
            if (!options.json) SupportCheck::Print(verdict, out);
            if (options.json) output["supports"].push_back(SupportCheck::Json(verdict));
        },
        output, out, err);
    // A model without supports has no invalid one, so valid is true and the status is Success
    // unless the audit fails.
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

int HostCommandLine::Draw(const Options& options, std::ostream& out, std::ostream& err)
{
    CheckOutputs(options);
    SupportDrawing drawing(options.label);
    // ForEachSupport asks for a document; draw has no --json, so this one is dropped and the audit
    // goes to out as text.
    json output;
    const bool clean = ForEachSupport(
        options, [&](const auto& registry, const auto& id, const auto& bound) { drawing.Add(registry, id, bound); },
        output, out, err);
    // Thrown before the write, so a model without supports does not replace an existing picture
    // with an empty one.
    if (drawing.Count() == 0) throw HostError(options.label + ": the model holds no support to draw");
    // The session is closed by now, so drawing has to hold all it needs from the calls of Add;
    // Run, by contrast, writes within the session.
    Named(options.label, "the drawing", [&] { drawing.Write(options.draw); });
    out << Count(drawing.Count(), "support") << " drawn to " << TextEscape::Of(options.draw) << '\n';
    return clean ? Success : Failure;
}

int HostCommandLine::Export(const Options& options, std::ostream& out, std::ostream& err)
{
    CheckOutputs(options);
    // Works as Draw does, but Add takes just the registry and the id, so the handle passed by
    // ForEachSupport goes unused.
    StepExport exported(options.label);
    json output;
    const bool clean = ForEachSupport(
        options, [&](const auto& registry, const auto& id, const auto&) { exported.Add(registry, id); }, output, out,
        err);
    if (exported.Count() == 0) throw HostError(options.label + ": the model holds no support to export");
    Named(options.label, "the export", [&] { exported.Write(options.step); });
    out << Count(exported.Count(), "support") << " exported to " << TextEscape::Of(options.step) << '\n';
    return clean ? Success : Failure;
}
