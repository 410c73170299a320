#include "ScaleRun.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "BenchRatios.h"
#include "BenchSupport.h"
#include "VYRBaseUnknown.h"
#include "VYRIEnsFactory.h"
#include "VYRIEnsSupportDefinition.h"
#include "VYRIEscSupportManagement.h"
#include "VYRIPLMPorts.h"
#include "VYRIPrdObject.h"
#include "VYRModel.h"

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;

const int sectionsPerSupport = 3;
const double timeGoal = 3;
const double memoryGoal = 2;

double Seconds(Clock::time_point start, Clock::time_point end)
{
    return std::chrono::duration<double>(end - start).count();
}

// What one support's section i is made of: an entry point, an entry plane across x = i and the
// base plane z = 0 through it.
struct SectionInput {
    VYRBaseUnknown_var point;
    VYRBaseUnknown_var entryPlane;
    VYRBaseUnknown_var basePlane;
};

SectionInput MakeSectionInput(const VYRBaseUnknown_var& part, int i)
{
    SectionInput input;
    input.point = VYRModel::Point(part, VYRMathVector(i, 0, 0));
    input.entryPlane = VYRModel::Plane(part, VYRMathVector(i, 0, 0), VYRMathVector(1, 0, 0));
    input.basePlane = VYRModel::Plane(part, VYRMathVector(i, 0, 0), VYRMathVector(0, 0, 1));
    return input;
}

std::string SupportName(int i) { return "Support." + std::to_string(i); }

// A plain reference typed as a support by the module, its sections added through support
// management.
bool MakeThroughModule(int i, std::vector<VYRBaseUnknown_var>& made)
{
    VYRBaseUnknown_var reference = VYRModel::Reference(SupportName(i).c_str());
    VYRIEnsFactory_var factory(reference);
    if (!factory || factory->MakeSupport(VYRBaseUnknown_var()) != S_OK) return false;
    VYRBaseUnknown_var part = VYRModel::PartOf(reference);
    VYRBaseUnknown_var outputPlane = MakeOutputPlane(part);
    VYRIEscSupportManagement_var management(reference);
    if (!management) return false;
    for (int s = 1; s <= sectionsPerSupport; ++s) {
        SectionInput input = MakeSectionInput(part, s);
        VYRBaseUnknown_var section;
        if (management->AddAdvancedSection(input.point, input.entryPlane, outputPlane, input.basePlane, section) != S_OK)
            return false;
    }
    made.push_back(reference);
    return true;
}

// Every section's elements, read through the support-definition extension.
bool ReadThroughModule(const VYRBaseUnknown_var& reference)
{
    VYRIEnsSupportDefinition_var definition(reference);
    if (!definition || definition->GetNumberOfSections() != sectionsPerSupport) return false;
    for (int s = 1; s <= sectionsPerSupport; ++s) {
        VYRBaseUnknown* elements[4] = {nullptr, nullptr, nullptr, nullptr};
        HRESULT status = definition->GetSectionElements(s, elements[0], elements[1], elements[2], elements[3]);
        const bool complete = status == S_OK && elements[0] && elements[1] && elements[3];
        for (VYRBaseUnknown* element : elements)
            if (element) element->Release();
        if (!complete) return false;
    }
    return true;
}

// The same support, ports and PLOs made by the platform alone.
bool MakeDirectly(int i, std::vector<VYRBaseUnknown_var>& made)
{
    VYRBaseUnknown_var reference = VYRModel::SupportReference(SupportName(i).c_str());
    VYRBaseUnknown_var part = VYRModel::PartOf(reference);
    VYRBaseUnknown_var outputPlane = MakeOutputPlane(part);
    VYRIPLMPorts_var ports(reference);
    VYRIPrdObject_var product(reference);
    VYRIType_var type = KnowledgeType("RZMPort");
    for (int s = 1; s <= sectionsPerSupport; ++s) {
        SectionInput input = MakeSectionInput(part, s);
        VYRBaseUnknown_var entry = PublishDirectly(ports, product, type, EntryPointName(s), input.point);
        if (!entry || !UpdateDirectly(entry)) return false;
        if (!PublishDirectly(ports, product, type, EntryPlaneName(s), input.entryPlane)) return false;
        if (!PublishDirectly(ports, product, type, BasePlaneName(s), input.basePlane)) return false;
        if (s == 1 && !PublishDirectly(ports, product, type, OutputPlaneName, outputPlane)) return false;
    }
    made.push_back(reference);
    return true;
}

// One half in this (child) process: prints "seconds MAKE READ" and answers the exit code.
int RunHalf(const std::string& half, int supports)
{
    LoadModule();
    double make = 0, read = 0;
    bool ok = true;
    {
        BenchSession session;
        {
            std::vector<VYRBaseUnknown_var> made;
            made.reserve(static_cast<std::size_t>(supports));
            const Clock::time_point start = Clock::now();
            for (int i = 1; ok && i <= supports; ++i) ok = half == "module" ? MakeThroughModule(i, made) : MakeDirectly(i, made);
            const Clock::time_point built = Clock::now();
            if (half == "module")
                for (const VYRBaseUnknown_var& reference : made) ok = ok && ReadThroughModule(reference);
            make = Seconds(start, built);
            read = Seconds(built, Clock::now());
        }
        if (!session.Close()) {
            std::fprintf(stderr, "the %s half left objects alive\n", half.c_str());
            return 1;
        }
    }
    if (!ok) {
        std::fprintf(stderr, "the %s half failed\n", half.c_str());
        return 1;
    }
    std::printf("seconds %.6f %.6f\n", make, read);
    return 0;
}

