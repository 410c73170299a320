// The host at its edges: a refusal late in a large file, commands whose output is their input,
// standard output that cannot be written, byte limits at their ends, and saving where a link, a
// read-only target or an earlier killed save stands.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "HostProcessTest.h"

namespace fs = std::filesystem;

namespace {

class HostEdgeTest : public HostProcessTest {
protected:
    fs::path Model() const
    {
        return Write("model.json", ReadAll(fs::path(VYR_EXAMPLES_DIR) / "models/cable-tray-support.json"));
    }
    fs::path Scenario() const
    {
        return Write("scenario.json", ReadAll(fs::path(VYR_EXAMPLES_DIR) / "cable-tray-support.json"));
    }

    // The hidden entries of a folder: where the new files of saves (".NAME.XXXXXX") would be.
    static std::vector<std::string> Temporaries(const fs::path& folder)
    {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            if (name[0] == '.') found.push_back(name);
        }
        std::sort(found.begin(), found.end());
        return found;
    }
};

// As nobody, who may not write what root made: root itself writes any file.
void AsNobody()
{
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(125);
}

// A model of references, one a line, each with a long name, a point and a port on it; the last
// port's target is missing. Its size is about the bytes asked for.
std::string LargeModelRefusedAtItsEnd(std::size_t bytes, int& lastLine)
{
    std::string text = "{\"format\": \"vyrhost-model\", \"version\": 1, \"references\": [\n";
    const std::string name(400, 'n');
    int line = 1;
    for (int i = 0; text.size() < bytes; ++i) {
        const std::string n = std::to_string(i);
        text += "{\"id\": \"S" + n + "\", \"name\": \"" + name + n + "\", \"features\": [{\"id\": \"P" + n +
                "\", \"kind\": \"point\", \"at\": [" + n +
                ", 0, 0]}], \"ports\": [{\"name\": \"Pub\", \"target\": \"P" + n + "\"}]},\n";
        ++line;
    }
    text += "{\"id\": \"Last\", \"ports\": [{\"name\": \"Pub\", \"target\": \"Missing\"}]}\n]}\n";
    lastLine = line + 1;
    return text;
}

TEST_F(HostEdgeTest, RefusalLateInALargeFileIsQuickAndNamesItsLine)
{
#ifdef NDEBUG
    const std::size_t bytes = 10 << 20;  // naming the line once took minutes for a few megabytes
    const double allowed = 1.0;
#else
    const std::size_t bytes = 1 << 20;  // unoptimised, kept small: still about a minute if quadratic
    const double allowed = 8.0;
#endif
    int line = 0;
    const fs::path model = Write("large.json", LargeModelRefusedAtItsEnd(bytes, line));
    const auto start = std::chrono::steady_clock::now();
    const Outcome shown = Host({"show", model.string()});
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(shown.exit, 1);
    EXPECT_NE(shown.err.find(model.string() + ": line " + std::to_string(line) + ": references["), std::string::npos)
        << shown.err;
    EXPECT_NE(shown.err.find("].ports[0].target: \"Missing\" is no feature of this file"), std::string::npos)
        << shown.err;
    EXPECT_LT(seconds, allowed) << fs::file_size(model) << " bytes refused in " << seconds << " s";
}

