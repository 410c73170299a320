// The host's library in process: the scenario reader's typed steps and refusals, the runner on a
// session of its own, the check of a support and the SVG picture.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "HostError.h"
#include "HostSession.h"
#include "JsonDocument.h"
#include "ModelBuilder.h"
#include "ModelFile.h"
#include "ObjectRegistry.h"
#include "PortListing.h"
#include "ScenarioReader.h"
#include "StatusName.h"
#include "StructureReader.h"
#include "StepRunner.h"
#include "SupportCheck.h"
#include "SupportDrawing.h"
#include "SupportReport.h"
#include "SvgDocument.h"
#include "VYRFaultGate.h"
#include "VYRIEnsSupportDefinition.h"
#include "VYRJournal.h"
#include "VYRModel.h"

using nlohmann::json;

namespace {

// The raw string opens with a newline, so in a scenario built from it the references start on a
// line of their own; the line numbers the tests below expect rest on that. It holds one reference
// R with a point P and an axis system A, the ids the one-step scenarios refer to, and it ends
// without a comma so that its user decides what follows.
const char* const Structure = R"(
  "references": [
    {"id": "R", "features": [{"id": "P", "kind": "point", "at": [0, 0, 0]},
                             {"id": "A", "kind": "axis-system", "origin": [0, 0, 0]}]}
  ])";

// A scenario of one step (written on line 9) over the structure above.
std::string OneStep(const std::string& step)
{
    return std::string("{\n  \"format\": \"vyrhost-scenario\",\n  \"version\": 1,") + Structure +
           ",\n  \"steps\": [\n    " + step + "\n  ]\n}\n";
}

// The name given to Parse is the one the refusals begin with, so the expected messages start with
// "scenario.json". No file of that name is read: the text is handed over directly.
Scenario Read(const std::string& text) { return ScenarioReader::Read(JsonDocument::Parse("scenario.json", text)); }

// Turns a refusal into text that a test can compare. An exception other than HostError is not
// caught and fails the calling test by itself.
std::string Refusal(const std::string& text)
{
    try {
        Read(text);
    } catch (const HostError& error) {
        return error.what();
    }
    // An answer in parentheses matches no expected message, so a text that is taken when it should
    // be refused shows up as a failed comparison rather than passing unnoticed.
    return "(accepted)";
}

// A step cut off right after "shape": the caller appends the value, then any further fields, then
// the closing brace. For example, Profiled followed by 1.5} gives a whole step whose only fault is
// its shape. The other values are acceptable, so a refusal can only come from what was appended.
const char* const Profiled =
    R"({"do": "AddProfiledSection", "on": "R", "axisSystem": "A", "depth": 0.1, "height": 0.05, )"
    R"("width": 0.3, "arrangement": 0, "shape": )";

// The text joins three steps: the first adds a section under the id S, the second removes S by
// that id, and the third asks for a subtype without saying which is expected. The first status is
// written with a capital 0X, so that spelling of the prefix has to be read too.
TEST(ScenarioReader, StepsAreReadIntoTheirTypedForm)
{
    // A step that expects a failure may pass what the module refuses: a length without value, a
    // shape the module does not take.
    const Scenario scenario =
        Read(OneStep(std::string(R"({"do": "AddProfiledSection", "on": "R", "axisSystem": "A", "depth": 0.1, )") +
                     R"("height": null, "width": 0.3, "arrangement": 0, "shape": )" +
                     "2147483647, \"as\": \"S\", \"expect\": \"0X80004005\"},\n" +
                     R"(    {"do": "RemoveSection", "on": "R", "section": "S"},)" + "\n" +
                     R"(    {"do": "GetSubType", "on": "R"})"));
    ASSERT_EQ(scenario.steps.size(), 3u);
    // std::get throws std::bad_variant_access when a step was read into another type, so each of
    // these lines also checks that the name in "do" chose the right one.
    const auto& add = std::get<AddProfiledSectionStep>(scenario.steps[0].arguments);
    EXPECT_EQ(add.axisSystem, "A");
    EXPECT_EQ(add.depth, 0.1);
    EXPECT_EQ(add.height, std::nullopt);  // a parameter without value
    // 2147483647 is the largest value an int holds and must arrive unchanged; the refusal cases
    // below take the next number, 2147483648, and must see it turned down.
    EXPECT_EQ(add.shape, INT_MAX);
    EXPECT_EQ(add.as, "S");
    EXPECT_EQ(scenario.steps[0].expect, E_FAIL);
    const auto& remove = std::get<RemoveSectionStep>(scenario.steps[1].arguments);
    // A removal names its section either by the id an earlier step gave it or by a port. This flag
    // records which of the two was written, so section has to be read together with it.
    EXPECT_TRUE(remove.bySection);
    EXPECT_EQ(remove.section, "S");
    // An optional field that is left out stays without a value, which a reader of the step can
    // tell from an empty text. The same holds for the expected status on the next line.
    EXPECT_EQ(std::get<GetSubTypeStep>(scenario.steps[2].arguments).expectValue, std::nullopt);
    EXPECT_EQ(scenario.steps[2].expect, std::nullopt);
}

TEST(ScenarioReader, RefusesAStepWithItsLineAndReason)
{
    struct Case {
        std::string step;
        std::string message;  // after "scenario.json: line 9: step 1."
    };
    // The numbers stand just past their limits. 2147483648 and -2147483649 are one beyond either
    // end of an int, and 18446744073709551615 is the largest unsigned 64-bit number, which a
    // careless narrowing would turn into -1. "0x123456789" has nine hex digits where a status has
    // room for eight. Texts such as the list of known steps are given only by their beginning, so
    // the rest of the list may grow.
    const std::vector<Case> cases = {
        {R"({"do": "Paint", "on": "R"})", "do: \"Paint\" is no step (MakeSupport, MakeEquipment, SetSubType"},
        {R"({"do": "show", "on": "R", "colour": "red"})", "colour: unknown field"},
        {R"({"do": "show", "on": "R", "expect": "-0x1"})", "expect: \"-0x1\" is no status"},
        {R"({"do": "show", "on": "R", "expect": "0x-1"})", "expect: \"0x-1\" is no status"},
        {R"({"do": "show", "on": "R", "expect": "0x123456789"})", "expect: \"0x123456789\" is no status"},
        {R"({"do": "show", "on": "R", "expect": "0x 1"})", "expect: \"0x 1\" is no status"},
        {std::string(Profiled) + "18446744073709551615}", "shape: is out of range"},
        {std::string(Profiled) + "2147483648}", "shape: is out of range"},
        {std::string(Profiled) + "-2147483649}", "shape: is out of range"},
        {std::string(Profiled) + "1.5}", "shape: a whole number is required"},
        {R"({"do": "AddProfiledSection", "on": "R", "axisSystem": "A", "depth": "deep", "height": 0, "width": 0, "shape": 0, "arrangement": 0})",
         "depth: must be a length in metres or null"},
        {R"({"do": "AddAdvancedSection", "on": "R", "entryPoint": "P", "entryPlane": "Q", "outputPlane": null})",
         "entryPlane: must name a feature of this file"},
        {R"({"do": "AddAdvancedSection", "on": "R", "entryPoint": "P", "entryPlane": null})",
         "outputPlane: the id of a plane feature (or null) is required"},
        {R"({"do": "RemoveSection", "on": "R", "section": "S", "port": "X"})", "a removal names either"},
        {R"({"do": "MakeSupport", "on": "R", "type": "Bench"})", "type: \"Bench\" is no knowledge type"},
        {std::string(Profiled) + R"(0, "as": "P"})", "as: the id \"P\" is used twice"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.step);
        const std::string message = Refusal(OneStep(each.step));
        // rfind with position 0 can match only at the very start, which makes this a test of the
        // prefix. Searching the whole message would also take a line number quoted somewhere in
        // the middle.
        EXPECT_EQ(message.rfind("scenario.json: line 9: step 1", 0), 0u) << message;
        EXPECT_NE(message.find(each.message), std::string::npos) << message;
    }
}

// The same one-port model is read twice, with only the type's name changed: "PLMPort" must come
// back on the port as written, and "Bench" must be refused with a message that names it.
TEST(StructureReader, KnowsTheKnowledgeTypesAsThePlatformDefinesThem)
{
    const auto model = [](const char* type) {
        return std::string(R"({"format": "vyrhost-model", "version": 1, "references": [{"id": "R", "ports": [)") +
               R"({"name": "Pub", "knowledgeType": ")" + type + "\"}]}]}";
    };
    EXPECT_EQ(ModelFile::Read(JsonDocument::Parse("model.json", model("PLMPort"))).references[0].ports[0].knowledgeType,
              "PLMPort");  // the stand-in's root type of ports
    try {
        ModelFile::Read(JsonDocument::Parse("model.json", model("Bench")));
        // Reached only if no exception came. Without it, a reader that takes unknown types would
        // leave the try block quietly and the test would pass.
        ADD_FAILURE() << "an unknown type was taken";
    } catch (const HostError& error) {
        EXPECT_NE(std::string(error.what()).find("\"Bench\" is no knowledge type of the platform"), std::string::npos)
            << error.what();
    }
}

