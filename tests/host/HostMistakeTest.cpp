// The mistakes a new user makes, each run as a user runs it: the message names the line of the
// step, says why, gives the hint for the common cause, and the exit status tells a mistake in a
// file (1) from a mistake on the command line (2).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "HostProcessTest.h"

namespace fs = std::filesystem;

namespace {

// Spliced into the scenario's JSON as it stands, so it begins with a newline and ends without a
// comma. Three points at x = 0, 1 and 2 each have a plane across x, one pair per section. "Flat"
// has the same normal as "Output", so the two planes never meet, which the last row of the
// mistakes table relies on.
const char* const Tray = R"(
  "references": [
    {"id": "Tray", "features": [
      {"id": "Point1", "kind": "point", "at": [0, 0, 0]},
      {"id": "Plane1", "kind": "plane", "origin": [0, 0, 0], "normal": [1, 0, 0]},
      {"id": "Base", "kind": "plane", "origin": [0, 0, 0], "normal": [0, 0, 1]},
      {"id": "Point2", "kind": "point", "at": [1, 0, 0]},
      {"id": "Plane2", "kind": "plane", "origin": [1, 0, 0], "normal": [1, 0, 0]},
      {"id": "Point3", "kind": "point", "at": [2, 0, 0]},
      {"id": "Plane3", "kind": "plane", "origin": [2, 0, 0], "normal": [1, 0, 0]},
      {"id": "Output", "kind": "plane", "origin": [0, 0.5, 0], "normal": [0, 1, 0]},
      {"id": "Flat", "kind": "plane", "origin": [0, 0, 1], "normal": [0, 1, 0]},
      {"id": "Axes", "kind": "axis-system", "origin": [0.5, 0, 0.2]}]}
  ])";

// Each step is a single line of JSON that starts with "do"; LineOfStep finds steps by that
// beginning, and a newline inside a step would shift the lines of those after it.
const std::string MakeSupport = R"({"do": "MakeSupport", "on": "Tray"})";
// Names its section "S1" so that a later RemoveSection can refer to it.
const std::string Add1 = R"({"do": "AddAdvancedSection", "on": "Tray", "entryPoint": "Point1", )"
                         R"("entryPlane": "Plane1", "outputPlane": "Output", "basePlane": "Base", "as": "S1"})";
const std::string Add2 = R"({"do": "AddAdvancedSection", "on": "Tray", "entryPoint": "Point2", )"
                         R"("entryPlane": "Plane2", "outputPlane": "Output", "as": "S2"})";
const std::string Add3 = R"({"do": "AddAdvancedSection", "on": "Tray", "entryPoint": "Point3", )"
                         R"("entryPlane": "Plane3", "outputPlane": "Output"})";

// Both arguments are pasted in as raw JSON, not quoted, so a caller can pass "null" or a number
// the module refuses, such as "5".
std::string Profiled(const std::string& depth, const std::string& shape)
{
    return R"({"do": "AddProfiledSection", "on": "Tray", "axisSystem": "Axes", "depth": )" + depth +
           R"(, "height": 0.05, "width": 0.3, "shape": )" + shape + R"(, "arrangement": 0})";
}

// A scenario over the tray, one step per line.
std::string Scenario(const std::vector<std::string>& steps)
{
    std::string text =
        "{\n  \"format\": \"vyrhost-scenario\",\n  \"version\": 1," + std::string(Tray) + ",\n  \"steps\": [\n";
    // JSON allows no comma after the last element, so the last step gets a bare newline. The four
    // spaces of indent are part of what LineOfStep looks for.
    for (std::size_t i = 0; i < steps.size(); ++i) text += "    " + steps[i] + (i + 1 < steps.size() ? ",\n" : "\n");
    return text + "  ]\n}\n";
}

