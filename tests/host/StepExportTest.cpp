// `vyrhost export`: every model of examples/models written as STEP, read back with OpenCASCADE's
// STEP reader and compared with the model element by element (names, groups, counts, positions in
// millimetres within 1e-6 mm); the refusals, each with its message and exit status; and, in a build
// without OpenCASCADE, the message that says so.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "HostProcessTest.h"
#include "TrayCopies.h"
#include "StepReadBack.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

class StepExportTest : public HostProcessTest {
protected:
    static std::string Example(const std::string& name) { return (fs::path(VYR_EXAMPLES_DIR) / name).string(); }
};

#if VYR_WITH_OCCT

using Point = StepReadBack::Point;
// In millimetres for positions; the components of unit normals, which go through ExpectNear too,
// are held to the same figure.
const double Tolerance = 1e-6;  // millimetres

// The model keeps lengths in metres and the STEP reader answers in millimetres, so [0.5, 0, 0]
// becomes {500, 0, 0}.
Point Millimetres(const json& metres)
{
    return {metres[0].get<double>() * 1000, metres[1].get<double>() * 1000, metres[2].get<double>() * 1000};
}

void ExpectNear(const Point& actual, const Point& expected, const std::string& what)
{
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], Tolerance) << what << " coordinate " << i;
}

// The group a port's element belongs to, by its name in the publication scheme.
std::string GroupOf(const std::string& support, const std::string& port)
{
    // Answers the digits after the prefix, or an empty string when the port has another prefix,
    // nothing after it, a character that is no digit, or a leading zero. "ROUTINGSECTION.12" gives
    // "12"; "ROUTINGSECTION.0" and "ROUTINGSECTION.1a" give nothing. The number stays text, so a
    // long one cannot overflow.
    auto numbered = [&](const std::string& prefix) -> std::string {
        if (port.rfind(prefix, 0) != 0 || port.size() == prefix.size()) return "";
        const std::string rest = port.substr(prefix.size());
        if (rest.find_first_not_of("0123456789") != std::string::npos || rest[0] == '0') return "";
        return rest;
    };
    // The output plane serves the support's advanced sections together and carries no section
    // number, so it is expected right below the support, in the group with the empty name.
    if (port == "QEFSUPPORT-RefPlane2") return "";
    const std::string profiled = numbered("ROUTINGSECTION.");
    if (!profiled.empty()) return support + " profiled section " + profiled;
    // The ports of one advanced section share its number, so on a support "Tray" both
    // QEFSUPPORT-RefPoint2 and QEFSUPPORT-RefPlane1.2 lead to "Tray advanced section 2". The 1
    // before the dot belongs to the prefix and is not the section's number.
    for (const char* prefix :
         {"QEFSUPPORT-RefPoint", "QEFSUPPORT-RefPlane1.", "QEFSUPPORT-RefLine", "QEFSUPPORT-RefBasePlane."}) {
        const std::string number = numbered(prefix);
        if (!number.empty()) return support + " advanced section " + number;
    }
    return "";
}

