// The host as a user runs it: the examples end to end, a model saved by one process and shown by
// another, and refusals of malformed files with their line and reason.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "HostProcessTest.h"
#include "SvgDocument.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Starts the host as a child process and judges it by its exit status, its two output streams and
// the files it leaves. Most tests take the same path: choose a committed file with Example or
// Write one into dir_, pass the arguments to Host, then search the text or parse the JSON. Output
// from runs with --json is also collected, so such a test can meet its own expectations and still
// fail in TearDown, when the schema is applied. The free functions between the tests build input
// texts, pick fields out of reports and compare documents. A last test covers the comparison
// itself and starts no process.
class HostTest : public HostProcessTest {
protected:
    // The name may include a subfolder, as in "models/support-defects.json". The result is a
    // string because Host takes its arguments as strings.
    static std::string Example(const char* name) { return (fs::path(VYR_EXAMPLES_DIR) / name).string(); }
};

// The status each step answered, in order.
std::vector<std::string> Statuses(const json& run)
{
    std::vector<std::string> statuses;
    // Each status is converted from JSON to a string on insertion; a value of another type throws,
    // which GoogleTest reports as a failure of the calling test.
    for (const json& step : run["steps"]) statuses.push_back(step["status"]);
    return statuses;
}

// Gives the report of the first "show" step and ignores later ones. The result refers into run, so
// the caller must keep run alive and unchanged while using it.
const json& ShowReport(const json& run)
{
    for (const json& step : run["steps"])
        if (step["do"] == "show") return step["report"];
    // Static, so that the returned reference stays valid after the call. It holds null, and
    // reading a named field from a constant null value throws, so a run without a "show" step
    // fails the test that asked for it.
    static const json none;
    return none;
}

