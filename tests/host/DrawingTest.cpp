// The pictures `draw` makes, rendered to PNG by a real renderer (rsvg-convert) and looked at: every
// element and every ring of what check finds inside the picture and drawn in its colour, label
// boxes apart from each other and from the axis letters, each with ink in it, one palette for
// advanced sections and another for profiled ones; each kind of defect marked; the limit on the
// number of supports; coordinates near the largest double drawn or refused, never drawn as nothing.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "HostProcessTest.h"
#include "TrayCopies.h"
#include "PngImage.h"
#include "SvgDocument.h"

extern char** environ;

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const PngImage::Colour Red = PngImage::Parse("#e8000b");

struct Box {
    double x = 0, y = 0, width = 0, height = 0;
};

Box BoxOf(const std::string& data)
{
    Box box;
    std::istringstream(data) >> box.x >> box.y >> box.width >> box.height;
    return box;
}

bool Meet(const Box& a, const Box& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

std::pair<double, double> AnchorOf(const SvgDocument::Element& element)
{
    std::pair<double, double> at;
    std::istringstream(element.attributes.at("data-anchor")) >> at.first >> at.second;
    return at;
}

class DrawingTest : public HostProcessTest {
protected:
    static std::string Example(const std::string& name) { return (fs::path(VYR_EXAMPLES_DIR) / name).string(); }

    // Draws the model (with the extra arguments), renders the picture and parses both.
    struct Picture {
        Outcome outcome;
        std::optional<SvgDocument> svg;
        std::optional<PngImage> png;
        double width = 0, height = 0;
    };
    Picture Draw(const std::string& model, const std::vector<std::string>& extra = {})
    {
        Picture picture;
        const std::string svgPath = (dir_ / "picture.svg").string(), pngPath = (dir_ / "picture.png").string();
        std::vector<std::string> arguments = {"draw", model, "-o", svgPath};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        picture.outcome = Host(arguments);
        if (picture.outcome.exit != 0) return picture;
        std::string error;
        picture.svg = SvgDocument::Parse(ReadAll(svgPath), error);
        EXPECT_TRUE(picture.svg) << error;
        if (!picture.svg) return picture;
        picture.width = std::stod(picture.svg->elements()[0].attributes.at("width"));
        picture.height = std::stod(picture.svg->elements()[0].attributes.at("height"));
        if (!Render(svgPath, pngPath)) return picture;
        picture.png = PngImage::Read(pngPath, error);
        EXPECT_TRUE(picture.png) << error;
        return picture;
    }

    // rsvg-convert, as a user renders the picture (Debian's librsvg2-bin, which the set-up installs).
    static bool Render(const std::string& svg, const std::string& png)
    {
        std::vector<std::string> words = {"rsvg-convert", svg, "-o", png};
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        pid_t child = 0;
        if (::posix_spawnp(&child, "rsvg-convert", nullptr, nullptr, argv.data(), environ) != 0) {
            ADD_FAILURE() << "rsvg-convert cannot be started (scripts/setup.sh installs librsvg2-bin)";
            return false;
        }
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {}
        const bool rendered = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        EXPECT_TRUE(rendered) << "rsvg-convert failed on " << svg;
        return rendered;
    }

    // What every picture promises: each element inside the picture and drawn in its colour where it
    // is anchored, each ring red, label boxes inside, apart from each other and from the axis
    // letters, each with ink in it; advanced and profiled sections in colours of their own.
    static void ExpectReadable(const Picture& picture)
    {
        ASSERT_TRUE(picture.svg && picture.png);
        const SvgDocument& svg = *picture.svg;
        const PngImage& png = *picture.png;
        EXPECT_EQ(png.width(), static_cast<int>(std::lround(picture.width)));
        EXPECT_EQ(png.height(), static_cast<int>(std::lround(picture.height)));

        std::set<std::string> advanced, profiled, output;
        for (const SvgDocument::Element* element : svg.Find("g", "class", "element")) {
            const std::string port = element->attributes.at("data-port");
            SCOPED_TRACE(port);
            const auto [x, y] = AnchorOf(*element);
            EXPECT_TRUE(x >= 0 && y >= 0 && x < picture.width && y < picture.height) << x << "," << y;
            const std::string colour = element->attributes.at("data-colour");
            EXPECT_TRUE(png.Near(x, y, 3, PngImage::Parse(colour), 40)) << "no " << colour << " at " << x << "," << y;
            if (element->attributes.count("data-reasons")) {
                bool ringed = false;  // the ring passes 11 pixels from the anchor
                for (const auto& [dx, dy] : {std::pair{11, 0}, {-11, 0}, {0, 11}, {0, -11}})
                    ringed = ringed || png.Near(x + dx, y + dy, 2, Red, 40);
                EXPECT_TRUE(ringed) << "no red ring at " << x << "," << y;
            }
            const std::string role = element->attributes.at("data-role");
            if (element->attributes.count("data-profiled"))
                profiled.insert(colour);
            else if (role == "output plane")
                output.insert(colour);
            else if (element->attributes.count("data-section"))
                advanced.insert(colour);
        }
        for (const std::string& colour : advanced) {
            EXPECT_EQ(profiled.count(colour), 0u) << colour << " is both advanced and profiled";
            EXPECT_EQ(output.count(colour), 0u) << colour;
        }
        for (const std::string& colour : profiled) EXPECT_EQ(output.count(colour), 0u) << colour;
        for (const std::set<std::string>* palette : {&advanced, &profiled, &output})
            EXPECT_EQ(palette->count("#e8000b"), 0u) << "red is kept for what check finds";

        std::vector<Box> labels, letters;
        for (const SvgDocument::Element* text : svg.Find("text", "class", "label"))
            labels.push_back(BoxOf(text->attributes.at("data-box")));
        for (const SvgDocument::Element* text : svg.Find("text", "class", "axis-letter"))
            letters.push_back(BoxOf(text->attributes.at("data-box")));
        for (std::size_t i = 0; i < labels.size(); ++i) {
            const Box& box = labels[i];
            EXPECT_TRUE(box.x >= 0 && box.y >= 0 && box.x + box.width <= picture.width &&
                        box.y + box.height <= picture.height);
            EXPECT_TRUE(png.Inked(box.x, box.y, box.width, box.height)) << "label " << i << " has no ink";
            for (std::size_t j = i + 1; j < labels.size(); ++j) EXPECT_FALSE(Meet(box, labels[j])) << i << " " << j;
            for (const Box& letter : letters) EXPECT_FALSE(Meet(box, letter)) << "label " << i << " on an axis letter";
        }
        // Every text of the legend, the reasons listed among them, inside the picture.
        for (const char* cls : {"reason", "not-drawn", "kinds"})
            for (const SvgDocument::Element* text : svg.Find("text", "class", cls)) {
                const double y = std::stod(text->attributes.at("y"));
                EXPECT_TRUE(y > 0 && y < picture.height) << text->text;
            }
    }
};

TEST_F(DrawingTest, EveryModelIsDrawnReadably)
{
    for (const auto& entry : fs::directory_iterator(fs::path(VYR_EXAMPLES_DIR) / "models")) {
        if (entry.path().extension() != ".json") continue;
        SCOPED_TRACE(entry.path().string());
        const Picture picture = Draw(entry.path().string());
        ASSERT_EQ(picture.outcome.exit, 0) << picture.outcome.err;
        ExpectReadable(picture);
        EXPECT_FALSE(picture.svg->Find("g", "class", "scale").empty());
    }
    // A valid support says so in its title.
    const Picture tray = Draw(Example("models/cable-tray-support.json"));
    ASSERT_TRUE(tray.svg);
    const auto titles = tray.svg->Find("text", "class", "title");
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_EQ(titles[0]->text, "Support Tray: valid");
    // The 2 cm reference axis is drawn at a visible length, its true length written.
    const auto line = tray.svg->Find("g", "data-port", "QEFSUPPORT-RefLine2");
    ASSERT_EQ(line.size(), 1u);
    EXPECT_EQ(tray.svg->TextsBelow(*line[0]),
              std::vector<std::string>{"QEFSUPPORT-RefLine2 (section 2, 20 mm, drawn longer)"});
}

// Each kind of defect check finds, on the support of the defects model that shows it: ringed in red
// on the element it names, or listed beside the view when that element is not drawn; in the legend
// by its short name either way.
TEST_F(DrawingTest, EachDefectKindShowsItsMark)
{
    struct Case {
        const char* support;
        const char* kind;
        const char* ringed;  // the port ringed, or null when the reason is listed only
    };
    const Case cases[] = {
        {"MissingEntryPlane", "incomplete-section", nullptr},
        {"PublicationOfNoSection", "no-section", "QEFSUPPORT-RefBasePlane.3"},
        {"PortToNothing", "points-to-nothing", nullptr},
        {"PortToWrongKind", "wrong-kind", "QEFSUPPORT-RefLine1"},
        {"UnreadableSectionNumber", "unreadable-number", "ROUTINGSECTION.12"},
        {"NoOutputPlane", "no-output-plane", nullptr},
        {"Rack", "not-a-support", nullptr},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.support);
        const Picture picture = Draw(Example("models/support-defects.json"), {"--support", each.support});
        ASSERT_EQ(picture.outcome.exit, 0) << picture.outcome.err;
        ExpectReadable(picture);
        const SvgDocument& svg = *picture.svg;
        EXPECT_EQ(svg.Find("text", "class", "title").at(0)->text.find(": not valid"),
                  svg.Find("text", "class", "title").at(0)->text.size() - 11);

        bool legend = false;
        for (const SvgDocument::Element* text : svg.Find("text", "class", "kinds"))
            legend = legend || text->text.find(each.kind) != std::string::npos;
        EXPECT_TRUE(legend) << "no " << each.kind << " in the legend";

        bool listed = false;
        for (const SvgDocument::Element* text : svg.Find("text", "class", "reason")) {
            if (text->text.find(std::string(each.kind) + ":") == std::string::npos) continue;
            listed = true;
            const double x = std::stod(text->attributes.at("x")), y = std::stod(text->attributes.at("y"));
            EXPECT_TRUE(picture.png->Near(x + 20, y - 4, 6, Red, 60)) << "the listed reason is not red";
        }
        EXPECT_TRUE(listed) << "no " << each.kind << " listed";

        const auto ringed = svg.Find("circle", "class", "fault");
        if (each.ringed) {
            const auto element = svg.Find("g", "data-port", each.ringed);
            ASSERT_EQ(element.size(), 1u);
            EXPECT_NE(element[0]->attributes.at("data-reasons").find(each.kind), std::string::npos);
            ASSERT_EQ(ringed.size(), 1u);
            EXPECT_EQ(&svg.elements()[static_cast<std::size_t>(ringed[0]->parent)], element[0]);
        } else {
            EXPECT_TRUE(ringed.empty());
        }
    }
}