// The line on which step k (from 1) of the scenario's text stands.
int LineOfStep(const std::string& text, int step)
{
    // Counts lines in the text itself instead of computing 17 + k, so the expected numbers follow
    // when the tray gains or loses a feature.
    int line = 1;
    int seen = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        // The 11 characters are four spaces and the opening of a step up to the space after the
        // colon. Feature lines start with "id" and do not match. The increment comes last, so the
        // short-circuit counts a step just where the text matches at the start of a line.
        if (text.compare(at, 11, "    {\"do\": ") == 0 && (at == 0 || text[at - 1] == '\n') && ++seen == step)
            return line;
        // Counted after the comparison, so a newline still belongs to the line it ends.
        if (text[at] == '\n') ++line;
    }
    // Fewer steps than asked for. Lines count from 1, so 0 cannot pass for a real one.
    return 0;
}

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class HostMistakeTest : public HostProcessTest {};

// Runs each row twice on the same file, once for the text on standard error and once with --json,
// and expects both to name the same line and step.
TEST_F(HostMistakeTest, EachMistakeIsToldWithItsLineItsReasonAndItsHint)
{
    // The reason is compared directly after the step number, so it carries its own separator: "."
    // before a field of the step, or " (" before the action and reference of a step that was run
    // and answered a failure.
    struct Mistake {
        const char* name;
        std::vector<std::string> steps;
        int step;                      // the step the message names
        std::string reason;            // after "line N: step K"
        std::vector<std::string> why;  // hints and check's reasons, each found in the message
    };
    // The removal row shows how step numbers matter: steps 2 and 3 add sections 1 and 2, step 4
    // removes the first, and one is left. Step 5 would therefore be numbered 2 again, but the port
    // of the old section 2 still holds that name, so the message must point at step 5, not at the
    // removal.
    const std::vector<Mistake> mistakes = {
        {"a plane given as an entry point",
         {MakeSupport, R"({"do": "AddAdvancedSection", "on": "Tray", "entryPoint": "Plane1", "entryPlane": "Plane1", )"
                       R"("outputPlane": "Output"})"},
         2,
         ".entryPoint: \"Plane1\" is a plane, but a point is asked for",
         {"a step that tests the module's refusal states the failure it expects (\"expect\")"}},
        {"a shape the module does not take",
         {MakeSupport, Profiled("0.1", "5")},
         2,
         ".shape: 5 is not taken by the module (0 or 1)",
         {"states the failure it expects"}},
        {"a null depth", {MakeSupport, Profiled("null", "1")}, 2, ".depth: is null, a length without value", {}},
        {"a field in the wrong case",
         {MakeSupport, R"({"do": "AddAdvancedSection", "on": "Tray", "entrypoint": "Point1", "entryPlane": "Plane1", )"
                       R"("outputPlane": "Output"})"},
         2,
         ".entrypoint: unknown field (did you mean \"entryPoint\"?)",
         {}},
        {"a misspelt action",
         {R"({"do": "Makesupport", "on": "Tray"})"},
         1,
         ".do: \"Makesupport\" is no step (did you mean \"MakeSupport\"?",
         {}},
        {"an addition before MakeSupport",
         {Add1},
         1,
         " (AddAdvancedSection on Tray): answered E_NOINTERFACE, expected a success",
         {"  hint: \"Tray\" is not a support: make it one with MakeSupport first\n"}},
        {"a reference typed twice",
         {MakeSupport, MakeSupport},
         2,
         " (MakeSupport on Tray): answered E_FAIL, expected a success",
         {"  hint: \"Tray\" is typed already (discipline SharedSupportPart): a reference is typed once\n"}},
        {"an addition after removing section 1 of 2",
         {MakeSupport, Add1, Add2, R"({"do": "RemoveSection", "on": "Tray", "section": "S1"})", Add3},
         5,
         " (AddAdvancedSection on Tray): answered E_FAIL, expected a success",
         {"hint: the module numbers a new advanced section 2, after the 1 it counts, but the port "
          "\"QEFSUPPORT-RefPoint2\" is still there: removing a section that is not the last leaves a gap",
          "after the step, check finds:\n", "  - the publication \"QEFSUPPORT-RefPoint2\""}},
        {"an entry plane parallel to the output plane",
         {MakeSupport, R"({"do": "AddAdvancedSection", "on": "Tray", "entryPoint": "Point1", "entryPlane": "Flat", )"
                       R"("outputPlane": "Output"})"},
         2,
         " (AddAdvancedSection on Tray): answered E_FAIL, expected a success",
         {"hint: the entry plane \"Flat\" is parallel to the output plane \"Output\": they must meet in a line"}},
    };
    for (const Mistake& mistake : mistakes) {
        SCOPED_TRACE(mistake.name);
        const std::string text = Scenario(mistake.steps);
        const fs::path file = Write("scenario.json", text);
        const Outcome outcome = Host({"run", file.string()});
        EXPECT_EQ(outcome.exit, 1);
        const std::string where = "vyrhost: " + file.string() + ": line " +
                                  std::to_string(LineOfStep(text, mistake.step)) + ": step " +
                                  std::to_string(mistake.step);
        // A backward search from position 0 can match only at 0, so this asks that the message
        // begins with the text. The hints below may stand anywhere after it.
        EXPECT_EQ(outcome.err.rfind(where + mistake.reason, 0), 0u) << outcome.err;
        for (const std::string& why : mistake.why) EXPECT_NE(outcome.err.find(why), std::string::npos) << outcome.err;

        // The same mistake in JSON: one whole document, the failure or the refusal with its line.
        const Outcome asJson = Host({"run", file.string(), "--json"});
        EXPECT_EQ(asJson.exit, 1);
        const nlohmann::json report = nlohmann::json::parse(asJson.out);
        // A step that failed while running is listed under "failures" and leaves "error" null; a
        // scenario refused outright fills "error". The report is const, so "error" must be present
        // even when null: a const lookup does not insert a missing key.
        const nlohmann::json& told = report["error"].is_null() ? report["failures"][0] : report["error"];
        EXPECT_EQ(told["line"], LineOfStep(text, mistake.step)) << asJson.out;
        // Drops the 9 characters of "vyrhost: ", since the message in the JSON starts with the
        // file.
        EXPECT_EQ(told["message"].get<std::string>().rfind(where.substr(9), 0), 0u) << asJson.out;
    }
}