TEST_F(HostTest, EveryExampleRunsAsExpectedAndLeavesNothingAlive)
{
    int examples = 0;
    for (const auto& entry : fs::directory_iterator(VYR_EXAMPLES_DIR)) {
        // The iterator does not descend, and this test on the extension also passes over the
        // "models" folder itself, whose files are models and not scenarios.
        if (entry.path().extension() != ".json") continue;
        ++examples;
        SCOPED_TRACE(entry.path().string());
        const Outcome run = Host({"run", entry.path().string(), "--audit"});
        EXPECT_EQ(run.exit, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_NE(run.out.find("steps answered as expected"), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("audit: nothing left alive"), std::string::npos) << run.out;
    }
    // An empty or misplaced folder would leave the loop with nothing to check and the test would
    // pass. The count is a lower bound, so adding examples needs no change here.
    EXPECT_GE(examples, 2);
}

TEST_F(HostTest, CableTraySupportHasTwoAdvancedSectionsAndOneProfiled)
{
    const Outcome outcome = Host({"run", Example("cable-tray-support.json"), "--json", "--audit"});
    // Stops here on failure, because parsing output that is not JSON would throw and hide the
    // host's own message.
    ASSERT_EQ(outcome.exit, 0) << outcome.err;
    const json run = json::parse(outcome.out);
    // Steps 2 and 7 answer E_FAIL although the process exits with 0: a failing answer does not
    // fail the run when the scenario expects it.
    EXPECT_EQ(Statuses(run),
              (std::vector<std::string>{"S_OK", "E_FAIL", "S_OK", "S_OK", "S_OK", "S_OK", "E_FAIL", "S_OK", "S_OK"}));
    EXPECT_EQ(run["audit"]["leftAlive"], 0);

    const json& report = ShowReport(run);
    const json& definition = report["definition"];
    // This counts the advanced sections alone: the definition lists 2, while the profiled section
    // is counted separately below, as 1.
    EXPECT_EQ(definition["numberOfSections"], 2);
    EXPECT_EQ(definition["sections"][0]["type"], "Retainer");
    EXPECT_EQ(definition["sections"][0]["basePlane"], "BasePlane1");
    EXPECT_EQ(definition["sections"][1]["type"], "Standard");
    EXPECT_EQ(definition["sections"][1]["entryLine"], "Tray/Line.1");  // the reference axis the module built
    EXPECT_EQ(definition["outputPlane"], "OutputPlane");
    EXPECT_EQ(definition["isAValidSupport"], "S_OK");

    const json& sections = report["sections"];
    EXPECT_EQ(sections["advanced"]["count"], 2);
    EXPECT_EQ(sections["profiled"]["count"], 1);
    const json& profiled = sections["profiled"]["sections"][0];
    EXPECT_EQ(profiled["port"], "ROUTINGSECTION.1");
    EXPECT_EQ(profiled["shape"], 1);
    EXPECT_EQ(profiled["arrangement"], 0);
    // The numbers have passed through decimal text, so they are compared as doubles with
    // GoogleTest's tolerance of a few units in the last place.
    EXPECT_DOUBLE_EQ(profiled["height"].get<double>(), 0.05);
    EXPECT_DOUBLE_EQ(profiled["width"].get<double>(), 0.3);
    EXPECT_DOUBLE_EQ(profiled["depth"].get<double>(), 0.1);
}

TEST_F(HostTest, SavedModelShowsTheSameSupportInAnotherProcess)
{
    for (const char* example : {"cable-tray-support.json", "support-definition.json"}) {
        SCOPED_TRACE(example);
        // Both rounds use this same name, so the second save replaces the first model.
        const std::string model = (dir_ / "it's a model.json").string();  // no shell quoting to break
        const Outcome saved = Host({"run", Example(example), "--save", model, "--json"});
        ASSERT_EQ(saved.exit, 0) << saved.err;
        const json run = json::parse(saved.out);
        const json& before = ShowReport(run);

        // The reference named in the first process's report selects the support here, which is why
        // exactly one is expected in the list below.
        const Outcome shown = Host({"show", model, "--json", "--support", before["reference"], "--audit"});
        ASSERT_EQ(shown.exit, 0) << shown.err;
        const json after = json::parse(shown.out);
        ASSERT_EQ(after["supports"].size(), 1u);
        // JSON equality is deep: nested fields and the order of array entries must all survive the
        // saving and loading.
        EXPECT_EQ(after["supports"][0]["ports"], before["ports"]);
        EXPECT_EQ(after["supports"][0]["definition"], before["definition"]);
        EXPECT_EQ(after["supports"][0]["sections"], before["sections"]);
        EXPECT_EQ(after["audit"]["leftAlive"], 0);
    }
}

// Paths come from the command line: the lines that name them show control characters and bytes
// that are not UTF-8 escaped, as every message does, and the files are still read and written
// under their own names.
TEST_F(HostTest, PathsInTheOutputAreEscaped)
{
    // The raw bytes go into the file name itself. The hexadecimal escape ends at "[", which is not
    // a hexadecimal digit; in the next name "\xff" ends at the dot for the same reason.
    const std::string scenario = (dir_ / "tray\x1b[2J.json").string();
    fs::copy_file(Example("cable-tray-support.json"), scenario);
    const std::string model = (dir_ / "model\nsaved\xff.json").string();
    const std::string drawing = (dir_ / "drawing\a.svg").string();

    const Outcome run = Host({"run", scenario, "--save", model, "--draw", drawing});
    ASSERT_EQ(run.exit, 0) << run.err;
    EXPECT_TRUE(fs::exists(model));
    EXPECT_TRUE(fs::exists(drawing));
    // The loop variable must be unsigned: with a signed char, bytes from 0x80 up would be negative
    // and fail the range test. Other high bytes are accepted because UTF-8 text uses them, whereas
    // 0xff cannot occur in UTF-8.
    for (unsigned char c : run.out) EXPECT_TRUE(c == '\n' || (c >= 0x20 && c != 0x7f && c != 0xff)) << run.out;
    EXPECT_NE(run.out.find("tray\\u001b[2J.json: "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("model\\nsaved\\xff.json\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("drawing\\u0007.svg\n"), std::string::npos) << run.out;

    const Outcome drawn = Host({"draw", model, "-o", drawing});
    ASSERT_EQ(drawn.exit, 0) << drawn.err;
    EXPECT_NE(drawn.out.find("drawing\\u0007.svg\n"), std::string::npos) << drawn.out;

    // A report in JSON writes a name that is not UTF-8 with U+FFFD in place of the stray byte.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"run", scenario, "--save", model, "--json"},
          std::vector<std::string>{"show", model, "--json"}, std::vector<std::string>{"check", model, "--json"}}) {
        const Outcome report = Host(arguments);
        ASSERT_EQ(report.exit, 0) << arguments[0] << ": " << report.err;
        // Parsing is a check too, since the parser rejects strings that are not valid UTF-8.
        const json parsed = json::parse(report.out);
        // Dumping the whole document finds the name in whichever field carries it. The dump writes
        // the line break as a backslash and "n" again, but leaves U+FFFD as its three UTF-8 bytes,
        // EF BF BD.
        EXPECT_NE(parsed.dump().find("model\\nsaved\xef\xbf\xbd.json"), std::string::npos) << report.out;
    }
}

TEST_F(HostTest, ShowPrintsAnAlignedTable)
{
    const std::string model = (dir_ / "model.json").string();
    ASSERT_EQ(Host({"run", Example("support-definition.json"), "--save", model}).exit, 0);
    const Outcome shown = Host({"show", model});
    ASSERT_EQ(shown.exit, 0) << shown.err;
    // The spaces are part of the expectation, so a change of column width or indentation fails
    // this test even when the values are right.
    EXPECT_NE(shown.out.find("    1        Standard  S_OK    Point1       Plane1       Line1       -\n"),
              std::string::npos)
        << shown.out;
    EXPECT_NE(shown.out.find("    IsAValidSupport  S_OK\n"), std::string::npos) << shown.out;
}

// A file the host must refuse: what the command is, the file's text, and what the message says.
struct Refusal {
    // Labels the case in the trace of a failure; it plays no part in the check.
    const char* name;
    const char* command;
    std::string text;
    // Each part must occur somewhere in standard error. Their order is not checked, which lets a
    // case fix the line and the reason without spelling out the full message.
    std::vector<std::string> message;
};

const char* const GoodStructure = R"(
  "references": [
    {"id": "R", "features": [{"id": "P", "kind": "point", "at": [0, 0, 0]}],
     "ports": [{"name": "Pub", "target": "P"}]}
  ])";

std::string Scenario(const std::string& steps, const std::string& structure = GoodStructure)
{
    return "{\n  \"format\": \"vyrhost-scenario\",\n  \"version\": 1," + structure + ",\n  \"steps\": " + steps +
           "\n}\n";
}

std::string Model(const std::string& version, const std::string& structure = GoodStructure)
{
    return "{\n  \"format\": \"vyrhost-model\",\n  \"version\": " + version + "," + structure + "\n}\n";
}

TEST_F(HostTest, MalformedFilesAreRefusedWithTheirLineAndReasonAndNothingIsBuilt)
{
    const std::vector<Refusal> refusals = {
        {"not JSON",
         "run",
         "{\n  \"format\": \"vyrhost-scenario\",\n  \"version\": 1,,\n}\n",
         {"line 3: ", "syntax error"}},
        {"a key twice", "run", "{\n  \"format\": \"a\",\n  \"format\": \"b\"\n}\n", {"line 3: ", "appears twice"}},
        {"another model version", "show", Model("2"), {"line 3: version: ", "format version 2 is not supported"}},
        {"a scenario given as a model", "show", Scenario("[]"), {"line 2: format: ", "expected \"vyrhost-model\""}},
        {"a port to no feature",
         "show",
         Model("1", R"(
  "references": [
    {"id": "R", "ports": [{"name": "Pub", "target": "Nowhere"}]}
  ])"),
         {"line 5: references[0].ports[0].target: ", "\"Nowhere\" is no feature of this file"}},
        {"an instance of no reference",
         "show",
         Model("1", std::string(GoodStructure) + ",\n  \"instances\": [{\"id\": \"I\", \"reference\": \"Q\"}]"),
         {"line 8: instances[0].reference: ", "\"Q\" is no reference of this file"}},
        {"an unknown field",
         "run",
         Scenario("[]", R"(
  "references": [{"id": "R", "colour": "red"}])"),
         {"line 4: references[0].colour: unknown field"}},
        {"an unknown step",
         "run",
         Scenario("[\n    {\"do\": \"Paint\", \"on\": \"R\"}\n  ]"),
         {"line 9: step 1.do: ", "\"Paint\" is no step"}},
        {"a removal of a section no step made",
         "run",
         Scenario("[\n    {\"do\": \"RemoveSection\", \"on\": \"R\", \"section\": \"S\"}\n  ]"),
         {"line 9: step 1.section: ", "\"S\" is no section made by an earlier step"}},
        {"a step on an unknown object",
         "run",
         Scenario("[\n    {\"do\": \"show\", \"on\": \"Q\"}\n  ]"),
         {"line 9: step 1.on: ", "\"Q\" is no reference, instance or occurrence"}},
        {"an unknown status",
         "run",
         Scenario("[\n    {\"do\": \"show\", \"on\": \"R\", \"expect\": \"OK\"}\n  ]"),
         {"line 9: step 1.expect: ", "\"OK\" is no status"}},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.name);
        // The same file is overwritten for each case; the trace above tells the cases apart.
        const fs::path file = Write("refused.json", refusal.text);
        const Outcome outcome = Host({refusal.command, file.string(), "--audit"});
        EXPECT_EQ(outcome.exit, 1);
        EXPECT_EQ(outcome.out, "");  // nothing was built, so nothing ran and nothing is audited
        // Searching backwards from position 0 can match only at the start, so this requires the
        // message to open with the program and the file.
        EXPECT_EQ(outcome.err.rfind("vyrhost: " + file.string() + ": ", 0), 0u) << outcome.err;
        for (const std::string& part : refusal.message)
            EXPECT_NE(outcome.err.find(part), std::string::npos) << outcome.err;
    }
}