// What a reading of a model gives: its description as JSON, or its refusal.
std::string Outcome(const std::function<ModelDescription()>& read)
{
    // Everything read is laid out in one flat array whose entries differ in length by kind: 3
    // values for a type, 7 for a reference, 4 for an instance and 2 for an occurrence. Two
    // descriptions therefore give the same text only if their contents and their order agree. A
    // field added to a description has to be added here as well, or a difference in it goes unseen
    // by the tests that compare readings.
    try {
        const ModelDescription model = read();
        json out = json::array();
        // Shared by references and ports. The kind and the presence of a value are listed beside
        // the value itself, so an attribute declared as null differs from one holding an empty
        // text or a zero.
        const auto attributes = [](const std::vector<AttributeDescription>& all) {
            json list = json::array();
            for (const AttributeDescription& a : all)
                list.push_back({a.name, a.kind, a.hasValue, a.text, a.integer, a.length});
            return list;
        };
        for (const TypeDescription& t : model.types) out.push_back({t.name, t.parent, t.package});
        for (const ReferenceDescription& r : model.references) {
            json features = json::array(), ports = json::array(), extensions = json::array();
            for (const FeatureDescription& f : r.features)
                features.push_back({f.id, f.kind, f.origin, f.vector, f.length, f.position});
            for (const PortDescription& p : r.ports)
                ports.push_back({p.name, p.knowledgeType, p.target, p.throughPLO, attributes(p.attributes)});
            for (const ExtensionDescription& e : r.extensions) extensions.push_back({e.lateType, e.knowledgeType});
            out.push_back({r.id, r.name, r.representation, attributes(r.attributes), features, ports, extensions});
        }
        for (const InstanceDescription& i : model.instances) out.push_back({i.id, i.reference, i.parent, i.name});
        for (const OccurrenceDescription& o : model.occurrences) out.push_back({o.id, o.path});
        // Comparing the dumped text is stricter than comparing numbers: a floating-point -0.0 is
        // written with its sign, although it equals 0.0. The dump throws the JSON library's own
        // exception for a string that is not valid UTF-8; that is no HostError, so it is not taken
        // for a refusal and fails the test.
        return out.dump();
    } catch (const HostError& error) {
        return std::string("refused: ") + error.what();
    }
}

// A model of one reference whose text is given, among what else is given.
std::string OneReference(const std::string& reference, const std::string& more = std::string())
{
    // What is passed as more goes right behind the closing bracket of the references and so has to
    // begin with a comma. The first argument may hold several references separated by commas, as
    // the cases with two ids do.
    return "{\"format\": \"vyrhost-model\", \"version\": 1,\n\"references\": [" + reference + "]" + more + "}\n";
}

// The reading as the host does it, which takes the references straight from the parser's events,
// answers exactly as the reading of the whole document: the same description, the same refusal.
TEST(StructureReader, StreamedReadingTakesAndRefusesExactlyAsTheWholeReading)
{
    // One reference with a feature of each kind, ports with and without a target, attributes of
    // each kind and an extension, so that a case can be made by changing a single place. Some
    // values are unusual but must still be read alike: the plane gives its id after its kind,
    // 18446744073709551616 is 2^64 and fits no 64-bit integer, and 1e-400 is too small for a
    // double.
    const std::string full =
        R"({"id": "R", "name": "N", "representation": true, "discipline": "D",)"
        R"( "attributes": {"b": {"integer": 5}, "a": {"string": "x"}, "c": {"length": -0}, "d": {"string": null}},)"
        R"( "features": [{"id": "P", "kind": "point", "at": [1, -2, 3.5]},)"
        R"( {"kind": "plane", "id": "Q", "normal": [0, 0, 1], "origin": [0, 0, 0]},)"
        R"( {"id": "L", "kind": "line", "origin": [0, 0, 0], "direction": [1, 1, 0], "length": 2},)"
        R"( {"id": "A", "kind": "axis-system", "origin": [18446744073709551616, 1e-400, -0.0]},)"
        R"( {"id": "Z", "kind": "reference-plane", "position": 3}],)"
        R"( "ports": [{"name": "p1", "target": "P", "throughPLO": false, "attributes": {"z": {"integer": -3}}},)"
        R"( {"name": "p2", "knowledgeType": null, "target": null}, {"name": "p3", "target": ""}],)"
        R"( "extensions": [{"lateType": "L", "knowledgeType": "K"}]})";
    // Changes the first occurrence only, so the text to find must be specific enough to hit the
    // intended place in full. If it does not occur at all, find gives npos and replace throws
    // std::out_of_range: a case that no longer fits an edited full fails instead of silently
    // testing the unchanged text.
    const auto replaced = [](std::string text, const std::string& from, const std::string& to) {
        return text.replace(text.find(from), from.size(), to);
    };
    const auto with = [&](const std::string& from, const std::string& to) {
        return OneReference(replaced(full, from, to));
    };
    // Twenty ports named by i % 19: p0 to p18, and then p0 once more for i = 19. The repeated name
    // thus comes only after many others, where a lookup made for a few names may have given way to
    // another. Each entry ends in a comma because the text is inserted ahead of the ports already
    // in full.
    std::string manyPorts;
    for (int i = 0; i < 20; ++i) manyPorts += "{\"name\": \"p" + std::to_string(i % 19) + "\"},";
    // No case says whether its text is good or bad; the test asks only that both readings answer
    // alike, so a new case is just one more text. Several normals aim at the arithmetic: the
    // square of 1e200 is beyond a double and the square of 1e-200 is rounded to zero. Others
    // repeat a key, change a type, break UTF-8, nest deeply, put a null character into a name or
    // spoil the document around the references.
    const std::vector<std::string> models = {
        OneReference(full),
        OneReference(full,
                     R"(, "instances": [{"id": "I", "reference": "R"}], "occurrences": [{"id": "O", "path": ["I"]}])"),
        with("\"name\": \"N\"", "\"name\": null"),
        with("\"discipline\": \"D\"", "\"discipline\": null"),
        with("\"representation\": true", "\"representation\": false"),
        OneReference(R"({"id": "R", "representation": false})"),
        OneReference(R"({"id": "R"})", R"(, "types": [], "format": "vyrhost-model")"),  // a key twice
        with("\"name\": \"N\"", "\"name\": \"N\", \"id\": \"S\""),
        with("\"a\": {\"string\": \"x\"}", "\"b\": {\"string\": \"x\"}"),
        with("\"position\": 3", "\"position\": 3.0"),
        with("\"position\": 3", "\"position\": 4"),
        with("\"position\": 3", "\"position\": -0"),
        with("\"normal\": [0, 0, 1]", "\"normal\": [0, 0, 0]"),
        with("\"normal\": [0, 0, 1]", "\"normal\": [1e200, 1e200, 0]"),
        with("\"normal\": [0, 0, 1]", "\"normal\": [1e-200, 0, 0]"),
        with("\"normal\": [0, 0, 1]", "\"normal\": [0, 1]"),
        with("\"normal\": [0, 0, 1]", "\"normal\": [0, \"1\", 1]"),
        with("\"length\": 2", "\"length\": -1"),
        with("\"length\": 2", "\"length\": 1e308, \"origin\": [1.7e308, 0, 0]"),
        with("\"length\": 2", "\"at\": [0, 0, 0]"),
        with("\"at\": [1, -2, 3.5]", "\"at\": [1, -2, 3.5], \"normal\": [0, 0, 1]"),
        with("\"at\": [1, -2, 3.5]", "\"at\": [1, -2, 3.5], \"colour\": 1"),
        with("\"kind\": \"point\"", "\"kind\": \"curve\""),
        with("\"id\": \"Q\"", "\"id\": \"R\""),
        with("\"name\": \"p2\"", "\"name\": \"p1\""),
        with("\"integer\": 5", "\"integer\": 2147483648"),
        with("\"integer\": 5", "\"integer\": -2147483648"),
        with("\"integer\": 5", "\"integer\": 5.5"),
        with("\"integer\": 5", "\"string\": 5"),
        with("{\"integer\": 5}", "{}"),
        with("{\"integer\": 5}", "{\"integer\": 5, \"string\": \"5\"}"),
        with("{\"integer\": 5}", "{\"number\": 5}"),
        with("\"x\"", "\"\\u00e9 \\ud83d\\ude00 \\u0000 \xC3\xA9\""),
        with("\"x\"", "\"\\u00e9 \\ud83d\\ude00 \xC3\xA9\""),
        with("\"x\"", "\"\\udc00\""),
        with("\"x\"", "\"\\ud800\""),
        with("\"x\"", "\"\xC0\x80\""),
        with("\"x\"", "\"\xED\xA0\x80\""),
        with("\"x\"", "\"\xF4\x90\x80\x80\""),
        with("\"x\"", "\"a\x01\""),
        with("\"x\"", "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]"
                      "]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]"),
        with("\"knowledgeType\": null", "\"knowledgeType\": \"Late\""),
        replaced(OneReference(full, R"(, "types": [{"name": "Late", "parent": "RZMPort"}])"), "\"knowledgeType\": null",
                 "\"knowledgeType\": \"Late\""),
        with("\"knowledgeType\": null", "\"knowledgeType\": \"\""),
        // What the platform takes as a C string holds no null character; an id may.
        with("\"name\": \"N\"", "\"name\": \"N\\u0000\""),
        with("\"discipline\": \"D\"", "\"discipline\": \"D\\u0000x\""),
        with("\"b\": {\"integer\": 5}", "\"b\\u0000c\": {\"integer\": 5}"),
        with("\"z\": {\"integer\": -3}", "\"z\\u0000\": {\"integer\": -3}"),
        with("\"name\": \"p1\"", "\"name\": \"p1\\u0000\""),
        with("\"knowledgeType\": null", "\"knowledgeType\": \"RZMPort\\u0000x\""),
        with("\"lateType\": \"L\"", "\"lateType\": \"L\\u0000\""),
        with("\"knowledgeType\": \"K\"", "\"knowledgeType\": \"K\\u0000\""),
        with("\"id\": \"P\"", "\"id\": \"P\\u0000\""),
        OneReference(R"({"id": "R\u0000S"})"),
        OneReference(R"({"id": "R\u0000S", "name": "N"})"),
        OneReference(R"({"id": "R\u0000S"}, {"id": "R\u0000S"})"),
        OneReference(R"({"id": "R\u0000S"}, {"id": "Q", "colour": 1})"),
        OneReference(full, R"(, "types": [{"name": "Late\u0000", "parent": "RZMPort"}])"),
        OneReference(full, R"(, "types": [{"name": "Late", "parent": "RZMPort\u0000x"}])"),
        OneReference(full, R"(, "types": [{"name": "Late", "parent": "RZMPort", "package": "\u0000"}])"),
        OneReference(full, R"(, "instances": [{"id": "I", "reference": "R", "name": "I\u0000"}])"),
        OneReference(full, R"(, "instances": [{"id": "I\u0000", "reference": "R"}],)"
                           R"( "occurrences": [{"id": "O\u0000", "path": ["I\u0000"]}])"),
        with("\"target\": null", "\"target\": \"Nowhere\""),
        with("\"throughPLO\": false", "\"throughPLO\": null"),
        with("\"lateType\": \"L\", ", ""),
        with("\"ports\": [", "\"ports\": [" + manyPorts),
        with("\"features\": [", "\"features\": 1, \"f\": ["),
        "\xEF\xBB\xBF" + OneReference(full),
        OneReference(full) + "x",
        OneReference(full, ", \"colour\": 1"),
        replaced(OneReference(full), "\"version\": 1", "\"version\": 2"),
        replaced(OneReference(full), "\"references\": [", "\"references\": [1, "),
        "{\"format\": \"vyrhost-model\", \"version\": 1, \"references\": {}}",
        "{\"format\": \"vyrhost-model\", \"version\": 1}",
        "[]",
    };
    // These are the fields permitted at the top of a model. The structure's own set does not serve
    // alone: format and version stand beside it in the file and would otherwise be refused as
    // unknown.
    std::set<std::string> allowed = StructureReader::StructureFields();
    allowed.insert({"format", "version"});
    std::size_t streamed = 0;
    for (const std::string& text : models) {
        // Each reading on a document of its own: the whole reading lets each reference's values go.
        const std::string asTheHostReads =
            Outcome([&] { return ModelFile::Read(JsonDocument::Parse("model.json", text)); });
        // The comparison reading is put together by hand from the parsed document: format first,
        // then the unknown fields at the top, then the structure. For a text with two faults this
        // order decides which one is reported, so it has to stay in step with what ModelFile::Read
        // answers.
        const std::string whole = Outcome([&] {
            const JsonDocument document = JsonDocument::Parse("model.json", text);
            StructureReader reader(document);
            reader.RequireFormat(ModelFile::Format, ModelFile::Version);
            reader.OnlyFields(document.Root(), "", allowed);
            return reader.Read();
        });
        EXPECT_EQ(asTheHostReads, whole) << text;
        // Counts the texts that Stream takes by itself. A refusal thrown here is of no interest,
        // since its wording was compared just above.
        try {
            const JsonDocument document = JsonDocument::Parse("model.json", text);
            streamed += StructureReader(document).Stream(ModelFile::Format, ModelFile::Version, allowed) ? 1 : 0;
        } catch (const HostError&) {
        }
    }
    // The comparison alone would also hold if Stream declined every text and the parsed reading
    // did all the work. This lower bound makes sure that the streamed path is really the one being
    // compared for a number of texts.
    EXPECT_GE(streamed, 8u);  // the files it takes are taken without the whole reading
}

