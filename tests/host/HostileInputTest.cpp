// The host under hostile and large input: files that must be refused with one line naming the
// file and the place, models whose every value reads back as it was saved, saves that fail without
// harming the file they would replace, and a time linear in the size of the structure.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "HostProcessTest.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The fixture's two helpers take a structure through the same round: a run that saves the model,
// then a separate show that reads the saved file back. They exchange data only through files and
// the output that Host captures.
class HostileInputTest : public HostProcessTest {
protected:
    // The report of the run's show step and the report show gives of the saved model.
    void ExpectSavedModelShowsTheSame(const fs::path& scenario, const fs::path& model)
    {
        // With --json the output is parsed whole, so the steps' reports can be compared as values
        // and not as text.
        const Outcome run = Host({"run", scenario.string(), "--save", model.string(), "--json"});
        ASSERT_EQ(run.exit, 0) << run.err;
        const json result = json::parse(run.out);
        json before;
        // A later show step overwrites an earlier one, so a scenario with several is compared by
        // its last report only. The saved model holds the state after all steps, so the show has
        // to follow the last step that changes the support.
        for (const json& step : result["steps"])
            if (step["do"] == "show") before = step["report"];
        // A scenario without a show step leaves this null. The check stops the helper before a
        // reference is looked up in it.
        ASSERT_FALSE(before.is_null());
        // The reference is taken from the run's own report, so the second process is asked for the
        // same support that the first one showed.
        const Outcome shown = Host({"show", model.string(), "--json", "--support", before["reference"], "--audit"});
        ASSERT_EQ(shown.exit, 0) << shown.err;
        const json after = json::parse(shown.out);
        ASSERT_EQ(after["supports"].size(), 1u);
        // This compares the whole report tree. The order of the keys does not matter, since
        // nlohmann::json keeps an object's keys sorted, but a differing value at any depth fails.
        EXPECT_EQ(after["supports"][0], before);
        EXPECT_EQ(after["audit"]["leftAlive"], 0);
    }

    // A scenario of n references, every tenth a support with a point and a port on it, run and saved;
    // then the saved model shown. Seconds for the whole.
    double RunAndShow(int count)
    {
        // The text is put together by hand, one reference to a line. A comma goes before each
        // reference but the first, so none trails at the end of the array.
        std::string text = "{\"format\": \"vyrhost-scenario\", \"version\": 1, \"references\": [\n";
        for (int i = 0; i < count; ++i) {
            const std::string id = "S" + std::to_string(i);
            text += (i ? ",\n" : "") + std::string("{\"id\": \"") + id + "\"";
            // The last reference is made a support too, so that the output can be searched for it.
            // With a count of 10000 the indices 0, 10, ... 9990 give 1000 supports, and 9999, no
            // multiple of ten, is added as one more.
            if (i % 10 == 0 || i == count - 1)
                text += ", \"discipline\": \"SharedSupportPart\", \"features\": [{\"id\": \"P" + id +
                        "\", \"kind\": \"point\", \"at\": [" + std::to_string(i) +
                        ", 0, 0]}], \"ports\": [{\"name\": \"Pub\", " + "\"target\": \"P" + id + "\"}]";
            text += "}";
        }
        // S0 is a support for every count above zero, because 0 % 10 is 0, so the show step has
        // something to report.
        text += "],\n\"steps\": [{\"do\": \"show\", \"on\": \"S0\"}]}\n";
        const fs::path scenario = dir_ / "large.json";
        const fs::path model = dir_ / "large-model.json";
        // The stream is a temporary: it is flushed and closed at the end of this statement, before
        // the host opens the file.
        std::ofstream(scenario) << text;
        // The clock starts once the scenario is on disk, so building the text is not measured. It
        // covers both host processes, and a steady clock does not jump when the system time is
        // set.
        const auto start = std::chrono::steady_clock::now();
        const Outcome run = Host({"run", scenario.string(), "--save", model.string()});
        // EXPECT is used because the method returns a value: the ASSERT macros return without one
        // and compile only in a void function.
        EXPECT_EQ(run.exit, 0) << run.err;
        const Outcome shown = Host({"show", model.string()});
        EXPECT_EQ(shown.exit, 0) << shown.err;
        // Finding the last support shows that the structure was saved and read through to its end,
        // so a run that stopped early cannot pass as a fast one.
        EXPECT_NE(shown.out.find("Support S" + std::to_string(count - 1)), std::string::npos);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
};

std::string Scenario(const std::string& structure, const std::string& steps = "[]")
{
    return "{\n  \"format\": \"vyrhost-scenario\",\n  \"version\": 1,\n" + structure + ",\n  \"steps\": " + steps +
           "\n}\n";
}

std::string Model(const std::string& structure)
{
    return "{\n  \"format\": \"vyrhost-model\",\n  \"version\": 1,\n" + structure + "\n}\n";
}

const char* const OneReference =
    R"(  "references": [{"id": "R", "features": [{"id": "P", "kind": "point", "at": [0, 0, 0]}]}])";

std::string WithInstances(const std::string& instances, const std::string& occurrences = "[]")
{
    return Model(R"(  "references": [{"id": "R"}, {"id": "Q"}, {"id": "S"}],
  "instances": )" +
                 instances + ",\n  \"occurrences\": " + occurrences);
}

