// The host at scale: vyrhost's commands on generated models of many supports, each support a
// reference with four features (an entry point, an entry plane, a base plane and an output plane)
// that two steps type as a support and give one advanced section. Against the module's own making
// and reading back of the same supports in a process of this program, measured in the same run.
//
//   vyr_bench_host [--supports=10000,100000] [--rounds=3] [--host=PATH] [--module=PATH] [--work=DIR]
//                  [--plain]
//
// For each count, in rounds: the module's half, then "run SCENARIO --save MODEL", "show MODEL",
// "check MODEL" and "draw MODEL --support S0 -o SVG" on the model it saved, each in a fresh
// process. A command's time is its wall time from its start to its end; its memory, its peak
// resident size (wait4) less that of the same command on a model without supports. The module's
// half makes the supports (reference, features, MakeSupport, AddAdvancedSection) and reads them
// back through VYRIEnsSupportDefinition, in a fresh process of this program; its time is that of
// the making and reading back, its memory less that of a half that makes none. The machine's pace
// moves between runs, so each round's host times are set against that round's module time, and
// the figures below are medians over the rounds. Prints, for the largest count:
//
//   ratio host_CMD_time VALUE goal <= 3        host's time per support over the module's
//   ratio host_CMD_memory VALUE goal <= 2.5    host's peak memory per support over the module's
//   ratio host_CMD_growth VALUE goal <= 11     host's time at the largest count over the smallest
//   ratio host_first_progress VALUE goal <= 1  seconds to the first progress line of run
//   ratio host_module_growth VALUE no goal     the module's own time at the largest count over the smallest
//
// "host N CMD S s, M MiB: U us and K KiB per support" (medians) for every count and command, and
// "spread host_CMD_time MIN MAX ROUNDS", the time ratio of the rounds at the largest count. --plain
// runs the commands without --progress (a host that does not know it).
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "VYRBaseUnknown.h"
#include "VYRIEnsFactory.h"
#include "VYRIEnsSupportDefinition.h"
#include "VYRIEscSupportManagement.h"
#include "VYRILinkableObject.h"
#include "VYRModel.h"

namespace {

using Clock = std::chrono::steady_clock;

const double timeGoal = 3;
const double memoryGoal = 2.5;
const double growthGoal = 11;
const double firstProgressGoal = 1;

double Seconds(Clock::time_point start, Clock::time_point end)
{
    return std::chrono::duration<double>(end - start).count();
}

// The middle value; the mean of the two middle ones for an even count.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::string Flag(int argc, char** argv, const char* name, const std::string& fallback)
{
    const std::size_t length = std::strlen(name);
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], name, length) == 0 && argv[i][length] == '=') return argv[i] + length + 1;
    return fallback;
}

bool Has(int argc, char** argv, const char* name)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], name) == 0) return true;
    return false;
}

// ----- the module's half -----

// One support as the scenario describes it, made through the module and read back.
bool MakeAndReadSupport(int i, std::vector<VYRBaseUnknown_var>& made)
{
    VYRBaseUnknown_var reference = VYRModel::Reference(("Support." + std::to_string(i)).c_str());
    VYRBaseUnknown_var part = VYRModel::PartOf(reference);
    VYRBaseUnknown_var point = VYRModel::Point(part, VYRMathVector(0, 0, 0));
    VYRBaseUnknown_var entryPlane = VYRModel::Plane(part, VYRMathVector(0, 0, 0), VYRMathVector(1, 0, 0));
    VYRBaseUnknown_var outputPlane = VYRModel::Plane(part, VYRMathVector(0, 5, 0), VYRMathVector(0, 1, 0));
    VYRBaseUnknown_var basePlane = VYRModel::Plane(part, VYRMathVector(0, 0, 0), VYRMathVector(0, 0, 1));
    VYRIEnsFactory_var factory(reference);
    if (!factory || factory->MakeSupport(VYRBaseUnknown_var()) != S_OK) return false;
    VYRIEscSupportManagement_var management(reference);
    VYRBaseUnknown_var section;
    if (!management || management->AddAdvancedSection(point, entryPlane, outputPlane, basePlane, section) != S_OK)
        return false;
    made.push_back(reference);
    return true;
}

