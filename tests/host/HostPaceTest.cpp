// The host on long work: the model written as a stream, laid out as the whole document would be;
// a save killed at any moment leaves the old file or the new one whole; progress shown on a
// terminal (or when asked) and never on standard output, in the JSON document or on a pipe.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "HostProcessTest.h"
#include "JsonWriter.h"

namespace fs = std::filesystem;
using nlohmann::ordered_json;

namespace {

// Writes a document through the writer, value by value.
void Stream(const ordered_json& value, JsonWriter& out)
{
    switch (value.type()) {
    case ordered_json::value_t::object:
        out.BeginObject();
        for (auto it = value.begin(); it != value.end(); ++it) {
            out.Key(it.key());
            Stream(it.value(), out);
        }
        out.EndObject();
        break;
    case ordered_json::value_t::array:
        out.BeginArray();
        for (const ordered_json& item : value) Stream(item, out);
        out.EndArray();
        break;
    case ordered_json::value_t::string: out.String(value.get<std::string>()); break;
    case ordered_json::value_t::boolean: out.Boolean(value.get<bool>()); break;
    case ordered_json::value_t::number_float: out.Number(value.get<double>()); break;
    case ordered_json::value_t::number_integer:
    case ordered_json::value_t::number_unsigned: out.Integer(value.get<std::int64_t>()); break;
    default: out.Null(); break;
    }
}

std::string Streamed(const ordered_json& document)
{
    std::string text;
    JsonWriter out([&text](std::string_view piece) { text.append(piece); });
    Stream(document, out);
    out.Finish();
    return text;
}

TEST(JsonWriter, LaysOutEveryValueAsTheWholeDocumentDumps)
{
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<ordered_json> documents = {
        ordered_json::object(),
        ordered_json::array(),
        {{"empty object", ordered_json::object()}, {"empty array", ordered_json::array()}, {"null", nullptr}},
        {{"nested", {{"a", {1, 2, {{"b", ordered_json::array({ordered_json::object()})}}}}}}},
        // Whole numbers on both sides of 10^15, fractions, extremes, signed zero, what is no number.
        ordered_json::array({0.0, -0.0, 1.0, -3.0, 5.0, 99999999999999.0, 999999999999999.0, 1e15, 1e16, 0.5, 0.05,
                             1e-5, 0.1 + 0.2, 5e-324, 1.7976931348623157e308, -2.2250738585072014e-308, inf,
                             std::nan("")}),
        ordered_json::array({0, -1, 2147483647, -9223372036854775807LL - 1, true, false}),
        // Texts written as they stand, and those with escapes or beyond ASCII.
        ordered_json::array({"", "plain text / with a slash", "quote \" and backslash \\", "\n\t\r\b\f", "\x01\x1f\x7f",
                             "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"}),
        {{"key \"quoted\"\n", "value"}, {"\xC3\xA9", {{"", 1}}}},
    };
    for (const ordered_json& document : documents) {
        SCOPED_TRACE(document.dump());
        EXPECT_EQ(Streamed(document), document.dump(2) + "\n");
    }
}

TEST(JsonWriter, RefusesTextThatIsNoUtf8AsDumpDoes)
{
    const ordered_json document = ordered_json::array({"valid", "\xFF\xFE"});
    EXPECT_THROW(document.dump(2), ordered_json::type_error);
    EXPECT_THROW(Streamed(document), ordered_json::type_error);
}

TEST(JsonWriter, HandsLargeDocumentsOverInPieces)
{
    ordered_json document = ordered_json::array();
    for (int i = 0; i < 5000; ++i) document.push_back({{"id", "S" + std::to_string(i)}, {"at", {i, 0.5, -1.0}}});
    std::string text;
    std::size_t pieces = 0, largest = 0;
    JsonWriter out([&](std::string_view piece) {
        text.append(piece);
        ++pieces;
        largest = std::max(largest, piece.size());
    });
    Stream(document, out);
    out.Finish();
    EXPECT_EQ(text, document.dump(2) + "\n");
    EXPECT_GT(pieces, 5u);
    EXPECT_LT(largest, 128u * 1024);  // a buffer's worth, never the whole
}

// n supports, each a reference with four features typed and given one advanced section by two steps.
std::string SupportsScenario(int n)
{
    std::string text = "{\"format\": \"vyrhost-scenario\", \"version\": 1, \"references\": [\n";
    for (int i = 0; i < n; ++i) {
        const std::string id = "S" + std::to_string(i);
        text += (i ? ",\n" : "") + std::string("{\"id\": \"") + id + "\", \"features\": [" + "{\"id\": \"" + id +
                ".P\", \"kind\": \"point\", \"at\": [0, 0, 0]}, {\"id\": \"" + id +
                ".E\", \"kind\": \"plane\", \"origin\": [0, 0, 0], \"normal\": [1, 0, 0]}, {\"id\": \"" + id +
                ".O\", \"kind\": \"plane\", \"origin\": [0, 5, 0], \"normal\": [0, 1, 0]}]}";
    }
    text += "],\n\"steps\": [\n";
    for (int i = 0; i < n; ++i) {
        const std::string id = "S" + std::to_string(i);
        // No base plane: the module makes an entry line in the part.
        text += (i ? ",\n" : "") + std::string("{\"do\": \"MakeSupport\", \"on\": \"") + id +
                "\"}, {\"do\": \"AddAdvancedSection\", \"on\": \"" + id + "\", \"entryPoint\": \"" + id +
                ".P\", \"entryPlane\": \"" + id + ".E\", \"outputPlane\": \"" + id + ".O\"}";
    }
    return text + "]}\n";
}

class HostPaceTest : public HostProcessTest {
protected:
    // Starts the host with standard output and error on files of the folder; answers its id.
    pid_t Start(const std::vector<std::string>& arguments) const
    {
        std::vector<std::string> words = {VYRHOST_PATH};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        const std::string out = (dir_ / "stdout.txt").string(), err = (dir_ / "stderr.txt").string();
        const pid_t child = ::fork();
        if (child == 0) {
            const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (o < 0 || e < 0 || ::dup2(o, 1) < 0 || ::dup2(e, 2) < 0) ::_exit(126);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        return child;
    }

    // Runs the host on a pseudo-terminal (standard output and error both on it); answers what it
    // printed there.
    std::string OnTerminal(const std::vector<std::string>& arguments, int& exit) const
    {
        std::vector<std::string> words = {VYRHOST_PATH};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        int terminal = -1;
        const pid_t child = ::forkpty(&terminal, nullptr, nullptr, nullptr);
        if (child == 0) {
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        std::string text;
        if (child < 0) {
            ADD_FAILURE() << "no pseudo-terminal: " << std::strerror(errno);
            return text;
        }
        char buffer[4096];
        for (;;) {
            const ssize_t got = ::read(terminal, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) break;  // EIO once the child has closed its side
            text.append(buffer, static_cast<std::size_t>(got));
        }
        ::close(terminal);
        int status = 0;
        ::waitpid(child, &status, 0);
        exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return text;
    }

    static std::vector<fs::path> Temporaries(const fs::path& folder, const fs::path& target)
    {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().filename().string().rfind("." + target.filename().string() + ".", 0) == 0)
                found.push_back(entry.path());
        return found;
    }
};

// Whatever moment a save is killed at, the model file is the one before or the one after, whole.
TEST_F(HostPaceTest, SaveKilledAtAnyMomentLeavesTheOldFileOrTheNewOneWhole)
{
    const fs::path scenario = Write("scenario.json", SupportsScenario(800));
    const fs::path model = dir_ / "model.json";
    // The new file as an uninterrupted save writes it, and the old one it replaces.
    const Outcome saved = Host({"run", scenario.string(), "--save", model.string()});
    ASSERT_EQ(saved.exit, 0) << saved.err;
    const std::string newText = ReadAll(model);
    const std::string oldText = "{\"format\": \"vyrhost-model\", \"version\": 1, \"references\": []}\n";

    int killedWhileSaving = 0;
    for (int delayMs : {0, 1, 3, 10, 30, 100, -1}) {
        SCOPED_TRACE("killed " + std::to_string(delayMs) + " ms after the new file appeared");
        std::ofstream(model, std::ios::binary | std::ios::trunc) << oldText;
        const pid_t child = Start({"run", scenario.string(), "--save", model.string()});
        ASSERT_GT(child, 0);
        // Waits until the new file is being written (a delay of -1: a moment before, while the
        // steps run), then lets the save go on for the delay.
        bool appeared = false;
        for (int polls = 0; polls < 60000 && !appeared; ++polls) {
            if (delayMs < 0 && polls == 50) break;
            appeared = !Temporaries(dir_, model).empty();
            if (!appeared) std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        if (delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        const std::string left = ReadAll(model);
        EXPECT_TRUE(left == oldText || left == newText)
            << "the file holds " << left.size() << " bytes, neither the old " << oldText.size() << " nor the new "
            << newText.size();
        const std::vector<fs::path> temporaries = Temporaries(dir_, model);
        killedWhileSaving += !temporaries.empty() && WIFSIGNALED(status);
        for (const fs::path& temporary : temporaries) fs::remove(temporary);
    }
    EXPECT_GE(killedWhileSaving, 2) << "too few kills landed while the new file was being written";
}

// A port of one reference that points to an element the module made in the part of a reference
// written before it: the earlier reference's features hold that element, as the whole document had them.
TEST_F(HostPaceTest, ElementOfAnEarlierReferenceMadeForALaterOneIsSavedWithItsPart)
{
    const fs::path scenario = Write("scenario.json", R"({"format": "vyrhost-scenario", "version": 1,
  "references": [
    {"id": "A", "features": [
      {"id": "P", "kind": "point", "at": [0, 0, 0]},
      {"id": "N", "kind": "plane", "origin": [0, 0, 0], "normal": [1, 0, 0]},
      {"id": "Out", "kind": "plane", "origin": [0, 5, 0], "normal": [0, 1, 0]}]},
    {"id": "B", "features": [{"id": "Q", "kind": "point", "at": [1, 0, 0]}]}
  ],
  "steps": [
    {"do": "MakeSupport", "on": "B"},
    {"do": "AddAdvancedSection", "on": "B", "entryPoint": "P", "entryPlane": "N", "outputPlane": "Out"},
    {"do": "show", "on": "B"}
  ]}
)");
    const fs::path model = dir_ / "model.json";
    const Outcome run = Host({"run", scenario.string(), "--save", model.string(), "--json"});
    ASSERT_EQ(run.exit, 0) << run.err;
    const ordered_json saved = ordered_json::parse(ReadAll(model));
    EXPECT_EQ(ReadAll(model), saved.dump(2) + "\n");
    // Every target is a feature of the file, and the file reads back with the same support.
    std::set<std::string> features;
    for (const auto& reference : saved["references"])
        for (const auto& feature : reference["features"]) features.insert(feature["id"].get<std::string>());
    for (const auto& reference : saved["references"])
        for (const auto& port : reference["ports"])
            if (!port["target"].is_null()) {
                EXPECT_TRUE(features.count(port["target"].get<std::string>())) << port;
            }
    const Outcome shown = Host({"show", model.string(), "--support", "B", "--json"});
    ASSERT_EQ(shown.exit, 0) << shown.err;
    ordered_json before;
    const ordered_json result = ordered_json::parse(run.out);
    for (const auto& step : result["steps"])
        if (step["do"] == "show") before = step["report"];
    EXPECT_EQ(ordered_json::parse(shown.out)["supports"][0], before);
}

TEST_F(HostPaceTest, ProgressIsShownOnATerminalOrWhenAskedAndNeverOnOutputOrAPipe)
{
    const fs::path scenario = Write("scenario.json", SupportsScenario(1500));
    const fs::path model = dir_ / "model.json";
    // The first line comes at once, however fast this build runs the work.
    struct FirstLineAtOnce {
        FirstLineAtOnce() { ::setenv("VYRHOST_PROGRESS_FIRST_MS", "0", 1); }
        ~FirstLineAtOnce() { ::unsetenv("VYRHOST_PROGRESS_FIRST_MS"); }
    } const atOnce;
    // "vyrhost: WHAT: DONE/TOTAL UNITS", and how many other lines there are.
    const std::regex progress("vyrhost: .+: [0-9]+/[0-9]+ [a-z ]+\r?");
    auto progressLines = [&](const std::string& text, std::size_t* others = nullptr) {
        std::size_t lines = 0;
        std::istringstream stream(text);
        for (std::string line; std::getline(stream, line);) {
            const bool matches = std::regex_match(line, progress);
            lines += matches;
            if (others) *others += !matches;
        }
        return lines;
    };

    // On a terminal, by default: lines naming the work, with counts done and total.
    int exit = -1;
    const std::string shown = OnTerminal({"run", scenario.string(), "--save", model.string()}, exit);
    EXPECT_EQ(exit, 0) << shown;
    EXPECT_GE(progressLines(shown), 1u) << shown;
    EXPECT_NE(shown.find("model saved to"), std::string::npos) << shown;
    EXPECT_EQ(progressLines(OnTerminal({"run", scenario.string(), "--save", model.string(), "--no-progress"}, exit)),
              0u);

    // On a pipe or a file, nothing unless asked; asked, only on standard error, the JSON whole.
    const Outcome quiet = Host({"run", scenario.string(), "--save", model.string(), "--json"});
    EXPECT_EQ(quiet.exit, 0) << quiet.err;
    EXPECT_EQ(quiet.err, "");
    const Outcome asked = Host({"show", model.string(), "--json", "--progress"});
    EXPECT_EQ(asked.exit, 0) << asked.err;
    std::size_t others = 0;
    EXPECT_GE(progressLines(asked.err, &others), 1u) << asked.err;
    EXPECT_EQ(others, 0u) << asked.err;
    EXPECT_TRUE(ordered_json::accept(asked.out)) << asked.out;
    EXPECT_EQ(asked.out.find("vyrhost:"), std::string::npos);
    const Outcome both = Host({"check", model.string(), "--progress", "--no-progress"});
    EXPECT_EQ(both.exit, 2) << both.err;
}

}  // namespace