// Each case is written to disk, or replaced by a special path, and given to a host process of its
// own. A refusal means exit code 1, nothing on standard output and a single line on standard
// error.
TEST_F(HostileInputTest, HostileFilesAreRefusedWithOneLineNamingTheFileAndThePlace)
{
    struct Hostile {
        // The name labels a failure, and for the directory, the device and the FIFO it also
        // selects the path used in the loop below. Renaming one of those three cases means
        // changing the comparison there too.
        const char* name;
        std::string command;
        std::string text;
        // It is matched as a prefix, so an entry may leave out the end of a long message.
        std::string message;  // what follows "vyrhost: FILE: "
        // The empty default lets an entry leave the options out. Only the size limit case gives
        // any.
        std::vector<std::string> options = {};
    };
    const std::string deepDescription = "  \"description\": " + std::string(70, '[') + std::string(70, ']') + ",\n";
    // The doubled backslash leaves a JSON escape in the file, which decodes to a real line break
    // inside the id. The expected message holds the escape again, which keeps the report on one
    // line.
    const std::string forged = "R\\nvyrhost: all 9 steps answered as expected\\n";
    const std::vector<Hostile> cases = {
        {"100,000 brackets", "show", std::string(100000, '['), "line 1: arrays and objects nest deeper than 64 levels"},
        {"deep nesting in a free-form field", "run", Scenario(deepDescription + OneReference),
         "line 4: arrays and objects nest deeper than 64 levels"},
        {"an overlong string", "show", Model("  \"references\": [{\"id\": \"" + std::string(70000, 'x') + "\"}]"),
         "line 4: a string of 70000 bytes, longer than the limit of 65536"},
        {"text after a NUL", "show", Model(OneReference) + std::string(1, '\0') + "}", "line 6: a NUL byte"},
        {"a number beyond a double", "show",
         Model(R"(  "references": [{"id": "R", "features": [{"id": "P", "kind": "point", "at": [1e400, 0, 0]}]}])"),
         "line 4: a number beyond the range of a double"},
        {"an instance under its own reference", "show",
         WithInstances(R"([{"id": "I", "reference": "R", "parent": "R"}])"),
         "line 5: instances[0].parent: an instance of \"R\" cannot be aggregated under that reference itself"},
        {"instances in a cycle", "show", WithInstances(R"([{"id": "I", "reference": "R", "parent": "Q"},
    {"id": "J", "reference": "Q", "parent": "S"},
    {"id": "K", "reference": "S", "parent": "R"}])"),
         "line 5: instances[0].parent: the instances aggregate \"Q\", through \"I\", under itself"},
        {"a path that does not chain", "show",
         WithInstances(R"([{"id": "I", "reference": "R"}, {"id": "J", "reference": "Q", "parent": "S"}])",
                       R"([{"id": "O", "path": ["I", "J"]}])"),
         "line 6: occurrences[0].path[1]: the instance \"J\" is not aggregated under \"R\""},
        {"a path that repeats an instance", "show",
         WithInstances(R"([{"id": "I", "reference": "R"}])", R"([{"id": "O", "path": ["I", "I"]}])"),
         "line 6: occurrences[0].path[1]: the instance \"I\" comes twice in the path"},
        // An id is unique across every kind: each pair of kinds that can clash.
        {"a feature with its reference's id", "show",
         Model(R"(  "references": [{"id": "R", "features": [{"id": "R", "kind": "point", "at": [0, 0, 0]}]}])"),
         "line 4: references[0].features[0].id: the id \"R\" is used twice (here for a feature)"},
        {"a reference with a feature's id", "show",
         Model(R"(  "references": [{"id": "R", "features": [{"id": "P", "kind": "point", "at": [0, 0, 0]}]},
    {"id": "P"}])"),
         "line 5: references[1].id: the id \"P\" is used twice (here for a reference)"},
        {"a feature with a feature's id in another reference", "show", Model(R"(  "references": [
    {"id": "R", "features": [{"id": "P", "kind": "point", "at": [0, 0, 0]}]},
    {"id": "Q", "features": [{"id": "P", "kind": "point", "at": [1, 0, 0]}]}])"),
         "line 6: references[1].features[0].id: the id \"P\" is used twice (here for a feature)"},
        {"an instance with a reference's id", "show", WithInstances(R"([{"id": "Q", "reference": "R"}])"),
         "line 5: instances[0].id: the id \"Q\" is used twice (here for a instance)"},
        {"an instance given twice", "show",
         WithInstances(R"([{"id": "I", "reference": "R"}, {"id": "I", "reference": "Q"}])"),
         "line 5: instances[1].id: the id \"I\" is used twice (here for a instance)"},
        {"an occurrence with an instance's id", "show",
         WithInstances(R"([{"id": "I", "reference": "R"}])", R"([{"id": "I", "path": ["I"]}])"),
         "line 6: occurrences[0].id: the id \"I\" is used twice (here for a occurrence)"},
        {"an occurrence given twice", "show",
         WithInstances(R"([{"id": "I", "reference": "R"}])",
                       R"([{"id": "O", "path": ["I"]}, {"id": "O", "path": ["I"]}])"),
         "line 6: occurrences[1].id: the id \"O\" is used twice (here for a occurrence)"},
        {"a type that is its own parent", "show", Model(R"(  "types": [{"name": "T", "parent": "T"}],
  "references": [])"),
         "line 4: types[0].parent: the type \"T\" cannot be its own parent"},
        {"types in a cycle", "show", Model(R"(  "types": [{"name": "T", "parent": "U"},
    {"name": "U", "parent": "T"}],
  "references": [])"),
         "line 4: types[0].parent: the type \"T\" derives, through its parents, from itself"},
        {"an integer attribute beyond its range", "show",
         Model(R"(  "references": [{"id": "R", "attributes": {"V_Height": {"integer": 18446744073709551615}}}])"),
         "line 4: references[0].attributes.V_Height.integer: 18446744073709551615 is out of range"},
        {"a shape beyond its range", "run",
         Scenario(
             R"(  "references": [{"id": "R", "features": [{"id": "A", "kind": "axis-system", "origin": [0, 0, 0]}]}])",
             R"([{"do": "AddProfiledSection", "on": "R", "axisSystem": "A", "depth": null, "height": null,
     "width": null, "shape": 18446744073709551615, "arrangement": 0, "expect": "E_INVALIDARG"}])"),
         "line 6: step 1.shape: is out of range"},
        {"a normal too short to give a direction", "show", Model(R"(  "references": [{"id": "R", "features": [
    {"id": "P", "kind": "plane", "origin": [0, 0, 0], "normal": [1e-200, 0, 0]}]}])"),
         "line 5: references[0].features[0].normal: is too short to give a direction"},
        {"an id forging a second line", "show",
         Model("  \"references\": [{\"id\": \"" + forged + "\"}, {\"id\": \"" + forged + "\"}]"),
         "line 4: references[1].id: the id \"R\\nvyrhost: all 9 steps answered as expected\\n\" is used twice"},
        {"an id holding terminal escapes and a NUL", "show",
         Model(R"(  "references": [{"id": "\u001b[2J\u0000R"}, {"id": "\u001b[2J\u0000R"}])"),
         "line 4: references[1].id: the id \"\\u001b[2J\\u0000R\" is used twice"},
        // The platform takes names and texts as C strings, which end at a null character: a text it
        // would cut there is refused (an id, which stays with the host, is not).
        {"an attribute name holding a NUL", "show",
         Model(R"(  "references": [{"id": "R", "attributes": {"V_discipline\u0000z": {"string": "x"}}}])"),
         "line 4: references[0].attributes.V_discipline\\u0000z: must not hold a null character (\\u0000), "
         "which the platform reads as its end"},
        {"a string value holding a NUL", "show",
         Model(R"(  "references": [{"id": "R", "attributes": {"V_Note": {"string": "a\u0000b"}}}])"),
         "line 4: references[0].attributes.V_Note.string: must not hold a null character"},
        {"a port's knowledge type holding a NUL", "show", Model(R"(  "references": [{"id": "R",
    "ports": [{"name": "Pub", "knowledgeType": "RZMPort\u0000Late"}]}])"),
         "line 5: references[0].ports[0].knowledgeType: must not hold a null character"},
        {"a reference named after an id holding a NUL", "show",
         Model(R"(  "references": [{"id": "R\u0000S"}, {"id": "Q"}])"),
         "line 4: references[0].id: must not hold a null character"},
        {"an instance name holding a NUL", "show",
         WithInstances(R"([{"id": "I", "reference": "R", "name": "I\u0000"}])"),
         "line 5: instances[0].name: must not hold a null character"},
        {"a step's knowledge type holding a NUL", "run", Scenario(OneReference, R"([{"do": "MakeSupport", "on": "R",
    "type": "SharedSupportPart\u0000Late"}])"),
         "line 6: step 1.type: must not hold a null character"},
        {"a subtype holding a NUL", "run", Scenario(OneReference, R"([{"do": "SetSubType", "on": "R",
    "subType": "a\u0000b"}])"),
         "line 6: step 1.subType: must not hold a null character"},
        // A later step names a section by its id: it names one section only.
        {"a section id given by two steps", "run",
         Scenario(
             R"(  "references": [{"id": "R", "features": [{"id": "A", "kind": "axis-system", "origin": [0, 0, 0]}]}])",
             R"([{"do": "AddProfiledSection", "on": "R", "axisSystem": "A", "depth": 0.1, "height": 0.05,
     "width": 0.3, "shape": 1, "arrangement": 0, "as": "S"},
    {"do": "AddProfiledSection", "on": "R", "axisSystem": "A", "depth": 0.1, "height": 0.05,
     "width": 0.3, "shape": 1, "arrangement": 0, "as": "S"}])"),
         "line 8: step 2.as: the id \"S\" is used twice (here for a section)"},
        {"a directory", "show", "", "cannot be read: it is a directory"},
        {"an endless device", "show", "", "cannot be read: it is not a regular file"},
        {"a FIFO with no writer", "show", "", "cannot be read: it is not a regular file"},
        {"a file beyond the size limit",
         "show",
         Model(OneReference),
         "cannot be read: it is larger than the limit of 100 bytes",
         {"--max-file-size", "100"}},
    };
    // Opening a FIFO for reading normally blocks until a writer comes. The host must find out what
    // kind of file it is without waiting on it, or this case would hang.
    const fs::path fifo = dir_ / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0) << std::strerror(errno);
    for (const Hostile& hostile : cases) {
        SCOPED_TRACE(hostile.name);
        // The file is written for every case under the same name, replacing the one before. For
        // the three special cases below it is written but not used.
        fs::path file = Write("hostile.json", hostile.text);
        // The name is wrapped in a string so that its characters are compared. Two const char
        // pointers would be compared by address.
        if (std::string(hostile.name) == "a directory") file = dir_;
        if (std::string(hostile.name) == "an endless device") file = "/dev/zero";
        if (std::string(hostile.name) == "a FIFO with no writer") file = fifo;
        std::vector<std::string> arguments = {hostile.command, file.string()};
        // The options go after the file, so the command line reads command, file, options.
        arguments.insert(arguments.end(), hostile.options.begin(), hostile.options.end());
        const Outcome outcome = Host(arguments);
        EXPECT_EQ(outcome.exit, 1);
        // The file must be refused before any part of a report is printed.
        EXPECT_EQ(outcome.out, "");
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // a prefix without scanning the rest.
        EXPECT_EQ(outcome.err.rfind("vyrhost: " + file.string() + ": " + hostile.message, 0), 0u) << outcome.err;
        // The first line break must be the last character. Empty output would pass this line,
        // since npos equals 0 - 1 in an unsigned size, but the prefix check above has failed by
        // then.
        EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << outcome.err;  // one line
        EXPECT_EQ(outcome.err.find('\x1b'), std::string::npos);
    }
}