// A scenario over a structure that every kind of step can name: a reference with a feature of
// each kind, a reference without representation, an instance, an occurrence and a declared type.
std::string Steps(const std::vector<std::string>& steps, const std::string& structure = std::string())
{
    // The steps are written ahead of the structure, so a reader that goes through the text once
    // meets each step before the references, instances and types it names. A structure given by
    // the caller replaces the whole default one; it is a list of members without a comma at either
    // end.
    std::string text = R"({"format": "vyrhost-scenario", "version": 1, "description": "every step",)"
                       "\n\"steps\": [";
    // The separator is put in front of each step except the first, so an empty list gives an empty
    // array and no stray comma, which JSON would refuse.
    for (std::size_t i = 0; i < steps.size(); ++i) text += (i == 0 ? "\n  " : ",\n  ") + steps[i];
    return text + "],\n" +
           (structure.empty() ? R"("types": [{"name": "Late", "parent": "SharedSupportPart"}],
"references": [{"id": "R", "features": [{"id": "P", "kind": "point", "at": [0, 0, 0]},
  {"id": "E", "kind": "plane", "origin": [0, 0, 0], "normal": [1, 0, 0]},
  {"id": "O", "kind": "plane", "origin": [0, 5, 0], "normal": [0, 1, 0]},
  {"id": "L", "kind": "line", "origin": [0, 0, 0], "direction": [0, 0, 1]},
  {"id": "A", "kind": "axis-system", "origin": [0, 0, 0]},
  {"id": "Z", "kind": "reference-plane", "position": 1}]},
  {"id": "Rack", "representation": false}],
"instances": [{"id": "I", "reference": "R", "parent": "Rack"}],
"occurrences": [{"id": "C", "path": ["I"]}])"
                              : structure) +
           "\n}\n";
}

// What a reading of a scenario gives: its structure (as Outcome gives it) and its steps, or its
// refusal.
struct ScenarioOutcome {
    std::string outcome;
    // Kept as typed steps and compared with their own operator rather than through JSON. After a
    // refusal the list stays empty, so two refused readings differ only by their messages.
    std::vector<StepDescription> steps;
};

// The structure goes through Outcome, which gives models and scenarios the same text form. A
// refusal gets the same "refused: " prefix there and here, so both kinds of answer can be compared
// as plain strings.
ScenarioOutcome OutcomeOf(const std::function<Scenario()>& read)
{
    ScenarioOutcome outcome;
    try {
        Scenario scenario = read();
        outcome.outcome = Outcome([&] { return scenario.model; });
        outcome.steps = std::move(scenario.steps);
    } catch (const HostError& error) {
        outcome.outcome = std::string("refused: ") + error.what();
    }
    return outcome;
}