TEST_F(HostMistakeTest, EachMistakeOnTheCommandLineIsAUsageErrorInTheHostsOwnWords)
{
    // A valid scenario, so the command line is the one thing wrong in the rows that use it.
    const fs::path scenario = Write("scenario.json", Scenario({MakeSupport}));
    const fs::path model = fs::path(VYR_EXAMPLES_DIR) / "models" / "cable-tray-support.json";
    struct Mistake {
        std::vector<std::string> arguments;
        std::string message;  // the whole line after "vyrhost: "
    };
    // The closing pointer names the help of the command being used, or the general help when the
    // word is no command. An option without its value and one with an empty value are told apart:
    // "needs a value" against "needs an id".
    const std::vector<Mistake> mistakes = {
        {{"run", scenario.string(), "--bogus"}, "unknown option --bogus (see vyrhost run --help)"},
        {{"run", scenario.string(), "--max-file-size", "abc"},
         "--max-file-size: \"abc\" is not a number (see vyrhost run --help)"},
        {{"show", model.string(), "--support"}, "--support needs a value (see vyrhost show --help)"},
        {{"check", model.string(), "--support", ""},
         "--support needs an id (leave it out for every support) (see vyrhost check --help)"},
        {{"draw", model.string(), "--support", "", "-o", "x.svg"},
         "--support needs an id (leave it out for every support) (see vyrhost draw --help)"},
        {{"run"}, "scenario is required (see vyrhost run --help)"},
        {{"run", scenario.string(), "--save-on-failure"},
         "--save-on-failure needs --save or --draw (see vyrhost run --help)"},
        {{"help", "paint"}, "\"paint\" is no command: run, show, check, draw, export or help (see vyrhost --help)"},
        {{"paint"}, "unexpected argument paint (see vyrhost --help)"},
    };
    for (const Mistake& mistake : mistakes) {
        SCOPED_TRACE(testing::PrintToString(mistake.arguments));
        const Outcome outcome = Host(mistake.arguments);
        EXPECT_EQ(outcome.exit, 2);
        // Compared whole, so an extra line on standard error, such as a usage text, fails the
        // test.
        EXPECT_EQ(outcome.err, "vyrhost: " + mistake.message + "\n");
        EXPECT_EQ(outcome.out, "");
    }
}