bool ReadBack(const VYRBaseUnknown_var& reference)
{
    VYRIEnsSupportDefinition_var definition(reference);
    if (!definition || definition->GetNumberOfSections() != 1) return false;
    VYRBaseUnknown* elements[4] = {nullptr, nullptr, nullptr, nullptr};
    const HRESULT status = definition->GetSectionElements(1, elements[0], elements[1], elements[2], elements[3]);
    const bool complete = status == S_OK && elements[0] && elements[1] && elements[3];
    for (VYRBaseUnknown* element : elements)
        if (element) element->Release();
    VYRILinkableObject* plane = definition->GetOutputPlane();
    if (plane) plane->Release();
    return complete && plane;
}

// In a child: makes and reads back the supports, prints "seconds S".
int ModuleHalf(int supports)
{
    bench::LoadModule();
    double seconds = 0;
    bool ok = true;
    {
        bench::BenchSession session;
        std::vector<VYRBaseUnknown_var> made;
        made.reserve(static_cast<std::size_t>(supports));
        const Clock::time_point start = Clock::now();
        for (int i = 0; ok && i < supports; ++i) ok = MakeAndReadSupport(i, made);
        for (const VYRBaseUnknown_var& reference : made) ok = ok && ReadBack(reference);
        seconds = Seconds(start, Clock::now());
        made.clear();
        if (!session.Close()) {
            std::fprintf(stderr, "the module's half left objects alive\n");
            return 1;
        }
    }
    if (!ok) {
        std::fprintf(stderr, "the module's half failed\n");
        return 1;
    }
    std::printf("seconds %.6f\n", seconds);
    return 0;
}

// ----- child processes -----

struct Measure {
    bool ok = false;
    double seconds = 0;     // from the start to the end of the process
    double firstLine = -1;  // seconds to the first line on standard error, -1 when none
    long peakKiB = 0;       // wait4's peak resident size
    std::string out;
    std::string err;
};

// Runs the program with its arguments; standard output and error read through pipes (error
// timed), standard input empty.
Measure Spawn(const std::vector<std::string>& arguments)
{
    Measure measure;
    int outPipe[2], errPipe[2];
    if (pipe(outPipe) != 0) return measure;
    if (pipe(errPipe) != 0) return measure;
    std::vector<std::string> words = arguments;
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        dup2(outPipe[1], STDOUT_FILENO);
        dup2(errPipe[1], STDERR_FILENO);
        for (int fd : {outPipe[0], outPipe[1], errPipe[0], errPipe[1]}) close(fd);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(outPipe[1]);
    close(errPipe[1]);
    if (child < 0) {
        close(outPipe[0]);
        close(errPipe[0]);
        return measure;
    }
    // Both pipes read in turns, so that neither fills while the other is waited on.
    fd_set all;
    bool outOpen = true, errOpen = true;
    char buffer[65536];
    while (outOpen || errOpen) {
        FD_ZERO(&all);
        if (outOpen) FD_SET(outPipe[0], &all);
        if (errOpen) FD_SET(errPipe[0], &all);
        if (select(std::max(outPipe[0], errPipe[0]) + 1, &all, nullptr, nullptr, nullptr) < 0) break;
        for (int which = 0; which < 2; ++which) {
            const int fd = which == 0 ? outPipe[0] : errPipe[0];
            bool& open = which == 0 ? outOpen : errOpen;
            if (!open || !FD_ISSET(fd, &all)) continue;
            const ssize_t got = read(fd, buffer, sizeof buffer);
            if (got <= 0) {
                open = false;
                continue;
            }
            std::string& text = which == 0 ? measure.out : measure.err;
            text.append(buffer, static_cast<std::size_t>(got));
            if (which == 1 && measure.firstLine < 0 && text.find('\n') != std::string::npos)
                measure.firstLine = Seconds(start, Clock::now());
        }
    }
    close(outPipe[0]);
    close(errPipe[0]);
    int status = 0;
    struct rusage usage {};
    if (wait4(child, &status, 0, &usage) != child) return measure;
    measure.seconds = Seconds(start, Clock::now());
    measure.peakKiB = usage.ru_maxrss;
    measure.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return measure;
}

// ----- the generated files -----