// The reading as the host does it, which takes the steps straight from the parser's events and reads
// them quietly, answers exactly as the reading of the parsed document: the same steps, the same
// refusal.
TEST(ScenarioReader, StreamedStepsAreTakenAndRefusedExactlyAsTheParsedOnes)
{
    // The cases below replace steps by their index, counted from 0: 6 adds the section S1, 7 adds
    // one without an id, 8 adds S2, 10 removes S1, and 16 adds S3 with features of the wrong kinds
    // while expecting a failure. Put a new step at the end, or adjust those indices, since a step
    // inserted earlier would make the replacements hit other steps without any error.
    const std::vector<std::string> every = {
        R"({"do": "MakeSupport", "on": "R", "type": "Late", "expect": "S_OK", "note": "typed"})",
        R"({"do": "MakeEquipment", "on": "R", "type": null, "expect": "E_FAIL"})",
        R"({"do": "MakeSupport", "on": "Rack", "type": "SharedSupportPart"})",
        R"({"do": "SetSubType", "on": "I", "subType": "Bracket"})",
        R"({"do": "GetSubType", "on": "C", "expectValue": "Bracket", "expect": "0x0"})",
        R"({"do": "GetSubType", "on": "R", "expectValue": null, "note": null})",
        R"({"do": "AddAdvancedSection", "on": "R", "entryPoint": "P", "entryPlane": "E", "outputPlane": "Z",)"
        R"( "basePlane": null, "as": "S1"})",
        R"({"outputPlane": null, "entryPlane": "O", "entryPoint": null, "on": "R", "do": "AddAdvancedSection"})",
        R"({"do": "AddProfiledSection", "on": "R", "axisSystem": "A", "depth": 0.1, "height": 5,)"
        R"( "width": 18446744073709551615, "shape": 1, "arrangement": -0, "as": "S2"})",
        R"({"do": "AddProfiledSection", "on": "R", "axisSystem": "P", "depth": null, "height": -1e-300,)"
        R"( "width": -0.0, "shape": -7, "arrangement": 2147483647, "expect": "0x80004005"})",
        R"({"do": "RemoveSection", "on": "R", "section": "S1", "expect": "S_OK"})",
        R"({"do": "RemoveSection", "on": "R", "section": null})",
        R"({"do": "RemoveSection", "on": "R", "port": "QEFSUPPORT-RefPoint1"})",
        R"({"do": "AddSection", "on": "C", "entryPoint": "P", "entryPlane": "E", "entryLine": "L", "basePlane": "O"})",
        R"({"do": "AddSection", "on": "I", "entryPoint": "P", "entryPlane": "Z", "entryLine": null})",
        R"({"do": "SetOutputPlane", "on": "R", "plane": "O", "expect": "E_INVALIDARG"})",
        R"({"do": "AddAdvancedSection", "on": "R", "entryPoint": "E", "entryPlane": "P", "outputPlane": "L",)"
        R"( "as": "S3", "expect": "E_FAIL"})",
        R"({"do": "show", "on": "C", "note": "\u00e9 \ud83d\ude00 \u0000 x"})",
    };
    // The steps above, the one at index replaced by another.
    const auto replaced = [&](std::size_t index, const std::string& step) {
        // Works on a copy, so a case never affects the next. Replacing a step also takes away the
        // id it gave: without step 6 there is no S1 for step 10 to remove, and that text is wrong
        // in two places, of which both readings must report the same one.
        std::vector<std::string> steps = every;
        steps[index] = step;
        return Steps(steps);
    };
    // The steps above with one more at their end.
    const auto added = [&](const std::string& step) {
        // The additional step comes after all the others, so the ids S1, S2 and S3 are already
        // taken when it is read, and a refusal has to count the whole list to name its step.
        std::vector<std::string> steps = every;
        steps.push_back(step);
        return Steps(steps);
    };
    // A step with 42 fields, of which f0 to f39 are unknown. It is far wider than any real step,
    // so a reading that sets aside room for a fixed number of fields has to cope with the excess,
    // and both readings must still name the same field.
    std::string many = R"({"do": "show", "on": "R")";
    for (int i = 0; i < 40; ++i) many += ", \"f" + std::to_string(i) + "\": 1";
    many += "}";
    // The beginning of a step that is valid so far, ending in a comma and a space. Each case adds
    // the output plane and whatever it wants to test, together with the closing brace.
    const std::string advanced = R"({"do": "AddAdvancedSection", "on": "R", "entryPoint": "P", "entryPlane": "E", )";
    // As with the models, the cases carry no expected answer. Many come in pairs that differ in
    // one respect, for instance a base plane of the wrong kind with S_OK, S_FALSE or E_FAIL
    // expected, because a step that expects a failure may pass what would be refused otherwise.
    // Ids given twice are tried in both directions: a later step repeating S1, and step 7 taking
    // S2 ahead of the step that also gives it.
    const std::vector<std::string> scenarios = {
        Steps(every),
        Steps({}),
        Steps({R"({"do": "show", "on": "R"})"}, R"("references": [{"id": "R"}])"),
        // The steps before the structure they name.
        "{\"steps\": [{\"do\": \"show\", \"on\": \"I\"}], \"format\": \"vyrhost-scenario\", \"version\": 1,\n"
        "\"instances\": [{\"id\": \"I\", \"reference\": \"R\"}], \"references\": [{\"id\": \"R\"}]}",
        added(R"({"do": "show", "on": "R", "colour": "red"})"),
        added(R"({"do": "show", "on": "R", "Note": "x"})"),
        added(R"({"do": "show", "on": "R", "a/b~": 1})"),
        added(R"({"on": "R"})"),
        added(R"({"on": "R", "colur": 1})"),
        added(R"({})"),
        added(R"({"do": "Show", "on": "R"})"),
        added(R"({"do": "", "on": "R"})"),
        added(R"({"do": null, "on": "R"})"),
        added(R"({"do": 1, "on": "R"})"),
        added(R"({"do": "show"})"),
        added(R"({"do": "show", "on": "Nowhere"})"),
        added(R"({"do": "show", "on": "P"})"),
        added(R"({"do": "MakeSupport", "on": "I"})"),
        added(R"({"do": "show", "on": "R", "expect": "nope"})"),
        added(R"({"do": "show", "on": "R", "expect": null})"),
        added(R"({"do": "show", "on": "R", "expect": ""})"),
        added(R"({"do": "show", "on": "R", "expect": 0})"),
        added(R"({"do": "show", "on": "R", "note": 1})"),
        added(R"({"do": "show", "on": "R", "on": "R"})"),
        added(R"({"do": "show", "on": "R", "note": {"a": 1}})"),
        added(R"({"do": "show", "on": "R", "note": []})"),
        added(R"({"do": "show", "on": "R", "note": true})"),
        added(many),
        added("1"),
        added("[]"),
        added("null"),
        added(R"({"do": "show", "on": "R", "note": "\udc00"})"),
        added("{\"do\": \"show\", \"on\": \"R\", \"note\": \"\xC0\x80\"}"),
        added(R"({"do": "show", "on": "R", "note": 1e400})"),
        added(R"({"do": "show", "on": "R", "note": "x")"),
        added(R"({"do": "MakeSupport", "on": "R", "type": "Bench"})"),
        added(R"({"do": "MakeSupport", "on": "R", "type": ""})"),
        added(R"({"do": "MakeSupport", "on": "R", "type": 1})"),
        added(R"({"do": "SetSubType", "on": "R"})"),
        added(R"({"do": "SetSubType", "on": "R", "subType": ""})"),
        added(R"({"do": "SetSubType", "on": "R", "subType": null})"),
        added(R"({"do": "GetSubType", "on": "R", "expectValue": 1})"),
        added(R"({"do": "GetSubType", "on": "R", "expectValue": "x", "subType": "y"})"),
        added(advanced + R"("outputPlane": "O", "entryLine": "L"})"),
        added(advanced + R"("outputPlane": "P"})"),
        added(advanced + R"("outputPlane": "Nowhere"})"),
        added(advanced + R"("outputPlane": 5})"),
        added(advanced + R"("outputPlane": "O", "basePlane": "A", "expect": "S_OK"})"),
        added(advanced + R"("outputPlane": "O", "basePlane": "A", "expect": "S_FALSE"})"),
        added(advanced + R"("outputPlane": "O", "basePlane": "A", "expect": "E_FAIL"})"),
        added(R"({"do": "AddAdvancedSection", "on": "R", "entryPoint": "P", "outputPlane": "O"})"),
        added(advanced + R"("outputPlane": "O", "as": "P"})"),
        added(advanced + R"("outputPlane": "O", "as": "I"})"),
        added(advanced + R"("outputPlane": "O", "as": ""})"),
        added(advanced + R"("outputPlane": "O", "as": 1})"),
        added(advanced + R"("outputPlane": "O", "as": null})"),
        // An "as" id another step gave, before or after.
        added(advanced + R"("outputPlane": "O", "as": "S1"})"),
        added(advanced + R"("outputPlane": "O", "as": "S2"})"),
        replaced(7, advanced + R"("outputPlane": "O", "as": "S2"})"),
        replaced(7, advanced + R"("outputPlane": "O", "as": "S4"})"),
        replaced(16,
                 R"({"do": "AddAdvancedSection", "on": "R", "entryPoint": "E", "entryPlane": "P", "outputPlane": "L",)"
                 R"( "as": "S1", "expect": "E_FAIL"})"),
        // A knowledge type or a subtype holding a null character.
        added(R"({"do": "MakeSupport", "on": "R", "type": "Late\u0000"})"),
        added(R"({"do": "MakeEquipment", "on": "R", "type": "SharedSupportPart\u0000x"})"),
        added(R"({"do": "SetSubType", "on": "R", "subType": "a\u0000b"})"),
        Steps({R"({"do": "show", "on": "R"})"}, R"("references": [{"id": "R", "name": "N\u0000"}])"),
        replaced(8, R"({"do": "AddProfiledSection", "on": "R", "axisSystem": "A", "depth": "deep", "height": 0,)"
                    R"( "width": 0, "shape": 0, "arrangement": 0})"),
        replaced(8, R"({"do": "AddProfiledSection", "on": "R", "axisSystem": "A", "depth": null, "height": 0,)"
                    R"( "width": 0, "shape": 0, "arrangement": 0})"),
        replaced(8, R"({"do": "AddProfiledSection", "on": "R", "axisSystem": "A", "depth": true, "height": 0,)"
                    R"( "width": 0, "shape": 0, "arrangement": 0})"),
        replaced(8, R"({"do": "AddProfiledSection", "on": "R", "axisSystem": "A", "depth": 0, "height": 0,)"
                    R"( "width": 0, "shape": 1.0, "arrangement": 0})"),
        replaced(8, R"({"do": "AddProfiledSection", "on": "R", "axisSystem": "A", "depth": 0, "height": 0,)"
                    R"( "width": 0, "shape": 2, "arrangement": 0})"),
        replaced(8, R"({"do": "AddProfiledSection", "on": "R", "axisSystem": "A", "depth": 0, "height": 0,)"
                    R"( "width": 0, "shape": 2147483648, "arrangement": 0, "expect": "E_FAIL"})"),
        replaced(8, R"({"do": "AddProfiledSection", "on": "R", "axisSystem": "A", "depth": 0, "height": 0,)"
                    R"( "width": 0, "shape": -2147483649, "arrangement": 0, "expect": "E_FAIL"})"),
        replaced(8, R"({"do": "AddProfiledSection", "on": "R", "axisSystem": "A", "depth": 0, "height": 0,)"
                    R"( "width": 0, "shape": 18446744073709551615, "arrangement": 0, "expect": "E_FAIL"})"),
        replaced(8, R"({"do": "AddProfiledSection", "on": "R", "axisSystem": "A", "depth": 0, "height": 0,)"
                    R"( "width": 0, "shape": -2147483648, "arrangement": 0, "expect": "E_FAIL"})"),
        replaced(8, R"({"do": "AddProfiledSection", "on": "R", "axisSystem": "A", "depth": 0, "height": 0,)"
                    R"( "width": 0, "shape": 0})"),
        replaced(8, R"({"do": "AddProfiledSection", "on": "R", "axisSystem": "E", "depth": 0, "height": 0,)"
                    R"( "width": 0, "shape": 0, "arrangement": 0})"),
        replaced(10, R"({"do": "RemoveSection", "on": "R", "section": "S1", "port": "p"})"),
        replaced(10, R"({"do": "RemoveSection", "on": "R"})"),
        replaced(10, R"({"do": "RemoveSection", "on": "R", "section": "S9"})"),
        replaced(6, R"({"do": "RemoveSection", "on": "R", "section": "S2"})"),  // made by a later step
        replaced(10, R"({"do": "RemoveSection", "on": "R", "section": 1})"),
        replaced(10, R"({"do": "RemoveSection", "on": "R", "section": ""})"),
        replaced(10, R"({"do": "RemoveSection", "on": "R", "port": ""})"),
        replaced(10, R"({"do": "RemoveSection", "on": "R", "port": null})"),
        replaced(10, R"({"do": "RemoveSection", "on": "I", "section": "S1"})"),
        added(R"({"do": "AddSection", "on": "C", "entryPoint": "P", "entryPlane": "E", "entryLine": "P"})"),
        added(R"({"do": "SetOutputPlane", "on": "R"})"),
        added(R"({"do": "SetOutputPlane", "on": "R", "plane": "Z", "entryLine": "L"})"),
        // What the structure refuses comes first, wherever the steps are refused.
        Steps({R"({"do": "show", "on": "R", "colour": "red"})"}, R"("references": [{"id": "R", "colour": 1}])"),
        Steps({R"({"do": "show", "on": "R", "colour": "red"})"},
              R"("references": [{"id": "R"}], "instances": [{"id": "I", "reference": "Q"}])"),
        Steps({R"({"do": "show", "on": "R"})"}, R"("references": [{"id": "R"}], "instances": [{"id": "R"}])"),
        R"({"format": "vyrhost-scenario", "version": 1, "references": []})",
        R"({"format": "vyrhost-scenario", "version": 1, "references": [], "steps": {}})",
        R"({"format": "vyrhost-scenario", "version": 1, "references": [], "steps": null})",
        R"({"format": "vyrhost-scenario", "version": 1, "references": [], "steps": [], "steps": []})",
        R"({"format": "vyrhost-scenario", "version": 2, "references": [], "steps": []})",
        R"({"format": "vyrhost-model", "version": 1, "references": [], "steps": []})",
    };
    std::size_t streamed = 0;
    for (const std::string& text : scenarios) {
        // Needed to tell the cases apart: the comparison of the steps below reports only that they
        // differ, not where or for which text.
        SCOPED_TRACE(text);
        // Each reading on a document of its own, as the host reads each file once.
        const ScenarioOutcome asTheHostReads =
            OutcomeOf([&] { return ScenarioReader::Read(JsonDocument::Parse("scenario.json", text)); });
        // Parsed is called directly so that the streamed path cannot take part. If both sides went
        // through Read, a fault in the streaming would show up equally in both answers.
        const ScenarioOutcome parsed =
            OutcomeOf([&] { return ScenarioReader::Parsed(JsonDocument::Parse("scenario.json", text)); });
        EXPECT_EQ(asTheHostReads.outcome, parsed.outcome);
        EXPECT_TRUE(asTheHostReads.steps == parsed.steps);
        try {
            // A separate call, because Read does not tell which path it took. Refusals are passed
            // over here, their messages having been compared already.
            if (ScenarioReader::Streamed(JsonDocument::Parse("scenario.json", text))) ++streamed;
        } catch (const HostError&) {
        }
    }
    EXPECT_GE(streamed, 9u);  // the files it takes are taken without the parsed document
}

