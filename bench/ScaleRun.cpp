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
#include "InstructionCounter.h"
#include "VYRAudit.h"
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
const double timeGoal = 2.0;
const double timeGoalAuditOff = 3;
const double memoryGoal = 1.05;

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

std::string SupportName(const char* half, int i) { return std::string(half) + "." + std::to_string(i); }

// A plain reference typed as a support by the module, its sections added through support
// management.
bool MakeThroughModule(int i, std::vector<VYRBaseUnknown_var>& made)
{
    VYRBaseUnknown_var reference = VYRModel::Reference(SupportName("Module", i).c_str());
    VYRIEnsFactory_var factory(reference);
    if (!factory || factory->MakeSupport(VYRBaseUnknown_var()) != S_OK) return false;
    VYRBaseUnknown_var part = VYRModel::PartOf(reference);
    VYRBaseUnknown_var outputPlane = MakeOutputPlane(part);
    VYRIEscSupportManagement_var management(reference);
    if (!management) return false;
    for (int s = 1; s <= sectionsPerSupport; ++s) {
        SectionInput input = MakeSectionInput(part, s);
        VYRBaseUnknown_var section;
        if (management->AddAdvancedSection(input.point, input.entryPlane, outputPlane, input.basePlane, section) !=
            S_OK)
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

// Every publication read back through the platform: each port's name and the geometry behind it.
bool ReadDirectly(const VYRBaseUnknown_var& reference)
{
    VYRIPLMPorts_var ports(reference);
    return ports && WalkPorts(ports) == 3 * sectionsPerSupport + 1;
}

// The same support, ports and PLOs made by the platform alone: a plain reference typed as a
// support through its properties, as the module types one.
bool MakeDirectly(int i, std::vector<VYRBaseUnknown_var>& made)
{
    VYRBaseUnknown_var reference = VYRModel::Reference(SupportName("Direct", i).c_str());
    if (!TypeAsSupportDirectly(reference)) return false;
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

// Supports first to last of one half, read back once they are all made; adds the seconds of
// making and of reading. Answers false when an operation failed. Kept out of line, so that
// callgrind can count it alone (bench/run.sh --callgrind).
__attribute__((noinline)) bool RunSupports(bool throughModule, int first, int last, double& make, double& read)
{
    std::vector<VYRBaseUnknown_var> made;
    made.reserve(static_cast<std::size_t>(last - first + 1));
    bool ok = true;
    const Clock::time_point start = Clock::now();
    for (int i = first; ok && i <= last; ++i) ok = throughModule ? MakeThroughModule(i, made) : MakeDirectly(i, made);
    const Clock::time_point built = Clock::now();
    for (const VYRBaseUnknown_var& reference : made)
        ok = ok && (throughModule ? ReadThroughModule(reference) : ReadDirectly(reference));
    make += Seconds(start, built);
    read += Seconds(built, Clock::now());
    return ok;
}

// One half alone in this (child) process: prints "seconds MAKE READ" and answers the exit code.
int RunHalf(const std::string& half, int supports)
{
    LoadModule();
    double make = 0, read = 0;
    bool ok = true;
    long long instructions = -1;
    {
        BenchSession session;
        InstructionCounter counter;
        counter.Start();
        ok = RunSupports(half == "module", 1, supports, make, read);
        instructions = counter.Stop();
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
    if (instructions >= 0) std::printf("instructions %lld\n", instructions);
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

std::string Fixed(double value, int decimals)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

int IntegerFlag(int argc, char** argv, const char* name, int fallback)
{
    const std::size_t length = std::strlen(name);
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], name, length) == 0 && argv[i][length] == '=') return std::atoi(argv[i] + length + 1);
    return fallback;
}

struct TimedRun {
    double make[2] = {0, 0};
    double read[2] = {0, 0};
    std::vector<double> groupRatios;
};

// Time: both halves in this process, in turns of one chunk of supports each (which goes first
// alternates), so that a change in the machine's load falls on both. Every other pair of chunks is
// made with the audit off, so that the audit's cost is measured on supports made in the same
// stretch of the run (the heap and the caches as full as for the audited ones). The chunks fall
// into groups, whose ratios show how noisy the run was. Answers false when a half failed or the
// audited supports left anything alive.
bool TimeHalves(int supports, int groups, TimedRun (&runs)[2])
{
    static const char* const halves[] = {"module", "direct"};
    const int chunks = std::max(4 * groups, std::min(supports, 200));
    const int chunksPerGroup = chunks / groups;
    BenchSession session;
    double groupSeconds[2][2] = {{0, 0}, {0, 0}};
    for (int c = 0; c < chunks; ++c) {
        const int audit = (c / 2) % 2;  // 0: audited, 1: audit off
        VYRAudit::SetCounting(audit == 0);
        const int first = static_cast<int>(static_cast<long>(supports) * c / chunks) + 1;
        const int last = static_cast<int>(static_cast<long>(supports) * (c + 1) / chunks);
        for (int turn = 0; turn < 2; ++turn) {
            const int h = (turn + c) % 2;
            double chunkMake = 0, chunkRead = 0;
            if (!RunSupports(h == 0, first, last, chunkMake, chunkRead)) {
                std::fprintf(stderr, "the %s half failed\n", halves[h]);
                VYRAudit::SetCounting(true);
                return false;
            }
            runs[audit].make[h] += chunkMake;
            runs[audit].read[h] += chunkRead;
            groupSeconds[audit][h] += chunkMake + chunkRead;
        }
        if ((c + 1) % chunksPerGroup == 0 && static_cast<int>(runs[0].groupRatios.size()) < groups) {
            for (int a = 0; a < 2; ++a) {
                runs[a].groupRatios.push_back(groupSeconds[a][0] / groupSeconds[a][1]);
                groupSeconds[a][0] = groupSeconds[a][1] = 0;
            }
        }
    }
    VYRAudit::SetCounting(true);
    // Uncounted objects cannot be missed; a leak of the audited supports shows.
    if (!session.Close()) {
        std::fprintf(stderr, "the scale run left objects alive\n");
        return false;
    }
    return true;
}

}  // namespace

int RunScale(int argc, char** argv)
{
    const int supports = std::max(1, IntegerFlag(argc, argv, "--scale", 100000));
    const int groups = std::max(1, IntegerFlag(argc, argv, "--scale-runs", 5));
    // The rows' names: scale_time, scale_time_audit_off and scale_memory, each with the label's
    // ending (--scale-label=scale_time_10k names them scale_time_10k, scale_time_audit_off_10k...).
    std::string ending;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--scale-label=scale_time", 24) == 0) ending = argv[i] + 24;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--scale-half=", 13) == 0) return RunHalf(argv[i] + 13, supports);

    // Memory: each half alone in a fresh process, less what a process that makes nothing takes.
    const char* self = "/proc/self/exe";
    const char* halves[] = {"module", "direct"};
    ChildResult alone[2];
    double bytesPerSupport[2];
    for (int h = 0; h < 2; ++h) {
        ChildResult empty = RunChild(self, halves[h], 0);
        alone[h] = RunChild(self, halves[h], supports);
        if (!empty.ok || !alone[h].ok) {
            std::fprintf(stderr, "the %s run failed\n", halves[h]);
            return 1;
        }
        bytesPerSupport[h] = 1024.0 * static_cast<double>(alone[h].peakKiB - empty.peakKiB) / supports;
    }

    LoadModule();
    TimedRun runs[2];
    if (!TimeHalves(supports, groups, runs)) return 1;
    const TimedRun& audited = runs[0];
    const TimedRun& unaudited = runs[1];

    const int chunks = std::max(4 * groups, std::min(supports, 200));
    const double* make = audited.make;
    const double* read = audited.read;
    const double seconds[2] = {make[0] + read[0], make[1] + read[1]};
    const double unauditedRatio = (unaudited.make[0] + unaudited.read[0]) / (unaudited.make[1] + unaudited.read[1]);
    std::printf("%s\n", RatioLine("scale_time" + ending, seconds[0] / seconds[1], timeGoal).c_str());
    std::printf("%s\n", RatioLine("scale_time_audit_off" + ending, unauditedRatio, timeGoalAuditOff).c_str());
    std::printf("%s\n",
                RatioLine("scale_memory" + ending, bytesPerSupport[0] / bytesPerSupport[1], memoryGoal).c_str());
    if (ending.empty())
        std::printf(
            "dominant scale_time: the additions (most of the module's half: the listing of the ports, the section's "
            "publications and their PLOs), typed-handle queries through the fault gate, then making and releasing "
            "objects\n");
    std::printf(
        "scale%s supports %d sections %d, times in turns of %d chunks in one process (every other pair with the "
        "audit off), memory of each half alone\n",
        ending.c_str(), supports, sectionsPerSupport, chunks);
    for (int h = 0; h < 2; ++h) {
        std::printf("scale%s %s seconds %s make %s read %s alone_seconds %s peak_kib %ld bytes_per_support %.0f\n",
                    ending.c_str(), halves[h], Fixed(seconds[h], 3).c_str(), Fixed(make[h], 3).c_str(),
                    Fixed(read[h], 3).c_str(), Fixed(alone[h].make + alone[h].read, 3).c_str(), alone[h].peakKiB,
                    bytesPerSupport[h]);
    }
    std::printf("scale%s audit_off module seconds %s direct seconds %s\n", ending.c_str(),
                Fixed(unaudited.make[0] + unaudited.read[0], 3).c_str(),
                Fixed(unaudited.make[1] + unaudited.read[1], 3).c_str());
    for (const TimedRun* run : {&audited, &unaudited}) {
        auto [low, high] = std::minmax_element(run->groupRatios.begin(), run->groupRatios.end());
        std::printf("%s\n", SpreadLine((run == &audited ? "scale_time" : "scale_time_audit_off") + ending, *low, *high,
                                       static_cast<int>(run->groupRatios.size()))
                                .c_str());
    }
    return 0;
}

}  // namespace bench