struct ChildResult {
    bool ok = false;
    double make = 0;
    double read = 0;
    long peakKiB = 0;
};

// Runs one half in a fresh process of this program and reads its times and its peak memory.
ChildResult RunChild(const char* self, const std::string& half, int supports)
{
    ChildResult result;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return result;
    const std::string halfFlag = "--scale-half=" + half;
    const std::string supportsFlag = "--scale=" + std::to_string(supports);
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        execl(self, self, halfFlag.c_str(), supportsFlag.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeEnds[1]);
    if (child < 0) {
        close(pipeEnds[0]);
        return result;
    }
    std::string output;
    char buffer[256];
    ssize_t got;
    while ((got = read(pipeEnds[0], buffer, sizeof buffer)) > 0) output.append(buffer, static_cast<std::size_t>(got));
    close(pipeEnds[0]);

    int status = 0;
    struct rusage usage;
    std::memset(&usage, 0, sizeof usage);
    if (wait4(child, &status, 0, &usage) != child) return result;
    result.peakKiB = usage.ru_maxrss;
    result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
                std::sscanf(output.c_str(), "seconds %lf %lf", &result.make, &result.read) == 2;
    return result;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

struct HalfFigures {
    std::vector<double> seconds;  // make and read
    std::vector<double> make;
    std::vector<double> read;
    std::vector<double> peakKiB;
    std::vector<double> bytesPerSupport;
};

std::string Fixed(double value, int decimals)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string Spread(const std::string& name, const std::vector<double>& ratios)
{
    auto [low, high] = std::minmax_element(ratios.begin(), ratios.end());
    return "spread " + name + " " + Fixed(*low, 2) + " " + Fixed(*high, 2) + " " + std::to_string(ratios.size());
}

int IntegerFlag(int argc, char** argv, const char* name, int fallback)
{
    const std::size_t length = std::strlen(name);
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], name, length) == 0 && argv[i][length] == '=') return std::atoi(argv[i] + length + 1);
    return fallback;
}

}  // namespace

int RunScale(int argc, char** argv)
{
    const int supports = IntegerFlag(argc, argv, "--scale", 100000);
    const int runs = std::max(1, IntegerFlag(argc, argv, "--scale-runs", 3));
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--scale-half=", 13) == 0) return RunHalf(argv[i] + 13, supports);

    const char* self = "/proc/self/exe";
    const char* halves[] = {"module", "direct"};
    HalfFigures figures[2];
    long emptyKiB[2] = {0, 0};
    for (int h = 0; h < 2; ++h) {
        ChildResult empty = RunChild(self, halves[h], 0);
        if (!empty.ok) {
            std::fprintf(stderr, "the empty %s run failed\n", halves[h]);
            return 1;
        }
        emptyKiB[h] = empty.peakKiB;
    }
    // The halves take turns, so that a change in the machine's load falls on both.
    for (int r = 0; r < runs; ++r) {
        for (int h = 0; h < 2; ++h) {
            ChildResult run = RunChild(self, halves[h], supports);
            if (!run.ok) {
                std::fprintf(stderr, "the %s run failed\n", halves[h]);
                return 1;
            }
            figures[h].seconds.push_back(run.make + run.read);
            figures[h].make.push_back(run.make);
            figures[h].read.push_back(run.read);
            figures[h].peakKiB.push_back(static_cast<double>(run.peakKiB));
            figures[h].bytesPerSupport.push_back(1024.0 * static_cast<double>(run.peakKiB - emptyKiB[h]) / supports);
        }
    }

    std::vector<double> timeRatios, memoryRatios;
    for (int r = 0; r < runs; ++r) {
        timeRatios.push_back(figures[0].seconds[r] / figures[1].seconds[r]);
        memoryRatios.push_back(figures[0].bytesPerSupport[r] / figures[1].bytesPerSupport[r]);
    }
    std::printf("%s\n", RatioLine("scale_time", Median(figures[0].seconds) / Median(figures[1].seconds), timeGoal).c_str());
    std::printf("%s\n", RatioLine("scale_memory", Median(figures[0].bytesPerSupport) / Median(figures[1].bytesPerSupport),
                                  memoryGoal).c_str());
    std::printf("scale supports %d sections %d runs %d (medians)\n", supports, sectionsPerSupport, runs);
    for (int h = 0; h < 2; ++h) {
        std::printf("scale %s seconds %s make %s read %s peak_kib %.0f empty_kib %ld bytes_per_support %.0f\n", halves[h],
                    Fixed(Median(figures[h].seconds), 3).c_str(), Fixed(Median(figures[h].make), 3).c_str(),
                    Fixed(Median(figures[h].read), 3).c_str(), Median(figures[h].peakKiB), emptyKiB[h],
                    Median(figures[h].bytesPerSupport));
    }
    std::printf("%s\n%s\n", Spread("scale_time", timeRatios).c_str(), Spread("scale_memory", memoryRatios).c_str());
    return 0;
}

}  // namespace bench