TEST_F(HostTest, MissingFileIsRefused)
{
    const std::string missing = (dir_ / "absent.json").string();
    for (const char* command : {"run", "show"}) {
        const Outcome outcome = Host({command, missing});
        EXPECT_EQ(outcome.exit, 1);
        // The whole text is compared, including the system's wording for a missing file, so an
        // additional line of output would fail here.
        EXPECT_EQ(outcome.err, "vyrhost: " + missing + ": cannot be read: No such file or directory\n");
    }
}

TEST_F(HostTest, StepAnsweringOtherThanExpectedFailsTheRunAndStops)
{
    // The same reference is made a support twice. The second attempt is refused, which contradicts
    // its "expect" and should keep step 3 from running.
    const fs::path file = Write("scenario.json", Scenario(R"([
    {"do": "MakeSupport", "on": "R", "expect": "S_OK"},
    {"do": "MakeSupport", "on": "R", "expect": "S_OK"},
    {"do": "show", "on": "R"}
  ])"));
    const Outcome outcome = Host({"run", file.string(), "--audit"});
    EXPECT_EQ(outcome.exit, 1);
    EXPECT_EQ(outcome.err,
              "vyrhost: " + file.string() +
                  ": line 10: step 2 (MakeSupport on R): answered E_FAIL, expected S_OK\n"
                  "  hint: \"R\" is typed already (discipline SharedSupportPart): a reference is typed once\n"
                  "vyrhost: step 3 not run: step 2 failed (--keep-going runs it)\n");
    EXPECT_NE(outcome.out.find("step 2  MakeSupport on R: E_FAIL (expected S_OK)"), std::string::npos) << outcome.out;
    // Standard output lists the steps that ran, so step 3 must be absent from it; the notice about
    // it belongs to standard error.
    EXPECT_EQ(outcome.out.find("step 3"), std::string::npos) << outcome.out;
    // Stopping early must still release what step 1 built, and the audit must still be printed.
    EXPECT_NE(outcome.out.find("audit: nothing left alive"), std::string::npos) << outcome.out;
}

