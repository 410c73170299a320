/*
 * Gathers the ratios, unit costs and profile notes that benchmarks declare, runs Google Benchmark,
 * and turns the collected counters into result lines on standard output. Declarations go into
 * function-local lists and must be made before the run, typically by static initialisers. During
 * the run a reporter files each repetition's counters under the benchmark's name and arguments,
 * and the printing code looks them up by the same key. Medians are taken over those repetitions,
 * so one disturbed repetition shifts a result little.
 */
#include "BenchRatios.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <map>
#include <vector>

namespace bench {
namespace {

struct Ratio {
    std::string name;
    std::string benchmark;
    double goal;
};

// The list is built on first use, so a static initialiser in another source file can declare a
// ratio whatever the order of initialisation.
std::vector<Ratio>& Ratios()
{
    static std::vector<Ratio> ratios;
    return ratios;
}

struct CostPerUnit {
    std::string name;
    std::string unit;
    std::vector<Units> counts;
    double goal;
};

std::vector<CostPerUnit>& Costs()
{
    static std::vector<CostPerUnit> costs;
    return costs;
}

std::vector<std::pair<std::string, std::string>>& Dominants()
{
    static std::vector<std::pair<std::string, std::string>> dominants;
    return dominants;
}

// The ratio of every repetition, by benchmark; failed runs are kept apart.
class CollectingReporter : public benchmark::ConsoleReporter {
public:
    CollectingReporter() : benchmark::ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            // With repetitions the library also reports aggregates such as mean and median;
            // counting them as samples would distort the medians and spreads.
            if (run.run_type != Run::RT_Iteration) continue;
            // The key is built from two name parts only, for example "BM_RequeryWhileAlive/2",
            // because the full run name also carries suffixes such as "/manual_time" that
            // declarations do not spell out.
            std::string key = run.run_name.function_name;
            if (!run.run_name.args.empty()) key += "/" + run.run_name.args;
            auto ratio = run.counters.find("ratio");
            // A run that ended without error but set no ratio counter also counts as failed, so it
            // cannot vanish from the results unnoticed.
            if (run.error_occurred || ratio == run.counters.end()) {
                failed[key] = run.error_occurred ? run.error_message : "no ratio measured";
                continue;
            }
            ratios[key].push_back(ratio->second.value);
            for (const char* half : {"subject_ns", "baseline_ns"}) {
                auto time = run.counters.find(half);
                if (time != run.counters.end()) times[key][half].push_back(time->second.value);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    std::map<std::string, std::vector<double>> ratios;
    std::map<std::string, std::map<std::string, std::vector<double>>> times;
    std::map<std::string, std::string> failed;
};

// Takes a copy because it sorts. Needs at least one value: {1, 3, 4, 10} gives (3 + 4) / 2 = 3.5,
// while an empty list would index before the start.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Keeps about three significant digits: 1.234 gives "1.23", 12.34 gives "12.3" and 123.4 gives
// "123". The format is chosen before rounding, so 99.96 prints as "100.0".
std::string Number(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, value >= 100 ? "%.0f" : value >= 10 ? "%.1f" : "%.2f", value);
    return text;
}

}  // namespace

// The benchmark name must equal the reporter's key exactly, arguments included; a name that
// matches nothing prints no line and raises no error.
void DeclareRatio(const std::string& name, const std::string& benchmark, double goal)
{
    Ratios().push_back({name, benchmark, goal});
}

void DeclareCostPerUnit(const std::string& name, const std::string& unit, const std::vector<Units>& counts, double goal)
{
    Costs().push_back({name, unit, counts, goal});
}

void DeclareDominant(const std::string& subject, const std::string& what) { Dominants().emplace_back(subject, what); }

std::string RatioLine(const std::string& name, double value, double goal)
{
    if (goal <= 0) return "ratio " + name + " " + Number(value) + " no goal";
    return "ratio " + name + " " + Number(value) + " goal <= " + Number(goal);
}

std::string SpreadLine(const std::string& name, double low, double high, int repetitions)
{
    return "spread " + name + " " + Number(low) + " " + Number(high) + " " + std::to_string(repetitions);
}

std::string TimesLine(const std::string& name, double subjectNanoseconds, double baselineNanoseconds)
{
    return "time " + name + " " + Number(subjectNanoseconds) + " ns against " + Number(baselineNanoseconds) + " ns";
}

int RunBenchmarksAndPrintRatios(int argc, char** argv)
{
    // Defaults first, so that the caller's own flags, parsed later, win.
    std::vector<char*> arguments{argv[0]};
    // Kept in a named variable because the argument list holds a pointer into its characters,
    // which must stay valid while the flags are parsed.
    std::string repetitions = "--benchmark_repetitions=5";
    arguments.push_back(repetitions.data());
    for (int i = 1; i < argc; ++i) arguments.push_back(argv[i]);
    int count = static_cast<int>(arguments.size());
    // Removes the flags it recognises and lowers count, so whatever remains after the program name
    // is unknown and ends the program with 2.
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 2;

    CollectingReporter reporter;
    // Both reporter streams go to standard error, which leaves standard output to the result lines
    // alone.
    reporter.SetOutputStream(&std::cerr);
    reporter.SetErrorStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    int exitCode = 0;
    for (const auto& [benchmark, reason] : reporter.failed) {
        std::cerr << benchmark << " failed: " << reason << "\n";
        exitCode = 1;
    }
    // A filter may leave a ratio out on purpose.
    for (const Ratio& ratio : Ratios()) {
        auto measured = reporter.ratios.find(ratio.benchmark);
        if (measured == reporter.ratios.end()) continue;
        const std::vector<double>& each = measured->second;
        std::cout << RatioLine(ratio.name, Median(each), ratio.goal) << "\n";
    }
    // Held back until the loop ends, so that the cost lines follow the last ratio line.
    std::vector<std::string> costLines;
    for (const CostPerUnit& cost : Costs()) {
        // The baseline is the same operation at every count: its median over all counts turns each
        // count's paired ratio into time, so that a stretch of the run where the machine was slower
        // (which falls on both halves of that count alike) leaves its cost as it is.
        std::vector<double> baselines;
        for (const Units& units : cost.counts) {
            auto measured = reporter.times.find(units.benchmark);
            if (measured != reporter.times.end()) baselines.push_back(Median(measured->second["baseline_ns"]));
        }
        if (baselines.empty()) continue;
        const double baseline = Median(baselines);
        std::vector<double> perUnit;
        for (const Units& units : cost.counts) {
            auto measured = reporter.ratios.find(units.benchmark);
            // A count of zero would divide by zero, so it gets no cost, though its baseline has
            // already entered the shared median.
            if (measured == reporter.ratios.end() || units.count <= 0) continue;
            // Subtracting 1 removes the baseline's own share: a median ratio of 3 over a 100 ns
            // baseline with 4 units gives (3 - 1) * 100 / 4 = 50 ns per unit.
            const double each = (Median(measured->second) - 1) * baseline / units.count;
            perUnit.push_back(each);
            costLines.push_back("cost " + cost.name + "_" + std::to_string(units.count) + " " + Number(each) +
                                " ns per " + cost.unit);
        }
        if (perUnit.size() < 2) continue;
        auto [low, high] = std::minmax_element(perUnit.begin(), perUnit.end());
        // Costs of 50 and 60 ns give 1.20. When the lowest cost is zero or negative, as noise can
        // make it, the quotient would mean nothing and 0 is printed.
        std::cout << RatioLine(cost.name, *low > 0 ? *high / *low : 0, cost.goal) << "\n";
    }
    for (const std::string& line : costLines) std::cout << line << "\n";
    // These notes are fixed text, printed even when a filter left their benchmarks out.
    for (const auto& [subject, what] : Dominants()) std::cout << "dominant " << subject << ": " << what << "\n";
    for (const Ratio& ratio : Ratios()) {
        auto measured = reporter.ratios.find(ratio.benchmark);
        if (measured == reporter.ratios.end()) continue;
        const std::vector<double>& each = measured->second;
        auto [low, high] = std::minmax_element(each.begin(), each.end());
        std::cout << SpreadLine(ratio.name, *low, *high, static_cast<int>(each.size())) << "\n";
    }
    for (const Ratio& ratio : Ratios()) {
        auto measured = reporter.times.find(ratio.benchmark);
        if (measured == reporter.times.end()) continue;
        std::cout << TimesLine(ratio.name, Median(measured->second["subject_ns"]),
                               Median(measured->second["baseline_ns"]))
                  << "\n";
    }
    std::cout.flush();
    return exitCode;
}

}  // namespace bench
