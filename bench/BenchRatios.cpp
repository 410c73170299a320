#include "BenchRatios.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <map>
#include <vector>

namespace bench {
namespace {

struct Ratio {
    std::string name;
    std::string subject;
    std::string baseline;
    double goal;
};

std::vector<Ratio>& Ratios()
{
    static std::vector<Ratio> ratios;
    return ratios;
}

// Nanoseconds per iteration of every repetition, by benchmark, in repetition order; failed runs
// are kept apart.
class CollectingReporter : public benchmark::ConsoleReporter {
public:
    CollectingReporter() : benchmark::ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration) continue;
            std::string key = run.run_name.function_name;
            if (!run.run_name.args.empty()) key += "/" + run.run_name.args;
            if (run.error_occurred) {
                failed[key] = run.error_message;
                continue;
            }
            double nanoseconds = run.GetAdjustedRealTime() * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
            times[key].push_back(nanoseconds);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    std::map<std::string, std::vector<double>> times;
    std::map<std::string, std::string> failed;
};

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::string Number(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, value >= 100 ? "%.0f" : value >= 10 ? "%.1f" : "%.2f", value);
    return text;
}

}  // namespace

void DeclareRatio(const std::string& name, const std::string& subject, const std::string& baseline, double goal)
{
    Ratios().push_back({name, subject, baseline, goal});
}

std::string RatioLine(const std::string& name, double value, double goal)
{
    return "ratio " + name + " " + Number(value) + " goal <= " + Number(goal);
}

int RunBenchmarksAndPrintRatios(int argc, char** argv)
{
    // Defaults first, so that the caller's own flags, parsed later, win.
    std::vector<char*> arguments{argv[0]};
    std::string repetitions = "--benchmark_repetitions=5";
    std::string interleaving = "--benchmark_enable_random_interleaving=true";
    arguments.push_back(repetitions.data());
    arguments.push_back(interleaving.data());
    for (int i = 1; i < argc; ++i) arguments.push_back(argv[i]);
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 2;

    CollectingReporter reporter;
    reporter.SetOutputStream(&std::cerr);
    reporter.SetErrorStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    int exitCode = 0;
    for (const Ratio& ratio : Ratios()) {
        for (const std::string& half : {ratio.subject, ratio.baseline}) {
            auto failure = reporter.failed.find(half);
            if (failure != reporter.failed.end()) std::cerr << half << " failed: " << failure->second << "\n";
        }
        auto subject = reporter.times.find(ratio.subject);
        auto baseline = reporter.times.find(ratio.baseline);
        if (subject == reporter.times.end() || baseline == reporter.times.end()) {
            // A filter may leave a ratio out on purpose; a failed half is an error.
            if (reporter.failed.count(ratio.subject) || reporter.failed.count(ratio.baseline)) exitCode = 1;
            continue;
        }
        std::cout << RatioLine(ratio.name, Median(subject->second) / Median(baseline->second), ratio.goal) << "\n";

        const std::size_t pairs = std::min(subject->second.size(), baseline->second.size());
        std::vector<double> each;
        for (std::size_t i = 0; i < pairs; ++i) each.push_back(subject->second[i] / baseline->second[i]);
        auto [low, high] = std::minmax_element(each.begin(), each.end());
        std::cout << "spread " << ratio.name << " " << Number(*low) << " " << Number(*high) << " " << pairs << "\n";
    }
    std::cout.flush();
    return exitCode;
}

}  // namespace bench