// A status is either a known name, in exactly its own letters, or 0x followed by one to eight hex
// digits.
TEST(StatusName, ReadsNamesAndUpToEightHexDigits)
{
    EXPECT_EQ(StatusName::Parse("E_NOINTERFACE"), E_NOINTERFACE);
    EXPECT_EQ(StatusName::Parse("0x80004005"), E_FAIL);
    // All 32 bits set, which as a signed HRESULT is -1. A parser going through a signed 32-bit
    // number would find this value out of range, so the full unsigned range has to be taken before
    // the conversion.
    EXPECT_EQ(StatusName::Parse("0xffffffff"), static_cast<HRESULT>(0xFFFFFFFFu));
    // Each of these comes close to a valid status: a prefix without digits, a sign before or after
    // the prefix, a ninth digit, a letter that is no hex digit, a known name in small letters and
    // a number without the prefix. Each must give no value rather than a partial one.
    for (const char* refused : {"0x", "-0x1", "+0x1", "0x-1", "0x+1", "0x123456789", "0x1g", "s_ok", "1"})
        EXPECT_EQ(StatusName::Parse(refused), std::nullopt) << refused;
}

// A session with the module loaded and a structure built from a model's or scenario's text.
class HostLibrary : public ::testing::Test {
protected:
    // The builder is a temporary, and what it builds stays in registry_, where the tests look
    // objects up by id. An id keeps its first object, so a test that builds the same ids again has
    // to clear the registry in between.
    void Build(const ModelDescription& model) { ModelBuilder("model.json", registry_).Build(model); }
    void BuildModel(const std::string& text) { Build(ModelFile::Read(JsonDocument::Parse("model.json", text))); }

    // The registry is emptied while the session is still open, and only then is the session
    // closed. Keep this order, so that nothing the tests built is let go after the session it was
    // built in has ended.
    void TearDown() override
    {
        registry_.Clear();
        host_.Close();
    }

    // Declared ahead of the registry, so it is constructed first and destroyed last; the members
    // thereby follow the same order as TearDown even if a test leaves early.
    HostSession host_{HostSession::ModulePath(VYR_MODULE_PATH)};
    ObjectRegistry registry_;
};