void WriteScenario(const std::filesystem::path& path, int supports)
{
    std::ofstream file(path, std::ios::binary);
    file << "{\n  \"format\": \"vyrhost-scenario\",\n  \"version\": 1,\n  \"references\": [\n";
    for (int i = 0; i < supports; ++i) {
        const std::string id = "S" + std::to_string(i);
        file << "    {\"id\": \"" << id << "\", \"features\": [\n"
             << "      {\"id\": \"" << id << ".P\", \"kind\": \"point\", \"at\": [0, 0, 0]},\n"
             << "      {\"id\": \"" << id
             << ".E\", \"kind\": \"plane\", \"origin\": [0, 0, 0], \"normal\": [1, 0, 0]},\n"
             << "      {\"id\": \"" << id
             << ".O\", \"kind\": \"plane\", \"origin\": [0, 5, 0], \"normal\": [0, 1, 0]},\n"
             << "      {\"id\": \"" << id
             << ".B\", \"kind\": \"plane\", \"origin\": [0, 0, 0], \"normal\": [0, 0, 1]}]}"
             << (i + 1 < supports ? ",\n" : "\n");
    }
    file << "  ],\n  \"steps\": [\n";
    for (int i = 0; i < supports; ++i) {
        const std::string id = "S" + std::to_string(i);
        file << "    {\"do\": \"MakeSupport\", \"on\": \"" << id << "\"},\n"
             << "    {\"do\": \"AddAdvancedSection\", \"on\": \"" << id << "\", \"entryPoint\": \"" << id
             << ".P\", \"entryPlane\": \"" << id << ".E\", \"outputPlane\": \"" << id << ".O\", \"basePlane\": \"" << id
             << ".B\"}" << (i + 1 < supports ? ",\n" : "\n");
    }
    file << "  ]\n}\n";
}

struct Command {
    const char* name;
    std::vector<std::string> arguments;  // after the host's path
};

std::vector<Command> Commands(const std::filesystem::path& scenario, const std::filesystem::path& model,
                              const std::filesystem::path& picture)
{
    return {{"run", {"run", scenario.string(), "--save", model.string()}},
            {"show", {"show", model.string()}},
            {"check", {"check", model.string()}},
            {"draw", {"draw", model.string(), "--support", "S0", "-o", picture.string()}}};
}

void PrintRatio(const std::string& name, double value, double goal)
{
    std::printf("ratio %s %.2f goal <= %g\n", name.c_str(), value, goal);
}

}  // namespace

