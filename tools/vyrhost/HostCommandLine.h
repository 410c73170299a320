// The host's command line:
//   vyrhost run SCENARIO [--save MODEL] [--draw SVG] [--force] [--save-on-failure] [--keep-going] [--json]
//               [--audit]
//   vyrhost show MODEL [--support ID] [--json] [--audit]
//   vyrhost check MODEL [--support ID] [--json] [--audit]
//   vyrhost draw MODEL [--support ID] -o SVG [--force] [--audit]
//   vyrhost export MODEL [--support ID] -o STEP [--force] [--audit]
//   vyrhost help [COMMAND]
// with --module PATH, --help and --version; "-" reads the file from standard input, "--" ends the
// options. Exit status 0 on success, 1 on a failure (and, for check, on a support that is not
// valid), 2 on a usage error (an output that is one of the command's inputs, or another output,
// included); errors go to standard error, one line each, starting with
// "vyrhost: ", a usage error pointing at the help of its command. Under --json, standard output
// holds one whole document whatever happens: {"format", "version", ..., "error"}.
#pragma once

#include <functional>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "JsonDocument.h"
#include "ObjectRegistry.h"
#include "VYRIEnsSupportDefinition.h"

namespace CLI {
class App;
}

class HostCommandLine {
public:
    static constexpr int Success = 0;
    static constexpr int Failure = 1;
    static constexpr int UsageError = 2;

    static int Main(int argc, char** argv, std::ostream& out, std::ostream& err);

private:
    struct Options {
        std::string module;
        std::string file;
        std::string save;
        std::string draw;
        std::string step;
        std::string support;
        bool json = false;
        bool audit = false;
        bool force = false;  // a read-only output is replaced
        std::string maxFileSize;
        bool keepGoing = false;
        bool saveOnFailure = false;
        bool progress = false;
        bool noProgress = false;
        JsonLimits limits;
        std::string label;  // the file as messages name it
    };

    // The JSON document of a command with every key present and nothing found yet.
    static nlohmann::json EmptyDocument(const std::string& command, const Options& options);
    static JsonDocument ReadInput(const Options& options);
    // The outputs checked before anything is read or written, each as its writing would check it:
    // raises HostError naming the input and the output.
    static void CheckOutputs(const Options& options);

    // A command on a model file: the file, --support and --audit.
    static CLI::App* ModelCommand(CLI::App& app, const char* name, const char* description, const char* supportHelp,
                                  Options& options);
    static int Run(const Options& options, std::ostream& out, std::ostream& err);
    static int Show(const Options& options, std::ostream& out, std::ostream& err);
    static int Check(const Options& options, std::ostream& out, std::ostream& err);
    static int Draw(const Options& options, std::ostream& out, std::ostream& err);
    static int Export(const Options& options, std::ostream& out, std::ostream& err);

    // Reads the model, builds it in a session and calls visit for each support it holds (or the
    // one --support names), then closes the session; false when --audit finds objects left alive.
    // Each support with its definition, bound once for everything the command asks of it (null
    // for a reference named by --support that is no support).
    using Visit = std::function<void(const ObjectRegistry& registry, const std::string& id,
                                     const VYRIEnsSupportDefinition_var& definition)>;
    static bool ForEachSupport(const Options& options, const Visit& visit, nlohmann::json& output, std::ostream& out,
                               std::ostream& err);
};