// The expected positions are worked out here from the model's JSON, while the supports and their
// order come from the check command, so export is held against two sources other than its own
// output.
TEST_F(StepExportTest, EveryModelReadsBackElementByElement)
{
    int models = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(VYR_EXAMPLES_DIR) / "models")) {
        if (entry.path().extension() != ".json") continue;
        ++models;
        SCOPED_TRACE(entry.path().string());
        const std::string step = (dir_ / (entry.path().stem().string() + ".step")).string();
        const Outcome exported = Host({"export", entry.path().string(), "-o", step, "--audit"});
        // A failed ASSERT leaves the whole test, so the models not yet visited are not tried; the
        // EXPECT checks let the walk go on.
        ASSERT_EQ(exported.exit, 0) << exported.err;
        EXPECT_EQ(exported.err, "");
        // rfind from position 0 can match only at the very start, where a STEP file has this
        // keyword.
        EXPECT_EQ(ReadAll(step).rfind("ISO-10303-21;", 0), 0u);
        std::string error;
        const auto read = StepReadBack::Read(step, error);
        ASSERT_TRUE(read) << error;

        // The supports are those check judges; their elements those their ports point to.
        const json model = json::parse(ReadAll(entry.path()));
        // Features are gathered from every reference of the model by id, so a port finds its
        // target whichever reference holds it.
        std::map<std::string, json> features;
        for (const json& reference : model["references"])
            for (const json& feature : reference.value("features", json::array())) features[feature["id"]] = feature;
        const json checked = json::parse(Host({"check", entry.path().string(), "--json"}).out);
        // Asserted, because the loop below uses one index for both lists: the supports must come
        // back in the order in which check names them.
        ASSERT_EQ(read->size(), checked["supports"].size());

        for (std::size_t s = 0; s < read->size(); ++s) {
            const StepReadBack::Support& support = (*read)[s];
            const std::string id = checked["supports"][s]["support"];
            SCOPED_TRACE(id);
            EXPECT_EQ(support.name, id);
            const json* reference = nullptr;
            for (const json& each : model["references"])
                if (each["id"] == id) reference = &each;
            ASSERT_NE(reference, nullptr);

            // Every element read back, by its group and name.
            std::map<std::pair<std::string, std::string>, const StepReadBack::Element*> found;
            // Counted apart from the map, where two elements with the same group and name would
            // fall into one entry and hide the duplicate.
            std::size_t elements = 0;
            for (const StepReadBack::Group& group : support.groups)
                for (const StepReadBack::Element& element : group.elements) {
                    found[{group.name, element.name}] = &element;
                    ++elements;
                }

            std::size_t expected = 0;
            // The zeros are only placeholders: the first point replaces them, so a support away
            // from the origin is not measured from it. Points at x = 1000 and x = 1500 span 500,
            // not 1500.
            Point low{0, 0, 0}, high{0, 0, 0};
            bool first = true;
            auto extend = [&](const Point& p) {
                for (int i = 0; i < 3; ++i) {
                    low[i] = first ? p[i] : std::min(low[i], p[i]);
                    high[i] = first ? p[i] : std::max(high[i], p[i]);
                }
                first = false;
            };
            // The planes wait here until every port has been seen, since the size expected of
            // their faces depends on the extent of all the elements.
            std::vector<std::pair<const StepReadBack::Element*, Point>> planes;
            for (const json& port : reference->value("ports", json::array())) {
                const std::string name = port["name"];
                // A port without a target, or with one that names no feature, is expected to give
                // no element and is not counted. The string test has to come first: a target that
                // is not a string would throw when converted to a key.
                if (!port["target"].is_string() || !features.count(port["target"])) continue;
                const json& feature = features[port["target"]];
                SCOPED_TRACE(name);
                ++expected;
                const auto element = found.find({GroupOf(id, name), name});
                ASSERT_NE(element, found.end()) << "not read back in group \"" << GroupOf(id, name) << "\"";
                const StepReadBack::Element& got = *element->second;
                const std::string kind = feature["kind"];
                // An axis system is expected as a lone vertex at its origin; the directions of its
                // axes are not compared.
                if (kind == "point" || kind == "axis-system") {
                    const Point at = Millimetres(kind == "point" ? feature["at"] : feature["origin"]);
                    ASSERT_EQ(got.vertices.size(), 1u);
                    EXPECT_TRUE(got.edges.empty() && got.faces.empty());
                    ExpectNear(got.vertices[0], at, "vertex");
                    extend(at);
                } else if (kind == "line") {
                    const Point start = Millimetres(feature["origin"]);
                    const double length = feature["length"].get<double>() * 1000;
                    const json& d = feature["direction"];
                    const double norm = std::hypot(d[0].get<double>(), d[1].get<double>(), d[2].get<double>());
                    Point end;
                    // The direction may have any length but zero, so it is brought to unit length
                    // first. From an origin at zero, direction [0, 0, 2] with length 0.5 m has
                    // norm 2 and ends at z = 2 / 2 * 500 = 500 mm. The ends are compared in order,
                    // so a line running the other way fails.
                    for (int i = 0; i < 3; ++i) end[i] = start[i] + d[i].get<double>() / norm * length;
                    ASSERT_EQ(got.edges.size(), 1u);
                    EXPECT_TRUE(got.vertices.empty() && got.faces.empty());
                    ExpectNear(got.edges[0][0], start, "start");
                    ExpectNear(got.edges[0][1], end, "end");
                    extend(start);
                    extend(end);
                } else {
                    // A feature kind not handled above must be a plane; a new kind stops the test
                    // here until it gets a branch of its own.
                    ASSERT_EQ(kind, "plane");
                    ASSERT_EQ(got.faces.size(), 1u);
                    EXPECT_TRUE(got.vertices.empty() && got.edges.empty());
                    const Point origin = Millimetres(feature["origin"]);
                    const json& n = feature["normal"];
                    const double norm = std::hypot(n[0].get<double>(), n[1].get<double>(), n[2].get<double>());
                    // The signs of the normal count as well: a face turned to the other side
                    // fails.
                    ExpectNear(got.faces[0].origin, origin, "origin");
                    ExpectNear(got.faces[0].normal,
                               {n[0].get<double>() / norm, n[1].get<double>() / norm, n[2].get<double>() / norm},
                               "normal");
                    // Only the origin widens the extent; the face itself cannot, as its size is
                    // derived from that extent.
                    extend(origin);
                    planes.push_back({&got, origin});
                }
            }
            // Each expected element was found by its key, so a higher count here means elements
            // that no port accounts for, or duplicates.
            EXPECT_EQ(elements, expected);
            // Each plane a face as wide as the support, at least 20 mm.
            const double extent = std::max({high[0] - low[0], high[1] - low[1], high[2] - low[2], 20.0});
            // The largest of the three spans holds for both directions of a face: spans of 300, 40
            // and 0 mm ask for 300 by 300, and a support whose elements all lie at one point asks
            // for 20 by 20.
            for (const auto& [plane, origin] : planes) {
                EXPECT_NEAR(plane->faces[0].width, extent, Tolerance) << plane->name;
                EXPECT_NEAR(plane->faces[0].height, extent, Tolerance) << plane->name;
            }
        }
    }
    // Without a lower bound, a models directory that held no JSON file would pass with nothing
    // checked.
    EXPECT_GE(models, 2);
}