int main(int argc, char** argv)
{
    if (Has(argc, argv, "--module-half")) return ModuleHalf(std::atoi(Flag(argc, argv, "--supports", "0").c_str()));

    std::vector<int> counts;
    for (std::string list = Flag(argc, argv, "--supports", "10000,100000"); !list.empty();) {
        const std::size_t comma = list.find(',');
        counts.push_back(std::atoi(list.substr(0, comma).c_str()));
        list = comma == std::string::npos ? std::string() : list.substr(comma + 1);
    }
    std::sort(counts.begin(), counts.end());
    const std::string host = Flag(argc, argv, "--host", VYRHOST_PATH);
    const std::string module = Flag(argc, argv, "--module", VYR_MODULE_PATH);
    const std::filesystem::path work = Flag(argc, argv, "--work", VYR_BENCH_WORK_DIR);
    const bool plain = Has(argc, argv, "--plain");
    std::filesystem::create_directories(work);

    auto hostCall = [&](const std::vector<std::string>& arguments) {
        std::vector<std::string> words = {host};
        words.insert(words.end(), arguments.begin(), arguments.end());
        words.push_back("--module=" + module);
        if (!plain) words.push_back("--progress");
        return Spawn(words);
    };
    auto moduleCall = [&](int supports) {
        Measure measure = Spawn({argv[0], "--module-half", "--supports=" + std::to_string(supports)});
        if (measure.ok) measure.seconds = std::atof(measure.out.c_str() + std::strlen("seconds "));
        return measure;
    };

    // What a process that makes nothing holds: the module's half without supports, the host's
    // commands on a model without supports.
    const Measure moduleEmpty = moduleCall(0);
    const std::filesystem::path emptyScenario = work / "empty-scenario.json";
    WriteScenario(emptyScenario, 0);
    std::map<std::string, long> hostEmpty;
    for (const Command& command : Commands(emptyScenario, work / "empty-model.json", work / "empty.svg")) {
        const Measure measure = hostCall(command.arguments);
        hostEmpty[command.name] = measure.peakKiB;  // draw of no support fails, after it has read the model
    }
    if (!moduleEmpty.ok) {
        std::fprintf(stderr, "vyr_bench_host: the module's half failed: %s\n", moduleEmpty.err.c_str());
        return 1;
    }

    const int rounds = std::max(1, std::atoi(Flag(argc, argv, "--rounds", "3").c_str()));
    const std::vector<const char*> names = {"run", "show", "check", "draw"};
    std::map<std::string, std::map<int, double>> perSupportTime, perSupportKiB;
    std::map<std::string, std::vector<double>> timeRatios;  // the largest count's, one per round
    std::map<int, double> moduleTime, moduleKiB;
    std::vector<double> firstProgress;
    for (int count : counts) {
        const std::filesystem::path scenario = work / ("scenario-" + std::to_string(count) + ".json");
        const std::filesystem::path model = work / ("model-" + std::to_string(count) + ".json");
        WriteScenario(scenario, count);
        std::vector<double> ownSeconds, ownKiB;
        std::map<std::string, std::vector<double>> seconds, kib;
        for (int round = 0; round < rounds; ++round) {
            const Measure own = moduleCall(count);
            if (!own.ok) {
                std::fprintf(stderr, "vyr_bench_host: the module's half failed at %d: %s\n", count, own.err.c_str());
                return 1;
            }
            ownSeconds.push_back(own.seconds);
            ownKiB.push_back(static_cast<double>(own.peakKiB - moduleEmpty.peakKiB));
            for (const Command& command : Commands(scenario, model, work / "picture.svg")) {
                const Measure measure = hostCall(command.arguments);
                if (!measure.ok) {
                    std::fprintf(stderr, "vyr_bench_host: %s at %d failed: %s\n", command.name, count,
                                 measure.err.c_str());
                    return 1;
                }
                seconds[command.name].push_back(measure.seconds);
                kib[command.name].push_back(static_cast<double>(measure.peakKiB - hostEmpty[command.name]));
                if (count == counts.back()) {
                    timeRatios[command.name].push_back(measure.seconds / own.seconds);
                    if (std::string(command.name) == "run") firstProgress.push_back(measure.firstLine);
                }
            }
        }
        moduleTime[count] = Median(ownSeconds) / count;
        moduleKiB[count] = Median(ownKiB) / count;
        std::printf("host %d module %.3f s, %.1f MiB: %.2f us and %.2f KiB per support\n", count, Median(ownSeconds),
                    (Median(ownKiB) + moduleEmpty.peakKiB) / 1024.0, moduleTime[count] * 1e6, moduleKiB[count]);
        for (const char* name : names) {
            perSupportTime[name][count] = Median(seconds[name]) / count;
            perSupportKiB[name][count] = Median(kib[name]) / count;
            std::printf("host %d %s %.3f s, %.1f MiB: %.2f us and %.2f KiB per support\n", count, name,
                        Median(seconds[name]), (Median(kib[name]) + hostEmpty[name]) / 1024.0,
                        perSupportTime[name][count] * 1e6, perSupportKiB[name][count]);
        }
        std::filesystem::remove(scenario);
        std::filesystem::remove(model);
    }

    const int largest = counts.back(), smallest = counts.front();
    for (const char* name : names) {
        PrintRatio(std::string("host_") + name + "_time", Median(timeRatios[name]), timeGoal);
        PrintRatio(std::string("host_") + name + "_memory", perSupportKiB[name][largest] / moduleKiB[largest],
                   memoryGoal);
        if (largest != smallest)
            PrintRatio(std::string("host_") + name + "_growth",
                       perSupportTime[name][largest] * largest / (perSupportTime[name][smallest] * smallest),
                       growthGoal);
    }
    // The module's own growth over the same counts, the machine's share of the commands' growth.
    if (largest != smallest)
        std::printf("ratio host_module_growth %.2f no goal\n",
                    moduleTime[largest] * largest / (moduleTime[smallest] * smallest));
    if (!plain) {
        if (std::any_of(firstProgress.begin(), firstProgress.end(), [](double line) { return line < 0; }))
            std::printf("ratio host_first_progress none goal <= %g\n", firstProgressGoal);
        else
            PrintRatio("host_first_progress", Median(firstProgress), firstProgressGoal);
    }
    for (const char* name : names) {
        const std::vector<double>& each = timeRatios[name];
        std::printf("spread host_%s_time %.2f %.2f %zu\n", name, *std::min_element(each.begin(), each.end()),
                    *std::max_element(each.begin(), each.end()), each.size());
    }
    return 0;
}