TEST_F(HostTest, StepWithoutExpectationFailsTheRunOnAFailure)
{
    // No step turned "R" into a support, and this one has no "expect". A failing answer then
    // counts as a failure of the run, reported as "expected a success".
    const fs::path file = Write("scenario.json", Scenario(R"([
    {"do": "AddAdvancedSection", "on": "R", "entryPoint": "P", "entryPlane": null, "outputPlane": null}
  ])"));
    const Outcome outcome = Host({"run", file.string()});
    EXPECT_EQ(outcome.exit, 1);
    EXPECT_NE(outcome.err.find("step 1 (AddAdvancedSection on R): answered E_NOINTERFACE, expected a success"),
              std::string::npos)
        << outcome.err;
}

TEST_F(HostTest, CommandLine)
{
    // Status 2 marks a command line that cannot be understood, and status 1 a well-formed command
    // that could not be carried out, such as one naming a module that cannot be loaded.
    struct Case {
        std::vector<std::string> arguments;
        int exit;
        std::string out;  // found in standard output
        std::string err;  // found in standard error
    };
    const std::vector<Case> cases = {
        {{"--help"}, 0, "run", ""},
        {{"--version"}, 0, "vyrhost 1.0", ""},
        {{"run", "--help"}, 0, "--save", ""},
        {{}, 2, "", "vyrhost: a command is required"},
        {{"--bogus"}, 2, "", "vyrhost: unknown option --bogus"},
        {{"run", Example("cable-tray-support.json"), "--bogus"}, 2, "", "vyrhost: unknown option --bogus"},
        {{"paint"}, 2, "", "vyrhost: unexpected argument paint"},
        {{"run"}, 2, "", "vyrhost: scenario is required"},
        {{"run", Example("cable-tray-support.json"), "--save", ""}, 2, "", "vyrhost: --save needs a file name"},
        {{"run", Example("cable-tray-support.json"), "--draw", ""}, 2, "", "vyrhost: --draw needs a file name"},
        {{"draw", Example("models/cable-tray-support.json")}, 2, "", "vyrhost: --output is required"},
        {{"check"}, 2, "", "vyrhost: model is required"},
        {{"run", Example("cable-tray-support.json"), "--module", "/nowhere/libVYREnsSharedModeler.so"},
         1,
         "",
         "/nowhere/libVYREnsSharedModeler.so: the module cannot be loaded"},
    };
    for (const Case& each : cases) {
        // The argument list serves as the name of the case when an expectation fails.
        SCOPED_TRACE(testing::PrintToString(each.arguments));
        const Outcome outcome = Host(each.arguments);
        EXPECT_EQ(outcome.exit, each.exit);
        EXPECT_NE(outcome.out.find(each.out), std::string::npos) << outcome.out;
        EXPECT_NE(outcome.err.find(each.err), std::string::npos) << outcome.err;
        if (each.exit == 2) {  // a usage error: one line, nothing run
            EXPECT_EQ(outcome.err.rfind("vyrhost: ", 0), 0u) << outcome.err;
            // The first line break must also be the last character, which limits the message to
            // one line. With no output at all both sides would equal npos, so the prefix check
            // above is what requires a message.
            EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << outcome.err;
            EXPECT_EQ(outcome.out, "");
        }
    }
}