TEST_F(HostLibrary, RunnerExecutesEachTypedStepAndStopsAtTheFirstUnexpectedAnswer)
{
    const Scenario scenario = Read(OneStep(R"({"do": "MakeSupport", "on": "R", "expect": "S_OK"},
    {"do": "AddProfiledSection", "on": "R", "axisSystem": "A", "depth": 0.1, "height": 0.05, "width": 0.3,
     "shape": 1, "arrangement": 0, "as": "S"},
    {"do": "RemoveSection", "on": "R", "section": "S", "expect": "S_OK"},
    {"do": "MakeSupport", "on": "R", "expect": "S_OK"},
    {"do": "show", "on": "R"})"));
    // The steps name their objects by id and the runner finds them in the registry, so the
    // structure has to be built before Run.
    Build(scenario.model);
    std::ostringstream out;
    StepRunner runner("scenario.json", registry_, out, true, [](int step) { return 8 + step; });
    EXPECT_FALSE(runner.Run(scenario.steps)) << "the second MakeSupport succeeded";
    ASSERT_EQ(runner.Failures().size(), 1u);
    const json& failure = runner.Failures()[0];
    EXPECT_EQ(failure["message"], "scenario.json: line 12: step 4 (MakeSupport on R): answered E_FAIL, expected S_OK");
    EXPECT_EQ(failure["hints"],
              json::array({"\"R\" is typed already (discipline SharedSupportPart): a reference is typed once"}));
    // Five steps were given and four were answered, the failed one included, which leaves one. The
    // failed step has a result of its own and does not count as not run.
    EXPECT_EQ(runner.NotRun(), 1u);
    const json& results = runner.Results();
    ASSERT_EQ(results.size(), 4u);  // the show never ran
    EXPECT_EQ(results[1]["status"], "S_OK");
    // The section's name is also the name of the port that the step added, and the removal by the
    // id S has to lead back to this same port.
    EXPECT_EQ(results[1]["section"], "ROUTINGSECTION.1");
    EXPECT_EQ(results[1]["portsAdded"], json::array({"ROUTINGSECTION.1"}));
    EXPECT_EQ(results[2]["portsRemoved"], json::array({"ROUTINGSECTION.1"}));
    EXPECT_EQ(results[3]["ok"], false);
    EXPECT_EQ(out.str(), "");  // quiet
}

// What one step leaves on its reference is what the next step on it starts from, whether a step on
// another reference or a failure comes between.
TEST_F(HostLibrary, EachStepTellsThePortsAndFeaturesItChangedOnItsReference)
{
    const std::string profiled = R"("depth": 0.1, "height": 0.05, "width": 0.3, "shape": 1, "arrangement": 0)";
    // The steps on R are interrupted by a step on Q and by a failure, which would both expose a
    // runner that compares with the last step run instead of the last state of the same reference.
    // The section on A gets the id S, while those on B are left without one and can be removed
    // only by port.
    const Scenario scenario = Read(R"({"format": "vyrhost-scenario", "version": 1, "references": [
      {"id": "R", "features": [{"id": "A", "kind": "axis-system", "origin": [0, 0, 0]},
                               {"id": "B", "kind": "axis-system", "origin": [1, 0, 0]}]},
      {"id": "Q", "features": [{"id": "C", "kind": "axis-system", "origin": [0, 0, 0]}]}],
      "steps": [{"do": "MakeSupport", "on": "R"},
        {"do": "AddProfiledSection", "on": "R", "axisSystem": "A", )" +
                                   profiled + R"(, "as": "S"},
        {"do": "AddProfiledSection", "on": "R", "axisSystem": "B", )" +
                                   profiled + R"(},
        {"do": "MakeSupport", "on": "Q"},
        {"do": "RemoveSection", "on": "R", "section": "S"},
        {"do": "AddProfiledSection", "on": "R", "axisSystem": "B", )" +
                                   profiled + R"(},
        {"do": "RemoveSection", "on": "R", "port": "ROUTINGSECTION.2"},
        {"do": "AddProfiledSection", "on": "R", "axisSystem": "A", )" +
                                   profiled + R"(}]})");
    Build(scenario.model);
    std::ostringstream out;
    StepRunner runner("scenario.json", registry_, out, true);
    // The second argument lets the run go on after a failure; without it the last two steps would
    // have no results. The answer is still false, because one step failed.
    EXPECT_FALSE(runner.Run(scenario.steps, true));  // the second addition on B fails
    // What a step is expected to report: the ports that came, the ports that went and the change
    // in the number of features of its reference.
    struct Change {
        json added, removed;
        int features;
    };
    const json none = json::array();
    // One row for each step. Steps 2 and 3 add ROUTINGSECTION.1 and .2; step 5 removes the first
    // and step 7 the second, each taking one feature with it. By then no routing section is left,
    // so step 8 is given number 1 again. Step 6 fails and reports no change, and step 7 must show
    // only its own removal.
    const std::vector<Change> expected = {{none, none, 0},
                                          {json::array({"ROUTINGSECTION.1"}), none, 0},
                                          {json::array({"ROUTINGSECTION.2"}), none, 0},
                                          {none, none, 0},
                                          {none, json::array({"ROUTINGSECTION.1"}), -1},
                                          {none, none, 0},
                                          {none, json::array({"ROUTINGSECTION.2"}), -1},
                                          {json::array({"ROUTINGSECTION.1"}), none, 0}};
    const json& results = runner.Results();
    ASSERT_EQ(results.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i + 1));
        // Index 5 is step 6, the addition on B while the earlier section on B is still there. It
        // is the one step of the eight that must fail.
        EXPECT_EQ(results[i]["ok"], i != 5);
        EXPECT_EQ(results[i]["portsAdded"], expected[i].added);
        EXPECT_EQ(results[i]["portsRemoved"], expected[i].removed);
        EXPECT_EQ(results[i]["featureCountChange"], expected[i].features);
    }
}

// A part's reference planes are labelled by the reference that holds the part, unless declared: also
// those of a reference recorded after a first label was asked.
TEST_F(HostLibrary, ReferencePlanesAreLabelledByTheReferenceOfTheirPart)
{
    // R declares its third reference plane under the id Z and Q declares none, so both ways of
    // labelling occur: by the declared id, or by the reference and the plane's name.
    BuildModel(R"({"format": "vyrhost-model", "version": 1, "references": [
      {"id": "R", "features": [{"id": "Z", "kind": "reference-plane", "position": 3}]}, {"id": "Q"}]})");
    // Fetches the plane from the reference's part by position, without the registry, so the
    // registry has to recognise an object that it may never have been told about.
    const auto plane = [](const VYRBaseUnknown_var& reference, int position) {
        return VYRModel::ReferencePlane(VYRModel::PartOf(reference), position);
    };
    const VYRBaseUnknown_var r = registry_.Find("R")->object;
    EXPECT_EQ(registry_.LabelOf(plane(r, 3)), "Z");
    // Position 2 was not declared, so its label is made from the owner's id and the name of the
    // plane, giving "R/YZ". The placement keeps the owner and the position apart as well, which
    // saves a caller from taking the label to pieces.
    const ObjectRegistry::Placement yz = registry_.PlaceOf(plane(r, 2));
    EXPECT_EQ(yz.label, "R/YZ");
    EXPECT_EQ(yz.owner, "R");
    EXPECT_EQ(yz.referencePlane, 2);
    EXPECT_EQ(registry_.LabelOf(plane(registry_.Find("Q")->object, 1)), "Q/XY");

    // Created directly instead of by the builder, and after labels have already been asked for. A
    // registry that gathered the owners of all parts once, at the first question, would not know
    // this one.
    const VYRBaseUnknown_var later = VYRModel::Reference("Later");
    ASSERT_TRUE(registry_.Add("T", ObjectRegistry::Kind::Reference, later, "T"));
    // The second Add under T is turned down and changes nothing: the planes of the first object
    // still belong to T afterwards. The label uses T, as it was recorded, and not "Later", the
    // text the reference was created with.
    EXPECT_FALSE(registry_.Add("T", ObjectRegistry::Kind::Reference, r, "T"));  // an id keeps its first object
    EXPECT_EQ(registry_.PlaceOf(plane(later, 1)).owner, "T");
    EXPECT_EQ(registry_.LabelOf(plane(later, 1)), "T/XY");
}