#else

TEST_F(StepExportTest, WithoutOpenCascadeExportSaysSo)
{
    const Outcome outcome =
        Host({"export", Example("models/cable-tray-support.json"), "-o", (dir_ / "tray.step").string()});
    // Status 2 sets a build that cannot export apart from the refusals below, which exit with 1.
    EXPECT_EQ(outcome.exit, 2);
    EXPECT_NE(outcome.err.find("export needs OpenCASCADE, which this build of vyrhost was made without"),
              std::string::npos)
        << outcome.err;
    EXPECT_FALSE(fs::exists(dir_ / "tray.step"));
}

#endif

// What draw and export refuse, each with its message and exit status, leaving no file behind.
TEST_F(StepExportTest, RefusalsNameTheReasonAndLeaveNoFile)
{
    const std::string empty = Write("empty.json", R"({"format": "vyrhost-model", "version": 1, "types": [],
        "references": [{"id": "Rack", "name": "Rack.1"}], "instances": [], "occurrences": []})")
                                  .string();
    fs::create_directories(dir_ / "folder");
    // One refusal, run for both commands. The target is relative to dir_ and gets the command's
    // extension, except "folder", which has to name the existing directory. In err, a part of the
    // expected message, ".EXT" stands for that extension.
    struct Case {
        std::vector<std::string> arguments;  // after the command
        std::string target;
        std::string err;
    };
    const std::string tray = Example("models/cable-tray-support.json");
    // The first message stops after "support to ", so it fits whatever verb the command puts
    // there.
    const std::vector<Case> cases = {
        {{empty}, "out", "empty.json: the model holds no support to "},
        {{tray, "--support", "Nobody"}, "out", "\"Nobody\" is no reference of this model"},
        {{tray}, "missing/out", "missing/out.EXT: cannot be written: No such file or directory"},
        {{tray}, "folder", "folder: cannot be written: it is a directory"},
    };
    for (const char* command : {"draw", "export"}) {
#if !VYR_WITH_OCCT
        // Without OpenCASCADE export answers status 2 with another message, so only draw is run.
        if (std::string(command) == "export") continue;
#endif
        const std::string extension = std::string(command) == "draw" ? ".svg" : ".step";
        for (const Case& each : cases) {
            SCOPED_TRACE(std::string(command) + " " + testing::PrintToString(each.arguments));
            const std::string target =
                (dir_ / (each.target == "folder" ? each.target : each.target + extension)).string();
            std::vector<std::string> arguments = {command};
            arguments.insert(arguments.end(), each.arguments.begin(), each.arguments.end());
            arguments.insert(arguments.end(), {"-o", target});
            const Outcome outcome = Host(arguments);
            EXPECT_EQ(outcome.exit, 1);
            std::string err = each.err;
            const std::size_t ext = err.find(".EXT");
            // With draw, "missing/out.EXT: cannot be written" becomes "missing/out.svg: cannot be
            // written"; messages without the mark stay as they are.
            if (ext != std::string::npos) err.replace(ext, 4, extension);
            EXPECT_NE(outcome.err.find(err), std::string::npos) << outcome.err;
            // The first line break must be the last character, so the refusal is exactly one whole
            // line.
            EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << outcome.err;
            // The walk is recursive, so a file left inside "folder" is found too, as is a partly
            // written one under another name.
            for (const auto& file : fs::recursive_directory_iterator(dir_)) {
                const std::string name = file.path().filename().string();
                EXPECT_TRUE(name == "empty.json" || name == "folder" || name == "stdout.txt" || name == "stderr.txt")
                    << "left behind: " << file.path();
            }
            EXPECT_TRUE(each.target != "folder" || fs::is_directory(target));
        }
    }