// Comparing the bytes tells -0.0 from 0.0, which == treats as equal, so a lost sign is noticed.
bool SameDouble(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The saved model holds each declared number exactly as written, and shows the support the run showed.
TEST_F(HostileInputTest, SavedModelReadsBackExactly)
{
    // The first section names a base plane and the second leaves it out, so both forms go through
    // the save. The show step comes last, because its report is the one compared with the saved
    // model.
    const std::string steps = R"([
    {"do": "MakeSupport", "on": "Tray", "expect": "S_OK"},
    {"do": "AddAdvancedSection", "on": "Tray", "entryPoint": "E1", "entryPlane": "N1", "outputPlane": "Out",
     "basePlane": "Base", "expect": "S_OK"},
    {"do": "AddAdvancedSection", "on": "Tray", "entryPoint": "E2", "entryPlane": "N2", "outputPlane": "Out",
     "expect": "S_OK"},
    {"do": "show", "on": "Tray"}
  ])";
    // The extra text is placed inside the features array, right after the plane Out. It must
    // therefore be empty or start with a comma.
    auto tray = [](const std::string& extra) {
        return R"(  "references": [{"id": "Tray", "features": [
    {"id": "E1", "kind": "point", "at": [0, 0, 0]},
    {"id": "N1", "kind": "plane", "origin": [0, 0, 0], "normal": [1, 0, 0]},
    {"id": "Base", "kind": "plane", "origin": [0, 0, 0], "normal": [0, 0, 1]},
    {"id": "E2", "kind": "point", "at": [1, 0, 0]},
    {"id": "N2", "kind": "plane", "origin": [1, 0, 0], "normal": [1, 0, 0]},
    {"id": "Out", "kind": "plane", "origin": [0, 0.5, 0], "normal": [0, 1, 0]})" +
               extra + "]}]";
    };
    struct RoundTrip {
        const char* name;
        // A byte-order mark may come before the JSON: the test's own parse starts at the first
        // brace.
        std::string text;
    };
    // The numbers sit at the edges of a double: 5e-324 is the smallest positive value,
    // 1.7976931348623157e308 the largest finite one, and -0.0 differs from 0 in its sign alone.
    // The normal of Steep is far from unit length, so a model that saved it normalised would fail.
    // The last case declares an id that the save must keep apart from the module's own line.
    const std::vector<RoundTrip> cases = {
        {"extreme numbers", Scenario(tray(R"(,
    {"id": "Long", "kind": "line", "origin": [-0.0, 0, 0], "direction": [0.6, 0.8, 0], "length": 1e308},
    {"id": "Short", "kind": "line", "origin": [0, 0, 0], "direction": [1, 0, 0], "length": 5e-324},
    {"id": "Tiny", "kind": "point", "at": [4.9406564584124654e-324, -2.2250738585072014e-308, 1.7976931348623157e308]},
    {"id": "Steep", "kind": "plane", "origin": [0, 0, -0.0], "normal": [0, 1e-150, 1e150]})"),
                                     steps)},
        {"a byte-order mark", "\xEF\xBB\xBF" + Scenario(tray(""), steps)},
        {"a declared id equal to the label of the module's line", Scenario(tray(R"(,
    {"id": "Tray/Line.1", "kind": "point", "at": [2, 0, 0]})"),
                                                                           steps)},
    };
    for (const RoundTrip& each : cases) {
        SCOPED_TRACE(each.name);
        const fs::path scenario = Write("scenario.json", each.text);
        const fs::path model = dir_ / "model.json";
        ExpectSavedModelShowsTheSame(scenario, model);

        // Every declared number, and its sign, is in the saved model as the scenario gave it.
        const json given = json::parse(each.text.substr(each.text.find('{')));
        const json saved = json::parse(ReadAll(model));
        // Looking features up by id allows the saved list to be in another order or to hold more
        // features than the scenario declared.
        std::map<std::string, json> savedFeatures;
        std::set<std::string> ids;
        for (const json& feature : saved["references"][0]["features"]) {
            savedFeatures[feature["id"]] = feature;
            // Insertion reports false for an id already seen. The map alone would hide a
            // duplicate, since the later feature replaces the earlier one.
            EXPECT_TRUE(ids.insert(feature["id"].get<std::string>()).second) << feature["id"];
        }
        for (const json& feature : given["references"][0]["features"]) {
            SCOPED_TRACE(feature["id"].get<std::string>());
            // Indexing the map with a missing id would add a null entry, and the reads below would
            // then fail with a less helpful error.
            ASSERT_TRUE(savedFeatures.count(feature["id"]));
            const json& back = savedFeatures[feature["id"]];
            for (const auto& [field, value] : feature.items()) {
                // Arrays and floating-point fields carry the numbers to compare, so ids and kinds
                // are passed over. An integer inside an array, such as the 0 in a point, is still
                // compared after conversion to double.
                if (!value.is_array() && !value.is_number_float()) continue;
                // A single number is wrapped in an array of one, so lengths and coordinates go
                // through the same loop.
                const json values = value.is_array() ? value : json::array({value});
                const json read = back[field].is_array() ? back[field] : json::array({back[field]});
                for (std::size_t i = 0; i < values.size(); ++i)
                    EXPECT_TRUE(SameDouble(values[i].get<double>(), read[i].get<double>()))
                        << field << "[" << i << "]: " << values[i] << " saved as " << read[i];
            }
        }
    }
}

