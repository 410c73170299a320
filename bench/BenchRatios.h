// Ratios of a benchmark to its baseline, both measured in the same run of one program.
//
// A ratio names its two benchmarks by function name and arguments ("BM_LoadDefinition/9"). The
// program runs every benchmark (repeated and interleaved, unless its flags say otherwise), prints
// Google Benchmark's table on standard error and, on standard output, one line per ratio:
//
//   ratio NAME VALUE goal <= GOAL
//
// VALUE is the median time of the subject over the median time of its baseline. Each ratio is
// followed by a line "spread NAME MIN MAX REPETITIONS": the lowest and highest ratio of one
// repetition to the baseline's repetition of the same index, which shows how noisy the run was.
#pragma once

#include <string>

namespace bench {

void DeclareRatio(const std::string& name, const std::string& subject, const std::string& baseline, double goal);

// Runs the registered benchmarks and prints the ratios; answers the program's exit code (1 when
// a benchmark failed or a ratio lacks one of its halves). Goals are reported, not enforced.
int RunBenchmarksAndPrintRatios(int argc, char** argv);

// The line of one ratio, in the form above.
std::string RatioLine(const std::string& name, double value, double goal);

}  // namespace bench
