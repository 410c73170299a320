// docs/first-scenario.md followed literally: its scenario file, as the guide shows it, is run,
// saved, drawn and checked with the very commands the guide shows, and each output must be the one
// the guide prints; then the step it adds, then the mistake it describes. Its table of steps must
// be the host's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "ActionTable.h"
#include "HostProcessTest.h"

namespace fs = std::filesystem;

namespace {

const fs::path Guide = fs::path(VYR_SOURCE_DIR) / "docs" / "first-scenario.md";

struct Block {
    std::string language;
    std::string text;
};

// The fenced blocks of a Markdown text, in order.
std::vector<Block> Blocks(const std::string& markdown)
{
    std::vector<Block> blocks;
    std::istringstream lines(markdown);
    std::string line;
    Block* open = nullptr;
    while (std::getline(lines, line)) {
        if (line.rfind("```", 0) == 0) {
            if (open) {
                open = nullptr;
            } else {
                blocks.push_back({line.substr(3), ""});
                open = &blocks.back();
            }
        } else if (open) {
            open->text += line + "\n";
        }
    }
    return blocks;
}

std::vector<Block> OfLanguage(const std::vector<Block>& blocks, const std::string& language)
{
    std::vector<Block> found;
    for (const Block& block : blocks)
        if (block.language == language) found.push_back(block);
    return found;
}

class FirstScenarioTest : public HostProcessTest {
protected:
    void SetUp() override
    {
        HostProcessTest::SetUp();
        previous_ = fs::current_path();
        fs::current_path(dir_);  // the guide names its files relative to the working folder
    }
    void TearDown() override
    {
        fs::current_path(previous_);
        HostProcessTest::TearDown();
    }

    // Runs each "$ vyrhost ..." line of a console block; what follows it, up to the next command,
    // is what the command prints on standard output (or, when it fails, on standard error).
    void Follow(const Block& console, int exit)
    {
        std::istringstream lines(console.text);
        std::string line;
        std::vector<std::pair<std::string, std::string>> commands;
        while (std::getline(lines, line)) {
            if (line.rfind("$ ", 0) == 0)
                commands.push_back({line.substr(2), ""});
            else if (!commands.empty())
                commands.back().second += line + "\n";
        }
        ASSERT_FALSE(commands.empty()) << console.text;
        for (const auto& [command, shown] : commands) {
            SCOPED_TRACE(command);
            std::vector<std::string> words;
            std::istringstream split(command);
            for (std::string word; split >> word;) words.push_back(word);
            ASSERT_EQ(words.front(), "vyrhost");
            words.erase(words.begin());
            const Outcome outcome = Host(words);
            EXPECT_EQ(outcome.exit, exit) << outcome.err;
            EXPECT_EQ(exit == 0 ? outcome.out : outcome.err, shown);
            if (exit == 0) {
                EXPECT_EQ(outcome.err, "");
            }
        }
    }

    fs::path previous_;
};

TEST_F(FirstScenarioTest, TheGuideIsFollowedLiterally)
{
    const std::vector<Block> blocks = Blocks(ReadAll(Guide));
    const std::vector<Block> files = OfLanguage(blocks, "json");
    const std::vector<Block> consoles = OfLanguage(blocks, "console");
    ASSERT_EQ(files.size(), 2u);
    ASSERT_EQ(consoles.size(), 4u);

    // The scenario with two advanced sections and one profiled: run, saved, drawn, checked.
    const std::string scenario = files[0].text;
    Write("first-support.json", scenario);
    Follow(consoles[0], 0);
    EXPECT_TRUE(fs::exists(dir_ / "first-support.model.json"));
    EXPECT_NE(ReadAll(dir_ / "first-support.svg").find("<svg"), std::string::npos);
    Follow(consoles[1], 0);

    // The step added at the end of the steps: one section removed.
    const std::size_t end = scenario.rfind("}\n  ]");
    ASSERT_NE(end, std::string::npos);
    std::string step = files[1].text;
    step.pop_back();  // its newline
    Write("first-support.json", scenario.substr(0, end + 1) + ",\n    " + step + scenario.substr(end + 1));
    Follow(consoles[2], 0);

    // The first file without its MakeSupport line, as the guide describes the mistake.
    const std::size_t make = scenario.find("    {\"do\": \"MakeSupport\"");
    ASSERT_NE(make, std::string::npos);
    fs::remove(dir_ / "first-support.model.json");
    Write("first-support.json", scenario.substr(0, make) + scenario.substr(scenario.find('\n', make) + 1));
    Follow(consoles[3], 1);
    EXPECT_FALSE(fs::exists(dir_ / "first-support.model.json"));
}

TEST(FirstScenario, TheTableOfStepsIsTheHostsOwn)
{
    const std::string guide = HostProcessTest::ReadAll(Guide);
    const std::string begin = "<!-- begin: the steps table -->\n";
    const std::size_t from = guide.find(begin);
    const std::size_t to = guide.find("<!-- end: the steps table -->");
    ASSERT_NE(from, std::string::npos);
    ASSERT_NE(to, std::string::npos);
    EXPECT_EQ(guide.substr(from + begin.size(), to - from - begin.size()), ActionTable::Table())
        << "docs/first-scenario.md: replace the table with what ActionTable::Table() makes";
}

}  // namespace
