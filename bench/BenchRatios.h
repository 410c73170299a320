// Ratios of an operation to its baseline, both measured in the same benchmark.
//
// A paired benchmark runs the subject and the baseline in turns, one right after the other in
// every iteration (which goes first alternates), so that a change in the machine's speed falls on
// both halves alike; it reports the ratio of their total times. The program repeats every
// benchmark (5 times unless its flags say otherwise), prints Google Benchmark's table on standard
// error and, on standard output, one line per ratio:
//
//   ratio NAME VALUE goal <= GOAL
//
// VALUE is the median of the repetitions' ratios. Then, per ratio, "spread NAME MIN MAX
// REPETITIONS": the lowest and highest ratio of one repetition, which shows how noisy the run was;
// and "time NAME S ns against B ns": the medians of one subject operation and one baseline.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double Seconds(Clock::time_point start, Clock::time_point end)
{
    return std::chrono::duration<double>(end - start).count();
}

// Declares the ratio that the paired benchmark of that name and arguments ("BM_LoadDefinition/10")
// measures; a goal of 0 reports it without one ("ratio NAME VALUE no goal").
void DeclareRatio(const std::string& name, const std::string& benchmark, double goal);

// A paired benchmark whose subject does what its baseline does plus work on count units.
struct Units {
    int count;
    std::string benchmark;
};
// Declares the cost of one unit, measured at several counts: (ratio - 1) * B / count, where B is
// the baseline's median over all the counts (the baseline does the same at every count), so that
// each count's cost rests on its paired ratio; prints "cost NAME_COUNT NS ns per UNIT" for each
// and, as the ratio NAME, the highest cost over the lowest: 1 when a unit costs the same however
// many there are.
void DeclareCostPerUnit(const std::string& name, const std::string& unit, const std::vector<Units>& counts,
                        double goal);

// What dominates a subject's time, found with a profile of it; printed after the ratios as
// "dominant SUBJECT: WHAT", so that the next change knows where to look.
void DeclareDominant(const std::string& subject, const std::string& what);

// The body of a paired benchmark. subject and baseline each do their operation (or a batch of
// operations, of operationsPerCall each) and answer the seconds they measured (untimed
// preparation or clean-up left out), or a negative value when the operation failed. Register the
// benchmark with UseManualTime().
template <class Subject, class Baseline>
void MeasurePair(benchmark::State& state, Subject&& subject, Baseline&& baseline, int operationsPerCall = 1)
{
    double subjectSeconds = 0;
    double baselineSeconds = 0;
    bool subjectFirst = true;
    for (auto _ : state) {
        double first = subjectFirst ? subject() : baseline();
        double second = subjectFirst ? baseline() : subject();
        if (first < 0 || second < 0) {
            state.SkipWithError("an operation failed");
            break;
        }
        subjectSeconds += subjectFirst ? first : second;
        baselineSeconds += subjectFirst ? second : first;
        state.SetIterationTime(first + second);
        subjectFirst = !subjectFirst;
    }
    if (state.error_occurred() || baselineSeconds <= 0) return;
    const double nanoseconds = 1e9 / operationsPerCall;
    state.counters["subject_ns"] = benchmark::Counter(subjectSeconds * nanoseconds, benchmark::Counter::kAvgIterations);
    state.counters["baseline_ns"] =
        benchmark::Counter(baselineSeconds * nanoseconds, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = subjectSeconds / baselineSeconds;
}

// Runs the registered benchmarks and prints the ratios; answers the program's exit code (1 when
// a benchmark failed). Goals are reported, not enforced.
int RunBenchmarksAndPrintRatios(int argc, char** argv);

// The line of one ratio, in the form above.
std::string RatioLine(const std::string& name, double value, double goal);
// The line of the spread of one ratio over its repetitions.
std::string SpreadLine(const std::string& name, double low, double high, int repetitions);
// The line of the times of one subject operation and one baseline.
std::string TimesLine(const std::string& name, double subjectNanoseconds, double baselineNanoseconds);

}  // namespace bench
