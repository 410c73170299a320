// The host's command line: `vyrhost run SCENARIO [--save MODEL] [--json] [--audit]` and
// `vyrhost show MODEL [--json] [--support ID] [--audit]`, with --module PATH, --help and --version.
// Exit status 0 on success, 1 on any failure; errors go to standard error.
#pragma once

#include <ostream>
#include <string>

#include "JsonDocument.h"

class HostCommandLine {
public:
    static int Main(int argc, char** argv, std::ostream& out, std::ostream& err);

private:
    struct Options {
        std::string module;
        std::string file;
        std::string save;
        std::string support;
        bool json = false;
        bool audit = false;
        JsonLimits limits;
    };

    static int Run(const Options& options, std::ostream& out, std::ostream& err);
    static int Show(const Options& options, std::ostream& out, std::ostream& err);
};
