// The module's benchmarks, each against the platform's own minimum for the same result, and the
// scale run (made in child processes, so that each half's peak memory is its own).
//
//   vyr_bench [Google Benchmark flags]     ratios of binding, loading a definition, adding a section
//   vyr_bench --scale=N [--scale-runs=R] [--scale-label=NAME]
//                                          N supports with 3 sections each, through the module
//                                          and directly; the spread over R groups of chunks
//   vyr_bench --growth-instructions=O [--growth-repeats=R]
//                                          the instructions of R additions among O other ports
#include <cstdlib>
#include <cstring>

#include "BenchRatios.h"
#include "BenchSupport.h"
#include "ScaleRun.h"
#include "SectionAdditionBench.h"

int main(int argc, char** argv)
{
    int others = -1;
    int repeats = 3;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--growth-instructions=", 22) == 0) others = std::atoi(argv[i] + 22);
        if (std::strncmp(argv[i], "--growth-repeats=", 17) == 0) repeats = std::atoi(argv[i] + 17);
    }
    if (others >= 0) return bench::RunGrowthInstructions(others, repeats > 0 ? repeats : 1);
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--scale", 7) == 0) return bench::RunScale(argc, argv);
    bench::LoadModule();
    return bench::RunBenchmarksAndPrintRatios(argc, argv);
}