// A port name of thousands of characters, some of two bytes, and a message that long beside the
// view: the label is cut, every box stays inside the picture and the picture stays well-formed.
TEST_F(DrawingTest, LongNamesStayInsideThePicture)
{
    std::string name = "QEFSUPPORT-RefBasePlane.7";
    for (int i = 0; i < 3000; ++i) name += i % 2 ? "\u00e9" : "x";
    const std::string model = Write("long.json", R"({"format": "vyrhost-model", "version": 1, "types": [],
        "references": [{"id": "S", "name": "S.1", "discipline": "SharedSupportPart", "features": [
        {"id": "P", "kind": "point", "at": [0, 0, 0]}, {"id": "B", "kind": "plane", "origin": [0.1, 0, 0],
        "normal": [0, 0, 1]}], "ports": [{"name": "QEFSUPPORT-RefPoint1", "target": "P"},
        {"name": ")" + name + R"(", "target": "B"}]}], "instances": [], "occurrences": []})")
                                  .string();
    const Picture picture = Draw(model);
    ASSERT_EQ(picture.outcome.exit, 0) << picture.outcome.err;
    ExpectReadable(picture);
    std::size_t longest = 0;
    for (const SvgDocument::Element* text : picture.svg->Find("text")) longest = std::max(longest, text->text.size());
    EXPECT_LT(longest, 400u);
}

