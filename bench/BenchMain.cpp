// The module's benchmarks, each against the platform's own minimum for the same result, and the
// scale run (made in child processes, so that each half's peak memory is its own).
//
//   vyr_bench [Google Benchmark flags]     ratios of binding, loading a definition, adding a section
//   vyr_bench --scale=N [--scale-runs=R]   N supports with 3 sections each, through the module
//                                          and directly; the spread over R groups of chunks
#include <cstring>

#include "BenchRatios.h"
#include "BenchSupport.h"
#include "ScaleRun.h"

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--scale", 7) == 0) return bench::RunScale(argc, argv);
    bench::LoadModule();
    return bench::RunBenchmarksAndPrintRatios(argc, argv);
}