// A failed step stops the run and says what was not done; --keep-going runs the rest, and
// --save-on-failure writes the state the steps reached, which check then judges.
TEST_F(HostMistakeTest, TheStateAfterAFailureCanBeSeen)
{
    // Step 5 fails because removing S1 left a gap in the numbering. Step 6 is there to be skipped
    // in the first run and carried out in the second.
    const fs::path scenario = Write(
        "scenario.json", Scenario({MakeSupport, Add1, Add2, R"({"do": "RemoveSection", "on": "Tray", "section": "S1"})",
                                   Add3, R"({"do": "show", "on": "Tray"})"}));
    const std::string model = (dir_ / "model.json").string();
    const std::string picture = (dir_ / "picture.svg").string();

    const Outcome stopped = Host({"run", scenario.string(), "--save", model, "--draw", picture});
    EXPECT_EQ(stopped.exit, 1);
    EXPECT_NE(stopped.err.find("vyrhost: step 6 not run: step 5 failed (--keep-going runs it)\n"), std::string::npos)
        << stopped.err;
    EXPECT_NE(stopped.err.find("vyrhost: nothing saved or drawn: step 5 failed (--save-on-failure writes the state "
                               "reached)\n"),
              std::string::npos)
        << stopped.err;
    // Must be checked before the second run, which writes to the same two paths.
    EXPECT_FALSE(fs::exists(model));
    EXPECT_FALSE(fs::exists(picture));
    EXPECT_NE(stopped.out.find("step 5 of 6 failed\n"), std::string::npos) << stopped.out;
    EXPECT_NE(stopped.out.find("support Tray: not valid"), std::string::npos) << stopped.out;

    // Going on after the failure does not excuse it: the exit status stays 1 although the last
    // step ran and the files were written.
    const Outcome kept = Host(
        {"run", scenario.string(), "--keep-going", "--save", model, "--draw", picture, "--save-on-failure", "--json"});
    EXPECT_EQ(kept.exit, 1);
    const nlohmann::json report = nlohmann::json::parse(kept.out);
    EXPECT_EQ(report["steps"].size(), 6u);
    EXPECT_EQ(report["notRun"], 0);
    // The array counts from 0, so index 5 is step 6, the one the first run left out.
    EXPECT_EQ(report["steps"][5]["do"], "show");
    EXPECT_EQ(report["saved"], model);
    EXPECT_EQ(report["drawn"], picture);
    EXPECT_EQ(report["supports"][0]["valid"], false);
    EXPECT_TRUE(fs::exists(picture));

    // A separate process reads the saved model back, which also shows that the file was written
    // and can be parsed.
    const Outcome checked = Host({"check", model});
    EXPECT_EQ(checked.exit, 1);  // the saved state is the one that failed
    EXPECT_NE(checked.out.find("Tray: not valid"), std::string::npos) << checked.out;
}