// A saved object lists the attributes the module writes, in the module's order, then those the file
// declared, each once. (A declared name holding a null character, which the platform would cut and
// so take for another, is refused: see the hostile files.)
TEST_F(HostileInputTest, SavedAttributesAreTheModulesThenTheDeclaredOnesEachOnce)
{
    // The declared attributes are deliberately out of name order, and V_Ens_SubType is also one
    // that the module writes. It therefore has to appear once, in the module's place, and not
    // again among the declared ones.
    const std::string structure = R"(  "references": [{"id": "Tray", "discipline": "SharedSupportPart",
    "attributes": {"V_Ens_SubType": {"string": "Pre"}, "B_Count": {"integer": -3}, "A_Len": {"length": 0.25},
                   "C_None": {"integer": null}},
    "features": [{"id": "E1", "kind": "point", "at": [0, 0, 0]},
                 {"id": "Axes", "kind": "axis-system", "origin": [0.5, 0, 0.2]}],
    "ports": [{"name": "Pub", "target": "E1", "attributes": {"Z_Note": {"string": "n"}, "V_Width": {"length": 0.5}}}]}])";
    const std::string steps = R"([{"do": "AddProfiledSection", "on": "Tray", "axisSystem": "Axes", "depth": 0.1,
    "height": 0.05, "width": 0.3, "shape": 1, "arrangement": 0, "expect": "S_OK"}])";
    const fs::path scenario = Write("scenario.json", Scenario(structure, steps));
    const fs::path model = dir_ / "model.json";
    const Outcome run = Host({"run", scenario.string(), "--save", model.string()});
    ASSERT_EQ(run.exit, 0) << run.err;
    // ordered_json keeps the keys as they stand in the file. Plain json would sort them, and the
    // order under test would be lost.
    const nlohmann::ordered_json saved = nlohmann::ordered_json::parse(ReadAll(model));
    const nlohmann::ordered_json& tray = saved["references"][0];
    // Comparing the compact text checks order, values and repetition at once. B_Count, A_Len and
    // C_None come back sorted by name as A_Len, B_Count, C_None, and the null integer is kept, not
    // dropped.
    EXPECT_EQ(tray["attributes"].dump(),
              R"({"V_discipline":{"string":"SharedSupportPart"},"V_Ens_SubType":{"string":"Pre"},)"
              R"("A_Len":{"length":0.25},"B_Count":{"integer":-3},"C_None":{"integer":null}})");
    // The declared port comes first and the one made by the section step second. The check guards
    // the indexing below.
    ASSERT_EQ(tray["ports"].size(), 2u);
    EXPECT_EQ(tray["ports"][0]["attributes"].dump(), R"({"V_Width":{"length":0.5},"Z_Note":{"string":"n"}})");
    // The step's height 0.05, width 0.3 and depth 0.1 return as lengths, its shape and arrangement
    // as integers.
    EXPECT_EQ(tray["ports"][1]["attributes"].dump(),
              R"({"V_Height":{"length":0.05},"V_Width":{"length":0.3},"V_Depth":{"length":0.1},)"
              R"("V_Shape":{"integer":1},"V_SectionArrangement":{"integer":0}})");
}

