// The host as a user runs it: the examples end to end, a model saved by one process and shown by
// another, and refusals of malformed files with their line and reason.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

struct Outcome {
    int exit = -1;
    std::string out;
    std::string err;
};

std::string ReadAll(const fs::path& path)
{
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

class HostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::path(VYR_TEST_BINARY_DIR) / "work" / (std::string(test->test_suite_name()) + "." + test->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }

    // Runs vyrhost with the arguments (each quoted for the shell).
    Outcome Host(const std::vector<std::string>& arguments) const
    {
        std::string command = std::string("'") + VYRHOST_PATH + "'";
        for (const std::string& argument : arguments) command += " '" + argument + "'";
        const fs::path out = dir_ / "stdout.txt";
        const fs::path err = dir_ / "stderr.txt";
        command += " >'" + out.string() + "' 2>'" + err.string() + "' </dev/null";
        const int status = std::system(command.c_str());
        Outcome outcome;
        outcome.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        outcome.out = ReadAll(out);
        outcome.err = ReadAll(err);
        return outcome;
    }

    fs::path Write(const std::string& name, const std::string& text) const
    {
        const fs::path path = dir_ / name;
        std::ofstream(path) << text;
        return path;
    }

    static std::string Example(const char* name) { return (fs::path(VYR_EXAMPLES_DIR) / name).string(); }

    fs::path dir_;
};

// The status each step answered, in order.
std::vector<std::string> Statuses(const json& run)
{
    std::vector<std::string> statuses;
    for (const json& step : run["steps"]) statuses.push_back(step["status"]);
    return statuses;
}

const json& ShowReport(const json& run)
{
    for (const json& step : run["steps"])
        if (step["do"] == "show") return step["report"];
    static const json none;
    return none;
}

TEST_F(HostTest, EveryExampleRunsAsExpectedAndLeavesNothingAlive)
{
    int examples = 0;
    for (const auto& entry : fs::directory_iterator(VYR_EXAMPLES_DIR)) {
        if (entry.path().extension() != ".json") continue;
        ++examples;
        SCOPED_TRACE(entry.path().string());
        const Outcome run = Host({"run", entry.path().string(), "--audit"});
        EXPECT_EQ(run.exit, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_NE(run.out.find("steps answered as expected"), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("audit: nothing left alive"), std::string::npos) << run.out;
    }
    EXPECT_GE(examples, 2);
}

TEST_F(HostTest, CableTraySupportHasTwoAdvancedSectionsAndOneProfiled)
{
    const Outcome outcome = Host({"run", Example("cable-tray-support.json"), "--json", "--audit"});
    ASSERT_EQ(outcome.exit, 0) << outcome.err;
    const json run = json::parse(outcome.out);
    EXPECT_EQ(Statuses(run), (std::vector<std::string>{"S_OK", "E_FAIL", "S_OK", "S_OK", "S_OK", "S_OK", "E_FAIL", "S_OK", "S_OK"}));
    EXPECT_EQ(run["audit"]["leftAlive"], 0);

    const json& report = ShowReport(run);
    const json& definition = report["definition"];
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
    EXPECT_DOUBLE_EQ(profiled["height"].get<double>(), 0.05);
    EXPECT_DOUBLE_EQ(profiled["width"].get<double>(), 0.3);
    EXPECT_DOUBLE_EQ(profiled["depth"].get<double>(), 0.1);
}

TEST_F(HostTest, SavedModelShowsTheSameSupportInAnotherProcess)
{
    for (const char* example : {"cable-tray-support.json", "support-definition-model.json"}) {
        SCOPED_TRACE(example);
        const std::string model = (dir_ / "model.json").string();
        const Outcome saved = Host({"run", Example(example), "--save", model, "--json"});
        ASSERT_EQ(saved.exit, 0) << saved.err;
        const json run = json::parse(saved.out);
        const json& before = ShowReport(run);

        const Outcome shown = Host({"show", model, "--json", "--support", before["reference"], "--audit"});
        ASSERT_EQ(shown.exit, 0) << shown.err;
        const json after = json::parse(shown.out);
        ASSERT_EQ(after["supports"].size(), 1u);
        EXPECT_EQ(after["supports"][0]["ports"], before["ports"]);
        EXPECT_EQ(after["supports"][0]["definition"], before["definition"]);
        EXPECT_EQ(after["supports"][0]["sections"], before["sections"]);
        EXPECT_EQ(after["audit"]["leftAlive"], 0);
    }
}

TEST_F(HostTest, ShowPrintsAnAlignedTable)
{
    const std::string model = (dir_ / "model.json").string();
    ASSERT_EQ(Host({"run", Example("support-definition-model.json"), "--save", model}).exit, 0);
    const Outcome shown = Host({"show", model});
    ASSERT_EQ(shown.exit, 0) << shown.err;
    EXPECT_NE(shown.out.find("    1        Standard  S_OK    Point1       Plane1       Line1       -\n"), std::string::npos)
        << shown.out;
    EXPECT_NE(shown.out.find("    IsAValidSupport  S_OK\n"), std::string::npos) << shown.out;
}

// A file the host must refuse: what the command is, the file's text, and what the message says.
struct Refusal {
    const char* name;
    const char* command;
    std::string text;
    std::vector<std::string> message;
};

const char* const GoodStructure = R"(
  "references": [
    {"id": "R", "features": [{"id": "P", "kind": "point", "at": [0, 0, 0]}],
     "ports": [{"name": "Pub", "target": "P"}]}
  ])";

std::string Scenario(const std::string& steps, const std::string& structure = GoodStructure)
{
    return "{\n  \"format\": \"vyrhost-scenario\",\n  \"version\": 1," + structure + ",\n  \"steps\": " + steps + "\n}\n";
}

