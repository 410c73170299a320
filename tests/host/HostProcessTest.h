// A test that runs the built vyrhost as a user would, in a folder of its own: no shell between,
// standard input empty (or the file input_ names), standard output and error kept in files of the
// folder. Every standard output of a run with --json is kept too, and validated at the end of the
// test against the schema of the reports in docs/ (with python3-jsonschema).
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

class HostProcessTest : public ::testing::Test {
public:
    struct Outcome {
        int exit = -1;
        std::string out;
        std::string err;
    };

    static std::string ReadAll(const std::filesystem::path& path)
    {
        std::ifstream file(path, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

protected:
    void SetUp() override
    {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::path(VYR_TEST_BINARY_DIR) / "work" /
               (std::string(test->test_suite_name()) + "." + test->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }

    void TearDown() override
    {
        if (reports_.empty()) return;
        std::vector<std::string> words = {VYR_PYTHON3, VYR_SOURCE_DIR "/tests/host/validate_reports.py",
                                          VYR_SOURCE_DIR "/docs/vyrhost-report.schema.json"};
        for (const std::filesystem::path& report : reports_) words.push_back(report.string());
        const Outcome validated = Exec(words, nullptr, "/dev/null");
        EXPECT_EQ(validated.exit, 0) << "--json outputs that do not follow the schema:\n"
                                     << validated.out << validated.err;
    }

    // Runs vyrhost with the arguments. prepare, when given, runs in the child just before the host
    // starts (only calls that are safe between fork and exec: limits, identities, signals).
    Outcome Host(const std::vector<std::string>& arguments, const std::function<void()>& prepare = nullptr)
    {
        std::vector<std::string> words = {VYRHOST_PATH};
        words.insert(words.end(), arguments.begin(), arguments.end());
        const Outcome outcome = Exec(words, prepare, input_.empty() ? std::filesystem::path("/dev/null") : input_);
        bool json = false;
        for (const std::string& argument : arguments) json = json || argument == "--json";
        if (json) {
            const std::filesystem::path kept = dir_ / ("report-" + std::to_string(reports_.size() + 1) + ".json");
            std::ofstream(kept, std::ios::binary) << outcome.out;
            reports_.push_back(kept);
        }
        return outcome;
    }

    // Runs the program words[0] with the arguments that follow.
    Outcome Exec(std::vector<std::string> words, const std::function<void()>& prepare,
                 const std::filesystem::path& input) const
    {
        const std::filesystem::path out = dir_ / "stdout.txt";
        const std::filesystem::path err = dir_ / "stderr.txt";
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);

        Outcome outcome;
        const pid_t child = ::fork();
        if (child < 0) {
            ADD_FAILURE() << "vyrhost could not be started: " << std::strerror(errno);
            return outcome;
        }
        if (child == 0) {
            const int in = ::open(input.c_str(), O_RDONLY);
            const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (in < 0 || o < 0 || e < 0 || ::dup2(in, 0) < 0 || ::dup2(o, 1) < 0 || ::dup2(e, 2) < 0) ::_exit(126);
            if (prepare) prepare();
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {}
        outcome.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        outcome.out = ReadAll(out);
        outcome.err = ReadAll(err);
        if (outcome.exit == 127) ADD_FAILURE() << words[0] << " could not be started";
        return outcome;
    }

    std::filesystem::path Write(const std::string& name, const std::string& text) const
    {
        const std::filesystem::path path = dir_ / name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    std::filesystem::path dir_;
    std::filesystem::path input_;  // standard input of the host; empty: /dev/null
    std::vector<std::filesystem::path> reports_;
};