// Every element a picture must show: the ports of each support that point to an element, as
// `show --json` lists them.
std::vector<std::string> PublishedPorts(const json& shown)
{
    // The names of all supports go into one list, in report order. A name used by two supports
    // appears twice and is simply checked twice.
    std::vector<std::string> ports;
    for (const json& support : shown["supports"])
        for (const json& port : support["ports"])
            if (!port["target"].is_null()) ports.push_back(port["name"]);
    return ports;
}

// The picture is well-formed SVG and draws each port with a label naming it.
void ExpectDrawn(const std::string& svgText, const std::vector<std::string>& ports)
{
    // The assertions need a function returning void, and a failed one leaves this function only:
    // the calling test carries on with its next statement.
    std::string error;
    const std::optional<SvgDocument> svg = SvgDocument::Parse(svgText, error);
    ASSERT_TRUE(svg) << error;
    // Must come before the element at index 0 is read, which is expected to be the root.
    ASSERT_FALSE(svg->elements().empty());
    EXPECT_EQ(svg->elements()[0].name, "svg");
    EXPECT_EQ(svg->elements()[0].attributes.at("xmlns"), "http://www.w3.org/2000/svg");
    EXPECT_FALSE(svg->Find("g", "class", "legend").empty());
    EXPECT_FALSE(svg->Find("g", "class", "axes").empty());
    for (const std::string& port : ports) {
        SCOPED_TRACE(port);
        // Looks up the group by the exact port name. If several groups carry it, the labels of the
        // first one are examined.
        const auto drawn = svg->Find("g", "data-port", port);
        ASSERT_FALSE(drawn.empty());
        bool labelled = false;
        // A label may continue after the name, so a matching beginning is enough. The search stays
        // below the port's own group, so a label elsewhere in the picture does not count.
        for (const std::string& text : svg->TextsBelow(*drawn[0])) labelled = labelled || text.rfind(port, 0) == 0;
        EXPECT_TRUE(labelled);
    }
}