// A support whose ports are given as "name": "target feature" (null: pointing nowhere).
std::string SupportModel(const std::string& ports)
{
    // One support S with a feature for each role: the point P, the plane E to enter by, the line L
    // and the plane O for the output. The ports are inserted as they are, separated by commas with
    // none at the end; an empty text gives a support without ports.
    return R"({"format": "vyrhost-model", "version": 1, "references": [
      {"id": "S", "discipline": "SharedSupportPart",
       "features": [{"id": "P", "kind": "point", "at": [0, 0, 0]},
                    {"id": "E", "kind": "plane", "origin": [0, 0, 0], "normal": [1, 0, 0]},
                    {"id": "L", "kind": "line", "origin": [0, 0, 0], "direction": [0, 0, 1]},
                    {"id": "O", "kind": "plane", "origin": [0, 1, 0], "normal": [0, 1, 0]}],
       "ports": [)" +
           ports + "]}]}";
}

std::vector<std::string> Kinds(const json& verdict)
{
    std::vector<std::string> kinds;
    // Kinds are collected in the order of the reasons, so the tests fix that order too. A kind
    // that is not a string makes the conversion throw, which fails the test.
    for (const json& reason : verdict["reasons"]) kinds.push_back(reason["kind"]);
    return kinds;
}

TEST_F(HostLibrary, CheckExplainsTheSectionsTheModuleCounts)
{
    // The four ports of one whole section. In these names the entry plane of section N is
    // RefPlane1.N, while RefPlane2 is the output plane of the entire support and not the plane of
    // a second section; the entry point and the line carry the section's number directly.
    const std::string complete = R"({"name": "QEFSUPPORT-RefPoint1", "target": "P"},
        {"name": "QEFSUPPORT-RefPlane1.1", "target": "E"}, {"name": "QEFSUPPORT-RefLine1", "target": "L"},
        {"name": "QEFSUPPORT-RefPlane2", "target": "O"})";
    struct Case {
        const char* name;
        std::string ports;
        std::vector<std::string> kinds;
    };
    // Each case states the reasons in the order the check gives them. In the skipped section, for
    // example, the ports hold points 1 and 3 but nothing for 2, and the check reports an
    // incomplete section and then no section. With two ports only, the output plane is there, so
    // unlike the case without ports just one reason remains.
    const std::vector<Case> cases = {
        {"complete", complete, {}},
        // The module counts a second section for the port it cannot number, and finds nothing under 2.
        {"an entry point numbered 12",
         complete + R"(, {"name": "QEFSUPPORT-RefPoint12", "target": "P"})",
         {"incomplete-section", "unreadable-number"}},
        {"a section skipped",
         complete + R"(, {"name": "QEFSUPPORT-RefPoint3", "target": "P"})",
         {"incomplete-section", "no-section"}},
        {"no ports", "", {"no-section", "no-output-plane"}},
        {"two ports only",
         R"({"name": "QEFSUPPORT-RefPoint1", "target": "P"}, {"name": "QEFSUPPORT-RefPlane2", "target": "O"})",
         {"no-section"}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        BuildModel(SupportModel(each.ports));
        const std::vector<std::string> before = VYRModel::PortNames(registry_.Find("S")->object);
        const json verdict = SupportCheck::Collect(registry_, "S");
        EXPECT_EQ(Kinds(verdict), each.kinds) << verdict.dump(2);
        // Being valid and giving reasons have to exclude each other: an empty list of reasons
        // means valid, and a single reason is enough to make it false.
        EXPECT_EQ(verdict["valid"], each.kinds.empty());
        EXPECT_EQ(VYRModel::PortNames(registry_.Find("S")->object), before);  // it changes nothing
        // Every case builds its own S, and the registry keeps the first object under an id, so
        // without this the next case would meet the support of the previous one.
        registry_.Clear();
    }
}

// The check looks a short listing's names up along it and a long one's in a hashed index: ports
// of no role placed before the others leave every reason, its ports and its words as they were.
TEST_F(HostLibrary, CheckFindsTheSameAmongFewPortsAndMany)
{
    // Twenty ports named Extra.1 to Extra.20, all pointing at P and ending in a comma, so they can
    // be put in front of any list. The complete support thus has 4 ports in one build and 24 in
    // the other, and each port that matters moves 20 places back.
    std::string padding;
    for (int n = 1; n <= 20; ++n) padding += R"({"name": "Extra.)" + std::to_string(n) + R"(", "target": "P"}, )";
    // The supports are chosen so that the check has to look up names that exist, names that do
    // not, ports with the wrong kind of target and numbers it cannot read. A difference between
    // the two ways of lookup in any of these would change a reason.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"complete", R"({"name": "QEFSUPPORT-RefPoint1", "target": "P"},
            {"name": "QEFSUPPORT-RefPlane1.1", "target": "E"}, {"name": "QEFSUPPORT-RefLine1", "target": "L"},
            {"name": "QEFSUPPORT-RefPlane2", "target": "O"})"},
        {"wrong kinds and a port to nothing", R"({"name": "QEFSUPPORT-RefPoint1", "target": "E"},
            {"name": "QEFSUPPORT-RefPlane1.1", "target": null}, {"name": "QEFSUPPORT-RefLine1", "target": "O"},
            {"name": "QEFSUPPORT-RefPlane2", "target": "L"})"},
        {"no entry plane, a base plane of no section, an unreadable number",
         R"({"name": "QEFSUPPORT-RefPoint1", "target": "P"}, {"name": "QEFSUPPORT-RefLine1", "target": "L"},
            {"name": "QEFSUPPORT-RefBasePlane.3", "target": "E"}, {"name": "ROUTINGSECTION.12", "target": "P"},
            {"name": "QEFSUPPORT-RefPlane2", "target": "O"})"},
        {"a second section incomplete", R"({"name": "QEFSUPPORT-RefPoint1", "target": "P"},
            {"name": "QEFSUPPORT-RefPlane1.1", "target": "E"}, {"name": "QEFSUPPORT-RefLine1", "target": "L"},
            {"name": "QEFSUPPORT-RefPlane2", "target": "O"}, {"name": "QEFSUPPORT-RefPoint2", "target": "P"})"},
    };
    for (const auto& [name, ports] : cases) {
        SCOPED_TRACE(name);
        BuildModel(SupportModel(ports));
        const json few = SupportCheck::Collect(registry_, "S");
        registry_.Clear();
        BuildModel(SupportModel(padding + ports));
        const json many = SupportCheck::Collect(registry_, "S");
        registry_.Clear();
        // The whole verdicts are compared, so the order of the reasons and their wording count as
        // well as their kinds. The next line guards against both being wrong in the same way: only
        // the first support is valid.
        EXPECT_EQ(many, few);
        EXPECT_EQ(few["valid"], std::string(name) == "complete") << few.dump(2);
    }
}

// A port whose name cannot be read is listed without a name, not under the one read before it,
// whatever the listing is asked for.
TEST_F(HostLibrary, PortListingLeavesANameItCannotReadEmpty)
{
    BuildModel(SupportModel(R"({"name": "QEFSUPPORT-RefPoint1", "target": "P"},
        {"name": "QEFSUPPORT-RefPlane1.1", "target": "E"})"));
    const VYRBaseUnknown_var reference = registry_.Find("S")->object;
    // The listing is asked for in full and then with both options off, as a name could be carried
    // over from the port before on either path.
    for (const PortListing::Asked asked : {PortListing::Asked(), PortListing::Asked{false, false}}) {
        // Makes the second reading of a name fail, which is that of the plane's port. It is armed
        // anew in each round because the count has to start again for each listing.
        VYRFaultGate::Arm("VYRIPLMPort::GetName", 2, VYRFaultMode::Status);
        const std::vector<PortListing::Port> listed = PortListing::Of(reference, asked);
        // Disarmed before the first assertion: ASSERT_EQ leaves the test at once when it fails,
        // and a fault still armed would then strike in whatever test runs next.
        VYRFaultGate::Disarm();
        ASSERT_EQ(listed.size(), 2u);
        EXPECT_EQ(listed[0].name, "QEFSUPPORT-RefPoint1");
        EXPECT_EQ(listed[1].name, "");
        EXPECT_EQ(listed[1].kind, "Plane");  // the rest of the port is read as ever
        EXPECT_EQ(listed[1].coordinates.size(), asked.coordinates ? 2u : 0u);
    }
}

// A command binds a support's definition once, to tell a support, and hands it to what it asks: a
// definition bound again after the first was let go would load the support again, listing its
// ports once more.
TEST_F(HostLibrary, ReportCheckAndDrawingUseTheDefinitionTheyAreHanded)
{
    const std::string complete = R"({"name": "QEFSUPPORT-RefPoint1", "target": "P"},
        {"name": "QEFSUPPORT-RefPlane1.1", "target": "E"}, {"name": "QEFSUPPORT-RefLine1", "target": "L"},
        {"name": "QEFSUPPORT-RefPlane2", "target": "O"})";
    BuildModel(SupportModel(complete));
    const VYRBaseUnknown_var object = registry_.Find("S")->object;
    // Counts how often the ports are listed while ask runs. The journal covers only the time
    // between Start and Stop, so the building of the model and the other measurements do not enter
    // the number.
    const auto listings = [](const std::function<void()>& ask) {
        VYRJournal::Start();
        ask();
        VYRJournal::Stop();
        return VYRJournal::Count("VYRIPLMPorts::ListPorts");
    };
    SupportDrawing drawing;
    using Ask = std::function<void(const VYRIEnsSupportDefinition_var*)>;
    // Each asker runs in two ways: with a null pointer it calls the form that binds a definition
    // itself, otherwise it passes on the one it was handed. Their answers are dropped, since only
    // the listings they cause are counted here.
    const std::vector<std::pair<const char*, Ask>> askers = {
        {"report",
         [&](const VYRIEnsSupportDefinition_var* handed) {
             handed ? SupportReport::Read(registry_, "S", *handed) : SupportReport::Read(registry_, "S");
         }},
        {"check",
         [&](const VYRIEnsSupportDefinition_var* handed) {
             handed ? SupportCheck::Collect(registry_, "S", *handed) : SupportCheck::Collect(registry_, "S");
         }},
        {"drawing",
         [&](const VYRIEnsSupportDefinition_var* handed) {
             handed ? drawing.Add(registry_, "S", *handed) : drawing.Add(registry_, "S");
         }},
    };
    for (const auto& asker : askers) {
        SCOPED_TRACE(asker.first);
        const Ask& ask = asker.second;  // a plain reference: lambdas capture no structured binding in clang 14
        const int alone = listings([&] { ask(nullptr); });  // binds its own
        // The definition is bound inside the measured call, so the cost of loading the support is
        // included. The sum must equal that of asking alone: one load either way, with none added
        // for the handed definition.
        const int handed = listings([&] {
            const VYRIEnsSupportDefinition_var definition(object);
            ask(&definition);
        });
        // The contrast: a definition is bound and let go by the assignment of nullptr before the
        // question, which then has to bind another. This must cost exactly one listing more, and
        // it shows that the count would notice a definition bound twice.
        const int boundAgain = listings([&] {
            VYRIEnsSupportDefinition_var definition(object);
            definition = nullptr;
            ask(nullptr);
        });
        EXPECT_EQ(handed, alone);
        EXPECT_EQ(boundAgain, alone + 1) << "a definition bound anew loads the support again";
    }
    // Counting listings does not show that the answers agree, so the report made from a handed
    // definition is also compared with the one that Collect makes by itself.
    EXPECT_EQ(SupportReport::Json(SupportReport::Read(registry_, "S", VYRIEnsSupportDefinition_var(object))),
              SupportReport::Collect(registry_, "S"));
}

