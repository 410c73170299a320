// The host's manual page (roff) and its bash completion, made from the command line's own tables:
// every subcommand the parser knows, with its description, positional arguments, options and the
// footer its help shows (exit status, an example). A subcommand or an option added to the parser
// appears in both without a line here. Options of no group are hidden and left out.
#pragma once

#include <string>

namespace CLI {
class App;
}

class HostManual {
public:
    static std::string ManPage(const CLI::App& app, const std::string& version);
    static std::string BashCompletion(const CLI::App& app);
};
