// Loading the module with the platform's loader, from dlopen to ready (its static initialisers
// register every extension, the creator, the names and the client-core key, then the loader reads
// the descriptor and resolves the preconditions), against dlopen of an empty library built and
// linked the same way. Only the opening is timed; each library is closed again, untimed.
#include <dlfcn.h>

#include <string>

#include "BenchRatios.h"
#include "BenchSupport.h"
#include "VYRModuleLoader.h"

namespace {

using bench::Clock;

double LoadModule()
{
    std::string error;
    const Clock::time_point start = Clock::now();
    void* module = VYRModuleLoader::Load(VYR_MODULE_PATH, error);
    const double seconds = bench::Seconds(start, Clock::now());
    if (!module) return -1;
    VYRModuleLoader::Unload(module);
    return seconds;
}

double OpenEmptyLibrary()
{
    const Clock::time_point start = Clock::now();
    void* library = dlopen(VYR_EMPTY_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    const double seconds = bench::Seconds(start, Clock::now());
    if (!library) return -1;
    dlclose(library);
    return seconds;
}

void BM_LoadModule(benchmark::State& state) { bench::MeasurePair(state, LoadModule, OpenEmptyLibrary); }
BENCHMARK(BM_LoadModule)->UseManualTime();

const bool declared = [] {
    bench::DeclareRatio("module_load", "BM_LoadModule", 5);
    return true;
}();

}  // namespace

int main(int argc, char** argv) { return bench::RunBenchmarksAndPrintRatios(argc, argv); }