// Each round puts known text in both files, makes one save fail for one reason, and then checks
// the message, both files and the folder.
TEST_F(HostileInputTest, FailedSaveLeavesTheExistingFileAsItWas)
{
    // Enough references that the model is larger than the 1 KiB a full disk takes below.
    std::string references = "  \"references\": [{\"id\": \"R0\"}";
    for (int i = 1; i < 40; ++i) references += ", {\"id\": \"R" + std::to_string(i) + "\"}";
    // No steps are given, so the run only loads the structure and saves it, and the save is what
    // can fail.
    const fs::path scenario = Write("scenario.json", Scenario(references + "]"));
    const std::string old = "the model saved before\n";
    // The model has a folder of its own, so that write access can be taken from it while the
    // scenario beside it stays readable.
    const fs::path folder = dir_ / "kept";
    fs::create_directories(folder);
    const fs::path model = folder / "model.json";
    // This target lies outside the protected folder, so its save fails on the size limit and not
    // on permissions.
    const fs::path tooLarge = dir_ / "large.json";
    struct Failure {
        const char* name;
        fs::path target;
        std::string reason;
        // It is handed to Host along with the command, or is nullptr where nothing needs
        // preparing. Dropping the user and lowering a hard limit cannot be undone, so it must act
        // on the host's process and not on the test's.
        std::function<void()> prepare;
    };
    // The group is changed before the user, because a process that has given up root may no longer
    // change its group. Exit code 125 keeps a failed change apart from the 1 expected of the host.
    const std::vector<Failure> failures = {
        {"a read-only folder", model, "Permission denied",
         [] {
             // Root writes in any folder: run the host as nobody instead.
             if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(125);
         }},
        {"a missing folder", dir_ / "absent" / "model.json", "No such file or directory", nullptr},
        {"a device", "/dev/full", "it is not a regular file", nullptr},
        {"a full disk", tooLarge, "File too large",
         [] {
             // A file may not grow past 1 KiB: the write fails part way.
             ::signal(SIGXFSZ, SIG_IGN);
             // Both the soft and the hard limit are 1024 bytes. With SIGXFSZ ignored, a write past
             // the limit returns the error "File too large" instead of killing the process.
             struct rlimit limit = {1024, 1024};
             ::setrlimit(RLIMIT_FSIZE, &limit);
         }},
    };
    for (const Failure& failure : failures) {
        SCOPED_TRACE(failure.name);
        // Both files are restored each round, so damage done by one failure is not blamed on the
        // next. The folder is writable here, as the round before gave the access back.
        std::ofstream(model) << old;
        std::ofstream(tooLarge) << old;
        fs::permissions(dir_, fs::perms::all);  // nobody reaches the folder and reads the scenario
        fs::permissions(scenario, fs::perms::owner_all | fs::perms::others_read);
        // Reading and searching stay allowed but writing does not, so neither a new file nor a
        // rename can succeed in the folder. The owner bits apply to an ordinary user, the others
        // bits to nobody.
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                    fs::perms::others_exec);
        const Outcome outcome = Host({"run", scenario.string(), "--save", failure.target.string()}, failure.prepare);
        // Access returns before any check, so the next round can rewrite the model whatever the
        // result.
        fs::permissions(folder, fs::perms::owner_all);
        EXPECT_EQ(outcome.exit, 1);
        // The whole output is compared, so nothing may be printed beside this line. It names the
        // scenario first and then the target that could not be written.
        EXPECT_EQ(outcome.err, "vyrhost: " + scenario.string() + ": the model cannot be saved: " +
                                   failure.target.string() + ": cannot be written: " + failure.reason + "\n");
        EXPECT_EQ(ReadAll(model), old);
        EXPECT_EQ(ReadAll(tooLarge), old);
        std::size_t left = 0;
        // The comparison adds 1 for each entry other than the model.
        for (const auto& entry : fs::directory_iterator(folder)) left += entry.path() != model;
        EXPECT_EQ(left, 0u) << "a temporary file was left behind";
    }
}

// Timed on a wall clock at sizes that take half a minute in a debug build: it runs in the optimised
// build (the release-tests preset) only, where both sizes take a few seconds. The host benchmark
// measures the same growth for each command (host_CMD_growth in bench/HostBench.cpp).
TEST_F(HostileInputTest, LargeStructureTakesTimeLinearInItsSize)
{
#ifndef NDEBUG
    // The skip returns from the test, so neither size is run in a debug build.
    GTEST_SKIP() << "timed in the optimised build only (the release-tests preset)";
#endif
    const double small = RunAndShow(10000);
    // The bound of 30 lies between the two growths and leaves room for noise: if the small run
    // takes 0.5 s, the large one must finish within 15 s.
    const double large = RunAndShow(100000);
    // Ten times the references: linear work takes about ten times as long, quadratic a hundred.
    EXPECT_LT(large, 30 * small) << "10,000 references: " << small << " s, 100,000: " << large << " s";
}

}  // namespace