TEST_F(HostTest, EveryExampleAndModelIsCheckedAndDrawn)
{
    // Filled by the first loop with models saved from the examples, then extended with two
    // committed ones; the second loop checks and draws them all.
    std::vector<std::pair<std::string, int>> models;  // a model and the exit status check gives it
    for (const auto& entry : fs::directory_iterator(VYR_EXAMPLES_DIR)) {
        if (entry.path().extension() != ".json") continue;
        SCOPED_TRACE(entry.path().string());
        // Named after the example, because these models must all still exist when the second loop
        // reads them: "cable-tray-support.json" gives "cable-tray-support.model.json".
        const std::string model = (dir_ / (entry.path().stem().string() + ".model.json")).string();
        const std::string picture = (dir_ / (entry.path().stem().string() + ".run.svg")).string();
        const Outcome run = Host({"run", entry.path().string(), "--save", model, "--draw", picture});
        ASSERT_EQ(run.exit, 0) << run.err;
        // The saved model tells which ports the picture drawn during the run must contain, so the
        // two outputs of one run are checked against each other.
        const Outcome shown = Host({"show", model, "--json"});
        ExpectDrawn(ReadAll(picture), PublishedPorts(json::parse(shown.out)));
        models.push_back({model, 0});
    }
    models.push_back({Example("models/cable-tray-support.json"), 0});
    // This model is invalid on purpose: check must exit with 1, yet draw below must still succeed
    // on it.
    models.push_back({Example("models/support-defects.json"), 1});

    for (const auto& [model, exit] : models) {
        SCOPED_TRACE(model);
        const Outcome checked = Host({"check", model, "--audit"});
        EXPECT_EQ(checked.exit, exit) << checked.out << checked.err;
        EXPECT_NE(checked.out.find(exit == 0 ? ": all valid\n" : " not valid\n"), std::string::npos) << checked.out;
        EXPECT_NE(checked.out.find("audit: nothing left alive"), std::string::npos) << checked.out;

        // Overwritten for each model and read back within the same round, so no picture from an
        // earlier round is compared.
        const std::string picture = (dir_ / "picture.svg").string();
        const Outcome drawn = Host({"draw", model, "-o", picture, "--audit"});
        ASSERT_EQ(drawn.exit, 0) << drawn.err;
        const Outcome shown = Host({"show", model, "--json"});
        ExpectDrawn(ReadAll(picture), PublishedPorts(json::parse(shown.out)));
    }
}