TEST_F(DrawingTest, ManySupportsUpToTheLimitOneBelowTheOther)
{
    const std::string fifty = Write("fifty.json", TrayCopies(50)).string();
    const Outcome drawn = Host({"draw", fifty, "-o", (dir_ / "fifty.svg").string()});
    ASSERT_EQ(drawn.exit, 0) << drawn.err;
    const std::string text = ReadAll(dir_ / "fifty.svg");
    EXPECT_LT(text.size(), 2u * 1024 * 1024);
    std::string error;
    const std::optional<SvgDocument> svg = SvgDocument::Parse(text, error);
    ASSERT_TRUE(svg) << error;
    const auto panels = svg->Find("g", "class", "panel");
    ASSERT_EQ(panels.size(), 50u);
    const auto titles = svg->Find("text", "class", "title");
    for (std::size_t i = 1; i < titles.size(); ++i)
        EXPECT_GT(std::stod(titles[i]->attributes.at("y")), std::stod(titles[i - 1]->attributes.at("y")) + 500);

    const std::string more = Write("more.json", TrayCopies(51)).string();
    const std::string target = (dir_ / "more.svg").string();
    const Outcome refused = Host({"draw", more, "-o", target});
    EXPECT_EQ(refused.exit, 1);
    EXPECT_NE(refused.err.find("51 supports to draw, more than the 50 one picture holds: choose one with --support ID"),
              std::string::npos)
        << refused.err;
    EXPECT_FALSE(fs::exists(target));
    const Outcome one = Host({"draw", more, "--support", "S51", "-o", target});
    EXPECT_EQ(one.exit, 0) << one.err;
    EXPECT_NE(ReadAll(target).find("data-support=\"S51\""), std::string::npos);
}