// Support B's ports point into A's part, C stands apart.
const char* const CrossModel = R"({"format": "vyrhost-model", "version": 1, "references": [
  {"id": "A", "name": "A", "features": [{"id": "P", "kind": "point", "at": [0, 0, 0]},
    {"id": "N", "kind": "plane", "origin": [0, 0, 0], "normal": [1, 0, 0]},
    {"id": "B/XY", "kind": "plane", "origin": [0, 1, 0], "normal": [0, 0, 1]},
    {"id": "Out", "kind": "plane", "origin": [0, 5, 0], "normal": [0, 1, 0]},
    {"id": "A/Line.1", "kind": "line", "origin": [0, 0, 0], "direction": [0, 0, 1], "length": 0.02}]},
  {"id": "B", "name": "B", "attributes": {"V_discipline": {"string": "SharedSupportPart"}}, "ports": [
    {"name": "QEFSUPPORT-RefPoint1", "knowledgeType": "RZMPort", "target": "P", "throughPLO": true},
    {"name": "QEFSUPPORT-RefPlane1.1", "knowledgeType": "RZMPort", "target": "N", "throughPLO": true},
    {"name": "QEFSUPPORT-RefLine1", "knowledgeType": "RZMPort", "target": "A/Line.1", "throughPLO": true},
    {"name": "QEFSUPPORT-RefPlane2", "knowledgeType": "RZMPort", "target": "Out", "throughPLO": true},
    {"name": "QEFSUPPORT-RefPoint2", "knowledgeType": "RZMPort", "target": "Q", "throughPLO": true},
    {"name": "QEFSUPPORT-RefPlane1.2", "knowledgeType": "RZMPort", "target": "E2", "throughPLO": true},
    {"name": "QEFSUPPORT-RefBasePlane.2", "knowledgeType": "RZMPort", "target": "B/XY", "throughPLO": true}],
   "features": [{"id": "Q", "kind": "point", "at": [1, 0, 0]},
    {"id": "E2", "kind": "plane", "origin": [1, 0, 0], "normal": [1, 0, 0]}]},
  {"id": "C", "name": "C", "attributes": {"V_discipline": {"string": "SharedSupportPart"}},
   "features": [{"id": "R", "kind": "point", "at": [2, 0, 0]}]}],
  "instances": [{"id": "iB", "reference": "B"}]})";

// A command on one support builds its reference and those its ports point into, and records the
// rest by id only; what it finds of the support is what a whole build finds.
TEST_F(HostLibrary, OneSupportIsBuiltWithWhatItsPortsPointInto)
{
    // The description is kept because it is built twice: in full for the expected report and
    // verdict, and then for B alone. The registry is cleared in between, so nothing of the full
    // build can help the second one.
    const ModelDescription model = ModelFile::Read(JsonDocument::Parse("model.json", CrossModel));
    Build(model);
    const json report = SupportReport::Collect(registry_, "B");
    const json verdict = SupportCheck::Collect(registry_, "B");
    EXPECT_EQ(verdict["valid"], true) << verdict.dump(2);
    registry_.Clear();

    // B's ports lead to features of A and to its own, so A and B are needed while C is not. The id
    // "B/XY" belongs to a plane of A although it looks like the label of a reference plane of B,
    // so the owner of a target has to be looked up and cannot be read from its id.
    ModelBuilder("model.json", registry_).BuildFor(model, "B");
    for (const char* id : {"A", "P", "A/Line.1", "B", "Q"}) EXPECT_TRUE(registry_.Find(id)->object) << id;
    for (const char* id : {"C", "R", "iB"}) {
        // The id must be known even though nothing was built for it, so that naming it is not
        // mistaken for naming something absent. ASSERT_TRUE comes first because the next line goes
        // through the pointer that Find returns.
        ASSERT_TRUE(registry_.Find(id)) << id;
        EXPECT_FALSE(registry_.Find(id)->object) << id;
    }
    EXPECT_EQ(SupportReport::Collect(registry_, "B"), report);
    EXPECT_EQ(SupportCheck::Collect(registry_, "B"), verdict);
}

TEST_F(HostLibrary, PictureIsWellFormedWhateverThePortNames)
{
    // The backslashes are read twice, first by C++ and then by JSON: the port's name becomes Odd
    // <&"'> followed by a real escape character and [2J. It thus holds each character that has a
    // meaning in XML, and one that XML 1.0 does not permit in any form, not even as a character
    // reference.
    const std::string odd = "Odd <&\\\"'> \\u001b[2J";
    BuildModel(SupportModel(R"({"name": "QEFSUPPORT-RefPoint1", "target": "P"}, {"name": ")" + odd +
                            R"(", "target": "E"}, {"name": "QEFSUPPORT-RefPlane2", "target": null})"));
    SupportDrawing drawing;
    drawing.Add(registry_, "S");
    std::string error;
    // Parsing the picture back is the actual test of its form, and error says where it broke. The
    // elements found below are pointers into this document, so it has to stay alive as long as
    // they are used.
    const std::optional<SvgDocument> svg = SvgDocument::Parse(drawing.Svg(), error);
    ASSERT_TRUE(svg) << error;

    const auto point = svg->Find("g", "data-port", "QEFSUPPORT-RefPoint1");
    ASSERT_EQ(point.size(), 1u);
    EXPECT_EQ(point[0]->attributes.at("data-section"), "1");
    EXPECT_EQ(svg->TextsBelow(*point[0]), std::vector<std::string>{"QEFSUPPORT-RefPoint1 (section 1)"});
    EXPECT_EQ(svg->Find("circle").size(), 3u);  // the point, the legend's dot and its ring for what check finds

    // The quotes and brackets come back as they were, since the parser undoes their escaping. The
    // escape character instead comes back as six visible characters with a capital B, unlike the
    // small b in the model, so it was the drawing that spelled it out.
    const auto plane = svg->Find("g", "data-port", "Odd <&\"'> \\u001B[2J");  // the escape character spelled out
    ASSERT_EQ(plane.size(), 1u);
    EXPECT_EQ(plane[0]->attributes.at("data-kind"), "Plane");
    // The name carries no section number, so the attribute must be absent altogether and not empty
    // or zero.
    EXPECT_EQ(plane[0]->attributes.count("data-section"), 0u);

    bool listed = false;  // the output plane points to nothing: named among what is not drawn
    for (const SvgDocument::Element* text : svg->Find("text", "class", "not-drawn"))
        listed = listed || text->text == "QEFSUPPORT-RefPlane2: points to nothing";
    EXPECT_TRUE(listed);
    // A port without a target must appear in the list alone; a group for it in the picture as well
    // would suggest that it had been drawn.
    EXPECT_TRUE(svg->Find("g", "data-port", "QEFSUPPORT-RefPlane2").empty());
}

}  // namespace