// Each command line, its exit status and the start of its one line on standard error; no file of
// the folder changes.
TEST_F(HostEdgeTest, CommandLinesAtTheEdgesAreRefusedAndChangeNothing)
{
    const fs::path model = Model();
    const fs::path scenario = Scenario();
    fs::create_symlink(model.filename(), dir_ / "link.json");
    fs::create_symlink(scenario, dir_ / "scenario-link.json");
    const std::string m = model.string();
    const std::string s = scenario.string();
    const std::string link = (dir_ / "link.json").string();
    const std::string dotted = (dir_ / "." / "scenario.json").string();
    const std::string svg = (dir_ / "out.svg").string();
    const std::string bytes = "--max-file-size";

    auto toFull = [] {
        const int full = ::open("/dev/full", O_WRONLY);
        if (full < 0 || ::dup2(full, 1) < 0) ::_exit(126);
    };
    auto toClosedPipe = [](bool ignored) {
        return [ignored] {
            int ends[2];
            if (::pipe(ends) != 0 || ::dup2(ends[1], 1) < 0) ::_exit(126);
            ::close(ends[0]);  // no reader
            ::signal(SIGPIPE, ignored ? SIG_IGN : SIG_DFL);
        };
    };
    struct Edge {
        const char* name;
        std::vector<std::string> arguments;
        int exit;
        std::string err;  // the start of standard error; empty: nothing
        std::function<void()> prepare = nullptr;
    };
    const std::string sameModel = ": writing it would destroy what is read (see vyrhost ";
    auto notNumber = [](const std::string& given) {
        return "vyrhost: --max-file-size: \"" + given + "\" is not a number";
    };
    auto outOfRange = [&](const std::string& given) {
        return notNumber(given) + " of bytes from 1 to 18446744073709551615";
    };
    const std::vector<Edge> edges = {
        {"draw onto its model", {"draw", m, "-o", m}, 2, "vyrhost: --output " + m + " is the model " + m + sameModel},
        {"draw onto a link to its model",
         {"draw", m, "-o", link},
         2,
         "vyrhost: --output " + link + " is the model " + m + sameModel},
        {"draw through a link onto its model",
         {"draw", link, "--output", m},
         2,
         "vyrhost: --output " + m + " is the model " + link + sameModel},
        {"run drawing onto its scenario",
         {"run", s, "--draw", s},
         2,
         "vyrhost: --draw " + s + " is the scenario " + s + sameModel},
        {"run drawing onto its scenario by another name",
         {"run", (dir_ / "scenario-link.json").string(), "--draw", dotted},
         2,
         "vyrhost: --draw " + dotted + " is the scenario " + (dir_ / "scenario-link.json").string() + sameModel},
        {"run saving and drawing to one new file",
         {"run", s, "--save", svg, "--draw", svg},
         2,
         "vyrhost: --draw " + svg + " is the file of --save " + svg + ": one would replace the other"},
        {"show to a full disk",
         {"show", m},
         1,
         "vyrhost: standard output: cannot be written: No space left on device\n",
         toFull},
        {"check to a full disk",
         {"check", m},
         1,
         "vyrhost: standard output: cannot be written: No space left on device\n",
         toFull},
        {"run to a full disk",
         {"run", s},
         1,
         "vyrhost: standard output: cannot be written: No space left on device\n",
         toFull},
        {"help to a full disk",
         {"--help"},
         1,
         "vyrhost: standard output: cannot be written: No space left on device\n",
         toFull},
        {"show to a closed pipe",
         {"show", m},
         1,
         "vyrhost: standard output: cannot be written: Broken pipe\n",
         toClosedPipe(true)},
        {"show under head: SIGPIPE ends it quietly", {"show", m}, -1, "", toClosedPipe(false)},
        {"no byte allowed", {"show", m, bytes, "0"}, 2, outOfRange("0")},
        {"a negative limit", {"show", m, bytes, "-1"}, 2, outOfRange("-1")},
        {"an empty limit", {"check", m, bytes, ""}, 2, notNumber("")},
        {"an empty limit after =", {"check", m, bytes + "="}, 2, "vyrhost: --max-file-size"},
        {"a limit that is no number", {"draw", m, "-o", svg, bytes, "12kB"}, 2, notNumber("12kB")},
        {"a fraction", {"run", s, bytes, "1.5"}, 2, notNumber("1.5")},
        {"a signed limit", {"run", s, bytes, "+100000"}, 2, notNumber("+100000")},
        {"beyond 2^64-1", {"show", m, bytes, "18446744073709551616"}, 2, outOfRange("18446744073709551616")},
        {"far beyond 2^64-1", {"show", m, bytes, std::string(40, '9')}, 2, outOfRange(std::string(40, '9'))},
        {"the largest limit", {"check", m, bytes, "18446744073709551615"}, 0, ""},
        {"a limit the file fits", {"show", m, bytes, std::to_string(fs::file_size(model))}, 0, ""},
        {"a limit one byte short",
         {"show", m, bytes, std::to_string(fs::file_size(model) - 1)},
         1,
         "vyrhost: " + m + ": cannot be read: it is larger than the limit of "},
    };
    std::vector<std::pair<fs::path, std::string>> before;
    for (const auto& entry : fs::directory_iterator(dir_))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            before.emplace_back(entry.path(), ReadAll(entry.path()));
    for (const Edge& edge : edges) {
        SCOPED_TRACE(edge.name);
        const Outcome outcome = Host(edge.arguments, edge.prepare);
        EXPECT_EQ(outcome.exit, edge.exit) << outcome.err;
        if (edge.err.empty())
            EXPECT_EQ(outcome.err, "");
        else
            EXPECT_EQ(outcome.err.rfind(edge.err, 0), 0u) << outcome.err;
        EXPECT_LE(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
        for (const auto& [path, text] : before) EXPECT_EQ(ReadAll(path), text) << path << " changed";
        EXPECT_FALSE(fs::exists(svg)) << "an output was written";
        EXPECT_TRUE(fs::is_symlink(link));
    }
}

// Saving over the scenario it ran is what --save asks for: the scenario is read whole first.
TEST_F(HostEdgeTest, RunMaySaveOverItsScenario)
{
    const fs::path scenario = Scenario();
    const Outcome run = Host({"run", scenario.string(), "--save", scenario.string()});
    EXPECT_EQ(run.exit, 0) << run.err;
    const Outcome shown = Host({"show", scenario.string()});
    EXPECT_EQ(shown.exit, 0) << shown.err;
}

// A line whose end lies beyond a double is refused where it is declared, not saved nor drawn.
TEST_F(HostEdgeTest, LineWhoseEndOverflowsIsRefusedAtItsLine)
{
    const fs::path model = Write("line.json", R"({"format": "vyrhost-model", "version": 1, "references": [
  {"id": "R", "features": [
    {"id": "Fine", "kind": "line", "origin": [-1e308, 0, 0], "direction": [1, 0, 0], "length": 1.5e308},
    {"id": "L", "kind": "line", "origin": [1e308, 0, 0], "direction": [1, 0, 0], "length": 1e308}]}]}
)");
    const Outcome shown = Host({"show", model.string()});
    EXPECT_EQ(shown.exit, 1);
    EXPECT_EQ(shown.err, "vyrhost: " + model.string() +
                             ": line 4: references[0].features[1].length: puts the line's end beyond the range of "
                             "a double\n");
}

