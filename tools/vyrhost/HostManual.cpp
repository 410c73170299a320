/*
 * Turns a CLI11 command tree into two strings, a roff page and a bash completion script. Both
 * builders walk the tree through the same filters, so a command or option whose group is empty is
 * missing from both. Text taken from the tree is escaped on its way into the page, while the
 * script takes names as they stand. Nothing is kept between calls.
 */
#include "HostManual.h"

#include <CLI/CLI.hpp>

namespace {

// Text as roff shows it: backslashes and hyphens escaped, no line starting with a control character.
std::string Roff(const std::string& text)
{
    std::string escaped;
    bool lineStart = true;
    for (char c : text) {
        // The "\&" prints nothing but takes the first column, so ".nf" at the start of a line
        // becomes "\&.nf" and is shown as text instead of being run as a request.
        if (lineStart && (c == '.' || c == '\'')) escaped += "\\&";
        if (c == '\\')
            escaped += "\\e";
        else if (c == '-')
            escaped += "\\-";
        else
            escaped += c;
        // Tests the source character, not what was appended, so the guard is set again after each
        // newline inside a description or footer.
        lineStart = c == '\n';
    }
    return escaped;
}

bool Shown(const CLI::Option* option) { return !option->get_group().empty(); }

std::vector<const CLI::App*> Commands(const CLI::App& app)
{
    // Given a filter, CLI11 searches all defined subcommands; without one it would return only
    // those parsed from the command line.
    return app.get_subcommands([](const CLI::App* command) { return !command->get_group().empty(); });
}

std::string Synopsis(const CLI::App& command)
{
    std::string line = command.get_name();
    for (const CLI::Option* option : command.get_options(Shown)) {
        if (option->get_positional()) continue;
        const std::string name = option->get_name(false, true);
        // Help is left out of each command's synopsis because ManPage writes one shared line for
        // it.
        if (name == "--help" || name == "-h,--help") continue;
        // An option without a long name must have a short one here, since positionals were skipped
        // above, so index 0 exists.
        std::string word =
            option->get_lnames().empty() ? "-" + option->get_snames()[0] : "--" + option->get_lnames()[0];
        if (!option->get_type_name().empty()) word += " " + option->get_type_name();
        line += option->get_required() ? " " + word : " [" + word + "]";
    }
    // Positionals take a second pass so that they follow the options, as in "name [--out TEXT]
    // FILE".
    for (const CLI::Option* option : command.get_options(Shown))
        if (option->get_positional())
            line += option->get_required() ? " " + option->get_name() : " [" + option->get_name() + "]";
    return line;
}

std::string Words(const std::vector<std::string>& words)
{
    std::string text;
    for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
    return text;
}

std::vector<std::string> OptionWords(const CLI::App& command)
{
    std::vector<std::string> words;
    for (const CLI::Option* option : command.get_options(Shown)) {
        for (const std::string& name : option->get_lnames()) words.push_back("--" + name);
        for (const std::string& name : option->get_snames()) words.push_back("-" + name);
    }
    return words;
}

}  // namespace