TEST_F(HostTest, CheckGivesOneReasonPerPlantedDefectNamingItsPorts)
{
    struct Expected {
        std::string kind;
        std::vector<std::string> ports;
        // Kept apart from the verdict of check, because the two can disagree: "PortToWrongKind"
        // answers S_OK here and is still reported as not valid.
        std::string isAValidSupport;
    };
    // Keyed by the name of the support. Each one carries a single defect, so an additional reason
    // in the output fails the test as surely as a lacking one.
    const std::map<std::string, Expected> planted = {
        {"MissingEntryPlane", {"incomplete-section", {"QEFSUPPORT-RefPlane1.1"}, "E_FAIL"}},
        {"NeitherLineNorBasePlane",
         {"incomplete-section", {"QEFSUPPORT-RefLine1", "QEFSUPPORT-RefBasePlane.1"}, "E_FAIL"}},
        {"PublicationOfNoSection", {"no-section", {"QEFSUPPORT-RefBasePlane.3"}, "S_OK"}},
        {"PortToNothing", {"points-to-nothing", {"QEFSUPPORT-RefPlane1.1"}, "E_FAIL"}},
        {"PortToWrongKind", {"wrong-kind", {"QEFSUPPORT-RefLine1"}, "S_OK"}},
        {"UnreadableSectionNumber", {"unreadable-number", {"ROUTINGSECTION.12"}, "S_OK"}},
        {"NoOutputPlane", {"no-output-plane", {"QEFSUPPORT-RefPlane2"}, "E_FAIL"}},
    };
    const Outcome outcome = Host({"check", Example("models/support-defects.json"), "--json"});
    EXPECT_EQ(outcome.exit, 1) << outcome.err;
    const json verdicts = json::parse(outcome.out);
    EXPECT_EQ(verdicts["valid"], false);
    ASSERT_EQ(verdicts["supports"].size(), planted.size());  // the plain reference "Rack" is no support
    for (const json& verdict : verdicts["supports"]) {
        SCOPED_TRACE(verdict.dump());
        // Looking up a support that is not in the table throws, which fails the test instead of
        // passing over an unexpected verdict.
        const Expected& expected = planted.at(verdict["support"]);
        EXPECT_EQ(verdict["valid"], false);
        EXPECT_EQ(verdict["isAValidSupport"], expected.isAValidSupport);
        ASSERT_EQ(verdict["reasons"].size(), 1u);
        const json& reason = verdict["reasons"][0];
        EXPECT_EQ(reason["kind"], expected.kind);
        EXPECT_EQ(reason["ports"].get<std::vector<std::string>>(), expected.ports);
        // The quotes around the name matter: without them "QEFSUPPORT-RefPlane1" would also be
        // found inside "QEFSUPPORT-RefPlane1.1".
        for (const std::string& port : expected.ports)
            EXPECT_NE(reason["message"].get<std::string>().find("\"" + port + "\""), std::string::npos);
    }

    // Selecting one support narrows the summary as well: it counts 1 support checked, not the
    // whole table.
    const Outcome one = Host({"check", Example("models/support-defects.json"), "--support", "NoOutputPlane"});
    EXPECT_EQ(one.exit, 1);
    EXPECT_EQ(one.out, "NoOutputPlane: not valid (IsAValidSupport E_FAIL, 1 section)\n"
                       "  - the support has no output plane: no port \"QEFSUPPORT-RefPlane2\"\n"
                       "1 support checked: 1 not valid\n");
}

TEST_F(HostTest, CheckChangesNothing)
{
    // Works on a copy, so that a command that did write to its model would not alter the committed
    // example.
    const std::string model = (dir_ / "model.json").string();
    fs::copy_file(Example("models/support-defects.json"), model);
    const std::string before = ReadAll(model);
    const Outcome first = Host({"show", model, "--json"});
    EXPECT_EQ(Host({"check", model}).exit, 1);
    EXPECT_EQ(Host({"draw", model, "-o", (dir_ / "picture.svg").string()}).exit, 0);
    // A comparison of the bytes also notices a rewrite that keeps the content but changes the
    // layout.
    EXPECT_EQ(ReadAll(model), before);
    EXPECT_EQ(Host({"show", model, "--json"}).out, first.out);
}