// Coordinates the reader accepts and check calls valid, however near the largest double: drawn in
// range, every element where it belongs, or refused naming the model; never a picture of nothing.
TEST_F(DrawingTest, CoordinatesNearTheLargestDoubleAreDrawnInRangeOrRefused)
{
    struct Case {
        const char* name;
        const char* point;   // the entry point
        const char* second;  // the origin of the entry plane and of the base plane
        const char* line;    // an entry line's origin, direction and length, or null
        int exit;
    };
    const Case cases[] = {
        {"far apart", "[1.7e308, 0, 0]", "[-1.7e308, 1.7e308, 0]", nullptr, 0},
        {"all far", "[1.7e308, 1.7e308, 1.7e308]", "[1.6e308, 1.7e308, 1.7e308]", nullptr, 0},
        {"tiny", "[1e-300, 0, 0]", "[0, 2e-300, 0]", nullptr, 0},
        {"subnormal", "[4e-320, 0, 0]", "[0, 0, 4e-320]", nullptr, 0},
        {"a line whose end overflows", "[0, 0, 0]", "[0, 0, 0]",
         R"("origin": [1.7e308, 0, 0], "direction": [1, 0, 0], "length": 1.7e308)", 1},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        std::string features = R"({"id": "P", "kind": "point", "at": )" + std::string(each.point) +
                               R"(}, {"id": "E", "kind": "plane", "origin": )" + each.second +
                               R"(, "normal": [1, 0, 0]}, {"id": "B", "kind": "plane", "origin": )" + each.second +
                               R"(, "normal": [0, 0, 1]}, {"id": "O", "kind": "plane", "origin": )" + each.point +
                               R"(, "normal": [0, 1, 0]})";
        std::string ports = R"({"name": "QEFSUPPORT-RefPoint1", "target": "P"}, {"name": "QEFSUPPORT-RefPlane1.1",
            "target": "E"}, {"name": "QEFSUPPORT-RefBasePlane.1", "target": "B"}, {"name": "QEFSUPPORT-RefPlane2",
            "target": "O"})";
        if (each.line) {
            features += R"(, {"id": "L", "kind": "line", )" + std::string(each.line) + "}";
            ports += R"(, {"name": "QEFSUPPORT-RefLine1", "target": "L"})";
        }
        const std::string model =
            Write("far.json", R"({"format": "vyrhost-model", "version": 1, "types": [], "references": [{"id": "S",
                "name": "S.1", "discipline": "SharedSupportPart", "features": [)" +
                                  features + "], \"ports\": [" + ports + R"(]}], "instances": [], "occurrences": []})")
                .string();
        const Outcome checked = Host({"check", model});
        if (each.line) {
            // A line whose end is no point is refused by the reader, with its line, before any drawing.
            EXPECT_EQ(checked.exit, 1);
            EXPECT_NE(checked.err.find("length: puts the line's end beyond the range of a double"), std::string::npos)
                << checked.err;
            const Picture refused = Draw(model);
            EXPECT_EQ(refused.outcome.exit, each.exit);
            EXPECT_EQ(refused.outcome.err, checked.err);
            continue;
        }
        EXPECT_EQ(checked.exit, 0) << checked.out << checked.err;  // the reader and check accept it

        const Picture picture = Draw(model);
        EXPECT_EQ(picture.outcome.exit, each.exit) << picture.outcome.err;
        if (each.exit != 0) {
            EXPECT_NE(picture.outcome.err.find("far.json: the support S cannot be drawn"), std::string::npos)
                << picture.outcome.err;
            continue;
        }
        ExpectReadable(picture);
        std::set<std::pair<long, long>> anchors;
        for (const SvgDocument::Element* element : picture.svg->Find("g", "class", "element")) {
            const auto [x, y] = AnchorOf(*element);
            anchors.insert({std::lround(x), std::lround(y)});
        }
        EXPECT_GE(anchors.size(), 2u) << "the elements are drawn on top of each other";
        for (const auto& [x, y] : anchors) EXPECT_FALSE(x == 0 && y == 0);
    }
}

}  // namespace