// Saving's own edges: each save either replaces the file it names, wherever a link leads, or is
// refused before anything is written, naming the input and the output.
TEST_F(HostEdgeTest, SavingFollowsLinksAndRefusesWhatItMustNotReplace)
{
    const fs::path scenario = Scenario();
    const fs::path elsewhere = dir_ / "elsewhere";
    fs::create_directories(elsewhere);
    const fs::path real = elsewhere / "real.json";
    const std::string old = "the model saved before\n";
    std::ofstream(real) << old;
    const fs::path link = dir_ / "link.json";
    fs::create_symlink(real, link);

    // Through a link: the file it names is replaced, beside itself; the link stays a link.
    Outcome saved = Host({"run", scenario.string(), "--save", link.string()});
    EXPECT_EQ(saved.exit, 0) << saved.err;
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_NE(ReadAll(real), old);
    EXPECT_EQ(Host({"show", link.string()}).exit, 0);
    EXPECT_TRUE(Temporaries(elsewhere).empty());
    EXPECT_TRUE(Temporaries(dir_).empty());

    // A link to no file is refused: what a shell would make of it is seldom what was meant.
    const fs::path dangling = dir_ / "dangling.json";
    fs::create_symlink(dir_ / "absent.json", dangling);
    saved = Host({"run", scenario.string(), "--save", dangling.string()});
    EXPECT_EQ(saved.exit, 1);
    EXPECT_EQ(saved.err, "vyrhost: " + scenario.string() + ": the model cannot be saved: " + dangling.string() +
                             ": cannot be written: it is a symbolic link to a file that does not exist\n");
    EXPECT_FALSE(fs::exists(dir_ / "absent.json"));
    EXPECT_EQ(saved.out, "") << "refused before the run";

    // A read-only target, in a folder anyone may write, is refused as cp refuses it; --force
    // replaces it, keeping its permissions.
    const fs::path open = dir_ / "open";
    fs::create_directories(open);
    fs::permissions(open, fs::perms::all);
    fs::permissions(dir_, fs::perms::all);
    fs::permissions(scenario, fs::perms::owner_all | fs::perms::others_read);
    const fs::path readOnly = open / "read-only.json";
    std::ofstream(readOnly) << old;
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    saved = Host({"run", scenario.string(), "--save", readOnly.string()}, AsNobody);
    EXPECT_EQ(saved.exit, 1);
    EXPECT_EQ(saved.err, "vyrhost: " + scenario.string() + ": the model cannot be saved: " + readOnly.string() +
                             ": cannot be written: it is read-only (--force replaces it)\n");
    EXPECT_EQ(ReadAll(readOnly), old);
    saved = Host({"run", scenario.string(), "--save", readOnly.string(), "--force"}, AsNobody);
    EXPECT_EQ(saved.exit, 0) << saved.err;
    EXPECT_NE(ReadAll(readOnly), old);
    EXPECT_EQ(fs::status(readOnly).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_TRUE(Temporaries(open).empty());

    // With --save and --draw, a --draw that cannot be written stops the run before the model is saved.
    const fs::path model = dir_ / "model.json";
    const fs::path badDrawing = dir_ / "absent" / "out.svg";
    saved = Host({"run", scenario.string(), "--save", model.string(), "--draw", badDrawing.string()});
    EXPECT_EQ(saved.exit, 1);
    EXPECT_EQ(saved.err, "vyrhost: " + scenario.string() + ": the drawing cannot be saved: " + badDrawing.string() +
                             ": cannot be written: No such file or directory\n");
    EXPECT_FALSE(fs::exists(model));

    // A drawing that cannot be written names the model it draws.
    std::ofstream(model) << ReadAll(fs::path(VYR_EXAMPLES_DIR) / "models/cable-tray-support.json");
    const Outcome drawn = Host({"draw", model.string(), "-o", dir_.string()});
    EXPECT_EQ(drawn.exit, 1);
    EXPECT_EQ(drawn.err, "vyrhost: " + model.string() + ": the drawing cannot be saved: " + dir_.string() +
                             ": cannot be written: it is a directory\n");
}

// A save killed part way leaves its new file; the next save of the same target removes it, but
// never the new file of a save still running (which holds a lock on it).
TEST_F(HostEdgeTest, NextSaveRemovesWhatKilledSavesLeft)
{
    // Large enough that the save's new file lives long enough to be caught.
    std::string references = "  \"references\": [{\"id\": \"R0\"}";
    for (int i = 1; i < 3000; ++i) references += ", {\"id\": \"R" + std::to_string(i) + "\"}";
    const fs::path scenario = Write("scenario.json", "{\"format\": \"vyrhost-scenario\", \"version\": 1,\n" +
                                                         references + "],\n\"steps\": []}\n");
    const fs::path folder = dir_ / "saves";
    fs::create_directories(folder);
    const fs::path model = folder / "model.json";

    // Kill saves until one has left its new file behind.
    bool left = false;
    for (int attempt = 0; attempt < 20 && !left; ++attempt) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const int null = ::open("/dev/null", O_RDWR);
            ::dup2(null, 0);
            ::dup2(null, 1);
            ::dup2(null, 2);
            ::execl(VYRHOST_PATH, VYRHOST_PATH, "run", scenario.c_str(), "--save", model.c_str(), nullptr);
            ::_exit(127);
        }
        int status = 0;
        bool ended = false;
        while (Temporaries(folder).empty() && !ended) ended = ::waitpid(child, &status, WNOHANG) == child;
        if (!ended) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
        }
        left = !Temporaries(folder).empty();
    }
    ASSERT_TRUE(left) << "no save was caught with its new file";

    // A save running elsewhere: its new file is locked as long as that save lives.
    const fs::path running = folder / ".model.json.Run123";
    const int held = ::open(running.c_str(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    // Another file's leftover, and a file that only looks like one.
    std::ofstream(folder / ".other.json.Abc123") << "x";
    std::ofstream(folder / ".model.json.tooLong1") << "x";

    const Outcome saved = Host({"run", scenario.string(), "--save", model.string()});
    EXPECT_EQ(saved.exit, 0) << saved.err;
    ::close(held);
    EXPECT_EQ(Temporaries(folder),
              (std::vector<std::string>{".model.json.Run123", ".model.json.tooLong1", ".other.json.Abc123"}));
    EXPECT_EQ(Host({"show", model.string()}).exit, 0);
}

}  // namespace