std::string Model(const std::string& version, const std::string& structure = GoodStructure)
{
    return "{\n  \"format\": \"vyrhost-model\",\n  \"version\": " + version + "," + structure + "\n}\n";
}

TEST_F(HostTest, MalformedFilesAreRefusedWithTheirLineAndReasonAndNothingIsBuilt)
{
    const std::vector<Refusal> refusals = {
        {"not JSON", "run", "{\n  \"format\": \"vyrhost-scenario\",\n  \"version\": 1,,\n}\n", {"line 3: ", "syntax error"}},
        {"a key twice", "run", "{\n  \"format\": \"a\",\n  \"format\": \"b\"\n}\n", {"line 3: ", "appears twice"}},
        {"another model version", "show", Model("2"), {"line 3: version: ", "format version 2 is not supported"}},
        {"a scenario given as a model", "show", Scenario("[]"), {"line 2: format: ", "expected \"vyrhost-model\""}},
        {"a port to no feature", "show",
         Model("1", R"(
  "references": [
    {"id": "R", "ports": [{"name": "Pub", "target": "Nowhere"}]}
  ])"),
         {"line 5: references[0].ports[0].target: ", "\"Nowhere\" is no feature of this file"}},
        {"an instance of no reference", "show",
         Model("1", std::string(GoodStructure) + ",\n  \"instances\": [{\"id\": \"I\", \"reference\": \"Q\"}]"),
         {"line 8: instances[0].reference: ", "\"Q\" is no reference of this file"}},
        {"an unknown field", "run", Scenario("[]", R"(
  "references": [{"id": "R", "colour": "red"}])"),
         {"line 4: references[0].colour: unknown field"}},
        {"an unknown step", "run", Scenario("[\n    {\"do\": \"Paint\", \"on\": \"R\"}\n  ]"),
         {"line 9: steps[0].do: ", "\"Paint\" is no step"}},
        {"a removal of a section no step made", "run",
         Scenario("[\n    {\"do\": \"RemoveSection\", \"on\": \"R\", \"section\": \"S\"}\n  ]"),
         {"line 9: steps[0].section: ", "\"S\" is no section made by an earlier step"}},
        {"a step on an unknown object", "run", Scenario("[\n    {\"do\": \"show\", \"on\": \"Q\"}\n  ]"),
         {"line 9: steps[0].on: ", "\"Q\" is no reference, instance or occurrence"}},
        {"an unknown status", "run", Scenario("[\n    {\"do\": \"show\", \"on\": \"R\", \"expect\": \"OK\"}\n  ]"),
         {"line 9: steps[0].expect: ", "\"OK\" is no status"}},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.name);
        const fs::path file = Write("refused.json", refusal.text);
        const Outcome outcome = Host({refusal.command, file.string(), "--audit"});
        EXPECT_EQ(outcome.exit, 1);
        EXPECT_EQ(outcome.out, "");  // nothing was built, so nothing ran and nothing is audited
        EXPECT_EQ(outcome.err.rfind("vyrhost: " + file.string() + ": ", 0), 0u) << outcome.err;
        for (const std::string& part : refusal.message) EXPECT_NE(outcome.err.find(part), std::string::npos) << outcome.err;
    }
}

TEST_F(HostTest, MissingFileIsRefused)
{
    const std::string missing = (dir_ / "absent.json").string();
    for (const char* command : {"run", "show"}) {
        const Outcome outcome = Host({command, missing});
        EXPECT_EQ(outcome.exit, 1);
        EXPECT_EQ(outcome.err, "vyrhost: " + missing + ": cannot be read: No such file or directory\n");
    }
}

TEST_F(HostTest, StepAnsweringOtherThanExpectedFailsTheRunAndStops)
{
    const fs::path file = Write("scenario.json", Scenario(R"([
    {"do": "MakeSupport", "on": "R", "expect": "S_OK"},
    {"do": "MakeSupport", "on": "R", "expect": "S_OK"},
    {"do": "show", "on": "R"}
  ])"));
    const Outcome outcome = Host({"run", file.string(), "--audit"});
    EXPECT_EQ(outcome.exit, 1);
    EXPECT_EQ(outcome.err, "vyrhost: " + file.string() + ": step 2 (MakeSupport on R): answered E_FAIL, expected S_OK\n");
    EXPECT_NE(outcome.out.find("step 2  MakeSupport on R: E_FAIL (expected S_OK)"), std::string::npos) << outcome.out;
    EXPECT_EQ(outcome.out.find("step 3"), std::string::npos) << outcome.out;
    EXPECT_NE(outcome.out.find("audit: nothing left alive"), std::string::npos) << outcome.out;
}

TEST_F(HostTest, StepWithoutExpectationFailsTheRunOnAFailure)
{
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
    struct Case {
        std::vector<std::string> arguments;
        int exit;
        std::string out;  // found in standard output
        std::string err;  // found in standard error
    };
    const std::vector<Case> cases = {
        {{"--help"}, 0, "run", ""},
        {{"--version"}, 0, "vyrhost 1.0", ""},
        {{}, 1, "", "A subcommand is required"},
        {{"run"}, 1, "", "scenario is required"},
        {{"run", Example("cable-tray-support.json"), "--module", "/nowhere/libVYREnsSharedModeler.so"}, 1, "",
         "/nowhere/libVYREnsSharedModeler.so: the module cannot be loaded"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(testing::PrintToString(each.arguments));
        const Outcome outcome = Host(each.arguments);
        EXPECT_EQ(outcome.exit, each.exit);
        EXPECT_NE(outcome.out.find(each.out), std::string::npos) << outcome.out;
        EXPECT_NE(outcome.err.find(each.err), std::string::npos) << outcome.err;
    }
}

}  // namespace