TEST_F(HostMistakeTest, ScriptingConventions)
{
    const fs::path model = fs::path(VYR_EXAMPLES_DIR) / "models" / "cable-tray-support.json";
    // "-" reads standard input, named so in messages.
    input_ = model;
    const Outcome shown = Host({"show", "-", "--json"});
    EXPECT_EQ(shown.exit, 0) << shown.err;
    const nlohmann::json report = nlohmann::json::parse(shown.out);
    EXPECT_EQ(report["model"], "standard input");
    EXPECT_EQ(report["supports"][0]["object"], "Tray");
    input_ = Write("broken.json", "{\n  \"format\": 1\n}\n");
    const Outcome refused = Host({"check", "-"});
    EXPECT_EQ(refused.exit, 1);
    EXPECT_EQ(refused.err.rfind("vyrhost: standard input: line 2: format: ", 0), 0u) << refused.err;
    // Later runs in this test name their files and should not be given the broken one as input.
    input_.clear();

    // "--" ends the options: a file whose name starts with a hyphen.
    const fs::path odd = dir_ / "--odd.json";
    fs::copy_file(model, odd);
    const fs::path previous = fs::current_path();
    // The name has to be relative to begin with a hyphen; a full path would begin with the folder.
    // The child inherits the working directory, which belongs to the whole test process, so it is
    // put back before anything is checked.
    fs::current_path(dir_);
    const Outcome ended = Host({"check", "--", "--odd.json"});
    fs::current_path(previous);
    EXPECT_EQ(ended.exit, 0) << ended.err;
    EXPECT_NE(ended.out.find("Tray: valid"), std::string::npos) << ended.out;

    // A refused file under --json still prints one whole document, with where and why.
    const fs::path broken = Write("refused.json", "{\n  \"format\": \"vyrhost-model\",\n  \"version\": 1,\n"
                                                  "  \"references\": [{\"id\": \"R\", \"colour\": 1}]\n}\n");
    for (const char* command : {"show", "check", "run"}) {
        SCOPED_TRACE(command);
        const Outcome outcome = Host({command, broken.string(), "--json"});
        EXPECT_EQ(outcome.exit, 1);
        const nlohmann::json document = nlohmann::json::parse(outcome.out);
        EXPECT_EQ(document["format"], std::string("vyrhost-") + command + "-report");
        EXPECT_EQ(document["version"], 1);
        if (std::string(command) != "run") {
            EXPECT_EQ(document["error"]["line"], 4);
            EXPECT_EQ(document["error"]["path"], "/references/0/colour");
            EXPECT_EQ(document["error"]["file"], broken.string());
            EXPECT_NE(document["error"]["message"].get<std::string>().find("unknown field"), std::string::npos);
        }
    }
}

// The help of each command, its manual page and completion come from the same tables: every
// command is there, with its options, its exit status and an example.
TEST_F(HostMistakeTest, HelpManualPageAndCompletionFollowTheOptionTables)
{
    const fs::path man = dir_ / "vyrhost.1";
    const fs::path completion = dir_ / "vyrhost.bash";
    // An assertion that ends the test, since everything below reads the two files written here.
    ASSERT_EQ(Host({"help", "--write-man-page", man.string(), "--write-bash-completion", completion.string()}).exit, 0);
    const std::string page = ReadAll(man);
    const std::string script = ReadAll(completion);
    for (const char* command : {"run", "show", "check", "draw"}) {
        SCOPED_TRACE(command);
        const Outcome help = Host({"help", command});
        EXPECT_EQ(help.exit, 0);
        // Both ways of asking for help must print the same text.
        EXPECT_EQ(help.out, Host({command, "--help"}).out);
        EXPECT_NE(help.out.find(std::string("Usage: vyrhost ") + command), std::string::npos) << help.out;
        EXPECT_NE(help.out.find("Exit status: 0 "), std::string::npos) << help.out;
        EXPECT_NE(help.out.find(std::string("Example:\n  vyrhost ") + command), std::string::npos) << help.out;
        EXPECT_NE(help.out.find("--module"), std::string::npos) << help.out;
        EXPECT_NE(page.find(std::string(".SS ") + command + "\n"), std::string::npos);
        // The beginning of the command's branch in the script's case statement, indent included.
        EXPECT_NE(script.find(std::string("        ") + command + ") options=\""), std::string::npos) << script;
        // Every option the help lists is in the page and in the completion.
        for (std::size_t at = help.out.find("\n  --"); at != std::string::npos; at = help.out.find("\n  --", at + 1)) {
            // The match starts at the newline, so the option begins 3 characters on, after two
            // spaces, and runs to the next space or newline: "\n  --module " gives "--module".
            const std::string option = help.out.substr(at + 3, help.out.find_first_of(" \n", at + 3) - at - 3);
            std::string roff;
            // Roff writes a literal minus as "\-", so "--module" is looked up in the page as
            // "\-\-module". The completion script holds the plain spelling.
            for (char c : option) roff += c == '-' ? std::string("\\-") : std::string(1, c);
            EXPECT_NE(page.find(".B " + roff), std::string::npos) << option;
            EXPECT_NE(script.find(" " + option), std::string::npos) << option;
        }
    }
    EXPECT_NE(script.find("complete -o filenames -o bashdefault -F _vyrhost vyrhost"), std::string::npos);
    EXPECT_EQ(page.find("write-man-page"), std::string::npos);  // hidden options stay hidden
}

}  // namespace
