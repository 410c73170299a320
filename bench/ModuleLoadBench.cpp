// Loading the module with the platform's loader, from dlopen to ready (its static initialisers
// register every extension, the creator, the names and the client-core key, then the loader reads
// the descriptor and resolves the preconditions), against dlopen of an empty library built and
// linked the same way. Only the opening is timed; each library is closed again, untimed.
#include <dlfcn.h>

#include <chrono>
#include <string>

#include "BenchRatios.h"
#include "BenchSupport.h"
#include "VYRModuleLoader.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start, Clock::time_point end)
{
    return std::chrono::duration<double>(end - start).count();
}

void BM_LoadModule(benchmark::State& state)
{
    for (auto _ : state) {
        std::string error;
        const Clock::time_point start = Clock::now();
        void* module = VYRModuleLoader::Load(VYR_MODULE_PATH, error);
        state.SetIterationTime(Seconds(start, Clock::now()));
        if (!module) {
            state.SkipWithError(("cannot load the module: " + error).c_str());
            break;
        }
        VYRModuleLoader::Unload(module);
    }
}
BENCHMARK(BM_LoadModule)->UseManualTime();

void BM_OpenEmptyLibrary(benchmark::State& state)
{
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        void* library = dlopen(VYR_EMPTY_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
        state.SetIterationTime(Seconds(start, Clock::now()));
        if (!library) {
            state.SkipWithError(dlerror());
            break;
        }
        dlclose(library);
    }
}
BENCHMARK(BM_OpenEmptyLibrary)->UseManualTime();

const bool declared = [] {
    bench::DeclareRatio("module_load", "BM_LoadModule", "BM_OpenEmptyLibrary", 5);
    return true;
}();

}  // namespace

int main(int argc, char** argv) { return bench::RunBenchmarksAndPrintRatios(argc, argv); }