#if VYR_WITH_OCCT
    // A point the model holds in metres whose millimetres overflow: refused, naming the port.
    const std::string far = Write("far.json", R"({"format": "vyrhost-model", "version": 1, "types": [],
        "references": [{"id": "S", "name": "S.1", "discipline": "SharedSupportPart", "features": [
        {"id": "P", "kind": "point", "at": [1.7e308, 0, 0]}], "ports": [{"name": "QEFSUPPORT-RefPoint1",
        "target": "P"}]}], "instances": [], "occurrences": []})")
                                .string();
    // 1.7e308 is still a finite double, so the number can be read; times 1000 it passes the
    // largest one, about 1.8e308, and becomes infinite.
    const Outcome outcome = Host({"export", far, "-o", (dir_ / "far.step").string()});
    EXPECT_EQ(outcome.exit, 1);
    EXPECT_NE(outcome.err.find("far.json: the support S, port \"QEFSUPPORT-RefPoint1\": its coordinates are out of "
                               "the range STEP can hold"),
              std::string::npos)
        << outcome.err;
    EXPECT_FALSE(fs::exists(dir_ / "far.step"));

    // More supports than one file holds: refused before OpenCASCADE is asked, saying how to choose.
    const std::string crowded = Write("many.json", TrayCopies(1001)).string();
    // 1001 copies are one more than the limit the message names, the smallest count that has to be
    // refused.
    const Outcome refused = Host({"export", crowded, "-o", (dir_ / "many.step").string()});
    EXPECT_EQ(refused.exit, 1);
    EXPECT_NE(refused.err.find("many.json: 1001 supports to export, more than the 1000 one STEP file holds: choose "
                               "one with --support ID"),
              std::string::npos)
        << refused.err;
    EXPECT_FALSE(fs::exists(dir_ / "many.step"));
#endif
}

}  // namespace