std::string HostManual::ManPage(const CLI::App& app, const std::string& version)
{
    const std::string name = app.get_name();
    std::string page = ".TH " + Roff(name) + " 1 \"\" \"" + Roff(version) + "\" \"User Commands\"\n";
    page += ".SH NAME\n" + Roff(name) + " \\- runs the VYREnsSharedModeler module in the platform stand-in\n";
    page += ".SH SYNOPSIS\n";
    for (const CLI::App* command : Commands(app))
        page += ".B " + Roff(name) + "\n" + Roff(Synopsis(*command)) + "\n.br\n";
    page += ".B " + Roff(name) + "\n\\-\\-help | \\-\\-version\n";
    page += ".SH DESCRIPTION\n" + Roff(app.get_description()) + "\n";
    page += ".SH GLOBAL OPTIONS\n";
    for (const CLI::Option* option : app.get_options(Shown)) {
        // .TP takes the next line as the tag and what follows as its indented text, so the newline
        // before the description keeps the two apart.
        page += ".TP\n.B " + Roff(option->get_name(false, true)) +
                (!option->get_type_name().empty() ? " " + Roff(option->get_type_name()) : "") + "\n" +
                Roff(option->get_description()) + "\n";
    }
    page += ".SH COMMANDS\n";
    for (const CLI::App* command : Commands(app)) {
        page += ".SS " + Roff(command->get_name()) + "\n" + Roff(command->get_description()) + "\n";
        for (const CLI::Option* option : command->get_options(Shown)) {
            page += ".TP\n.B " + Roff(option->get_name(false, true)) +
                    (!option->get_type_name().empty() && !option->get_positional() ? " " + Roff(option->get_type_name())
                                                                                   : "") +
                    "\n" + Roff(option->get_description()) + "\n";
        }
        const std::string footer = command->get_footer();
        // .nf stops roff from joining lines, so the footer keeps its own line breaks until .fi.
        if (!footer.empty()) page += ".PP\n.nf\n" + Roff(footer) + "\n.fi\n";
    }
    // The hyphens are escaped by hand because this text bypasses Roff, which would turn these
    // backslashes into visible ones.
    page += ".SH EXIT STATUS\n0 on success, 1 on a failure (a file that is not valid, a step that answers other than "
            "expected, a model that cannot be saved, an object left alive under \\-\\-audit, and for check a support "
            "that is not valid), 2 for a usage error.\n";
    page += ".SH SEE ALSO\n" + Roff(name) + " help COMMAND\n";
    return page;
}

std::string HostManual::BashCompletion(const CLI::App& app)
{
    const std::string name = app.get_name();
    std::vector<std::string> commands;
    for (const CLI::App* command : Commands(app)) commands.push_back(command->get_name());
    std::string script = "# bash completion for " + name + ", made from its own option tables\n";
    script += "_" + name + "()\n{\n";
    script += "    local current=\"${COMP_WORDS[COMP_CWORD]}\" command=\"\" word\n";
    // The slice leaves out the program name and the word under the cursor: with COMP_CWORD at 3 it
    // covers words 1 and 2. The first word that names a command wins.
    script += "    for word in \"${COMP_WORDS[@]:1:COMP_CWORD-1}\"; do\n";
    script += "        case \"$word\" in\n            " + [&] {
        std::string alternatives;
        for (const std::string& command : commands) alternatives += (alternatives.empty() ? "" : "|") + command;
        return alternatives;
    }() + ") command=\"$word\"; break ;;\n        esac\n    done\n";
    script += "    local options\n    case \"$command\" in\n";
    for (const CLI::App* command : Commands(app)) {
        std::vector<std::string> words = OptionWords(*command);
        for (const std::string& global : OptionWords(app)) words.push_back(global);
        if (command->get_name() == "help") words.insert(words.end(), commands.begin(), commands.end());
        script += "        " + command->get_name() + ") options=\"" + Words(words) + "\" ;;\n";
    }
    std::vector<std::string> top = commands;
    for (const std::string& global : OptionWords(app)) top.push_back(global);
    script += "        *) options=\"" + Words(top) + "\" ;;\n    esac\n";
    // Option words are offered for a dash, before any command is typed, and after help; otherwise
    // file names are. The "--" given to compgen keeps a current word such as "-v" from being read
    // as its own option.
    script += "    if [[ \"$current\" == -* || -z \"$command\" || \"$command\" == help ]]; then\n";
    script += "        COMPREPLY=($(compgen -W \"$options\" -- \"$current\"))\n";
    script += "    else\n        COMPREPLY=($(compgen -f -- \"$current\"))\n    fi\n}\n";
    script += "complete -o filenames -o bashdefault -F _" + name + " " + name + "\n";
    return script;
}