// The JSON pointers at which two documents differ, field by field.
void Differences(const json& expected, const json& actual, const std::string& at, std::vector<std::string>& found)
{
    // The JSON library keeps integers and floating-point numbers as distinct types, so 1 turning
    // into 1.0 is reported here although the two compare as equal.
    if (expected.type() != actual.type()) {
        found.push_back(at + ": " + expected.dump() + " became " + actual.dump());
        return;
    }
    if (expected.is_object()) {
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            // The key has to be tested first, because indexing a constant object with an absent
            // key is not allowed.
            if (!actual.contains(it.key()))
                found.push_back(at + "/" + it.key() + ": missing");
            else
                Differences(it.value(), actual[it.key()], at + "/" + it.key(), found);
        }
        // The loop above walks the expected keys, so fields present only in the actual document
        // need this second pass.
        for (auto it = actual.begin(); it != actual.end(); ++it)
            if (!expected.contains(it.key())) found.push_back(at + "/" + it.key() + ": not expected");
    } else if (expected.is_array()) {
        // A change of length is reported once, and the entries both arrays have are still compared
        // by position. With 3 entries against 2, indexes 0 and 1 are visited; if the first entry
        // was dropped, the shifted ones are reported too.
        if (expected.size() != actual.size())
            found.push_back(at + ": " + std::to_string(expected.size()) + " entries became " +
                            std::to_string(actual.size()));
        for (std::size_t i = 0; i < std::min(expected.size(), actual.size()); ++i)
            Differences(expected[i], actual[i], at + "/" + std::to_string(i), found);
    } else if (expected != actual) {
        found.push_back(at + ": " + expected.dump() + " became " + actual.dump());
    }
}

// Starts the walk at the root and returns what it gathered, so paths read like
// "/supports/0/ports/7". An empty list means the documents agree.
std::vector<std::string> Differences(const json& expected, const json& actual)
{
    std::vector<std::string> found;
    Differences(expected, actual, "", found);
    return found;
}

TEST_F(HostTest, CommittedModelsShowTheirGoldenReports)
{
    int models = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(VYR_EXAMPLES_DIR) / "models")) {
        if (entry.path().extension() != ".json") continue;
        ++models;
        SCOPED_TRACE(entry.path().string());
        // For "models/cable-tray-support.json" this is
        // "models/expected/cable-tray-support.show.json". A model added without its golden report
        // fails on the next line.
        const fs::path golden = entry.path().parent_path() / "expected" / (entry.path().stem().string() + ".show.json");
        ASSERT_TRUE(fs::exists(golden)) << golden;
        const Outcome shown = Host({"show", entry.path().string(), "--json"});
        ASSERT_EQ(shown.exit, 0) << shown.err;
        const json expected = json::parse(ReadAll(golden));
        const json actual = json::parse(shown.out);
        // Only the supports are compared, so other top-level fields may differ from the golden
        // file. Comparing with an empty list makes a failure print each differing field.
        EXPECT_EQ(Differences(expected["supports"], actual["supports"]), std::vector<std::string>{});
    }
    EXPECT_GE(models, 2);
}

// Checks that Differences does report changes, since the golden test would also pass if it found
// nothing. It needs no fixture, because ReadAll is public and static.
TEST(GoldenComparison, NamesEveryChangedField)
{
    const json golden = json::parse(
        HostProcessTest::ReadAll(fs::path(VYR_EXAMPLES_DIR) / "models" / "expected" / "cable-tray-support.show.json"));
    // A deep copy, so the edits below leave the golden document as it was read.
    json changed = golden;
    changed["supports"][0]["definition"]["sections"][1]["entryLine"] = "Tray/Line.2";
    changed["supports"][0]["ports"][7].erase("throughPLO");
    changed["supports"][0]["sections"]["profiled"]["sections"][0]["width"] = 0.31;
    // Three edits must give exactly three entries: a changed text, a removed field and a changed
    // number. Their order comes from the walk, which visits object keys alphabetically
    // (definition, ports, sections), and not from the order of the edits.
    EXPECT_EQ(
        Differences(golden, changed),
        (std::vector<std::string>{"/supports/0/definition/sections/1/entryLine: \"Tray/Line.1\" became \"Tray/Line.2\"",
                                  "/supports/0/ports/7/throughPLO: missing",
                                  "/supports/0/sections/profiled/sections/0/width: 0.3 became 0.31"}));
}

}  // namespace
