// The life of VYREnsSupportDefinition (built, then destroyed) on a support with k sections (4k + 1
// ports) against the platform's minimum for reading the same publications: one walk over the ports
// that reads each name and the geometry behind it once.
#include "BenchRatios.h"
#include "BenchSupport.h"

#include <memory>
#include <string>

#include "VYREnsSupportDefinition.h"
#include "VYRIPLMPorts.h"

namespace {

using bench::BenchSession;

const int sectionCounts[] = {1, 10, 100, 1000, 10000};

void SectionCounts(benchmark::internal::Benchmark* benchmark)
{
    for (int k : sectionCounts) benchmark->Arg(k);
}

void LoadDefinition(benchmark::State& state, bool shuffled)
{
    bench::LoadModule();
    BenchSession session;
    {
        const int k = static_cast<int>(state.range(0));
        bench::PublishedSupport support = bench::MakePublishedSupport("Tray", k, shuffled);
        VYRIPLMPorts_var ports(support.reference);
        // The definition's whole life is timed, its destruction included; only the check of what it
        // read is left out.
        auto load = [&] {
            const bench::Clock::time_point start = bench::Clock::now();
            std::unique_ptr<VYREnsSupportDefinition> definition(new VYREnsSupportDefinition(support.reference));
            const bench::Clock::time_point built = bench::Clock::now();
            const bool complete = definition->GetNumberOfSections() == k && definition->IsSupportAlreadyDefined();
            const bench::Clock::time_point checked = bench::Clock::now();
            definition.reset();
            const double seconds = bench::Seconds(start, built) + bench::Seconds(checked, bench::Clock::now());
            return complete ? seconds : -1;
        };
        auto walk = [&] {
            const bench::Clock::time_point start = bench::Clock::now();
            const int read = bench::WalkPorts(ports);
            const double seconds = bench::Seconds(start, bench::Clock::now());
            return read == bench::PortsOfSupport(k) ? seconds : -1;
        };
        bench::MeasurePair(state, load, walk);
    }
    session.Finish(state);
}

void BM_LoadDefinition(benchmark::State& state) { LoadDefinition(state, false); }
BENCHMARK(BM_LoadDefinition)->Apply(SectionCounts)->UseManualTime();

// The same ports published in no particular order: what the platform's look-ups cost when the
// next port is not the one asked for.
void BM_LoadDefinitionShuffled(benchmark::State& state) { LoadDefinition(state, true); }
BENCHMARK(BM_LoadDefinitionShuffled)->Arg(1000)->Arg(10000)->UseManualTime();

const bool declared = [] {
    for (int k : sectionCounts) {
        std::string args = "/";
        args += std::to_string(k);  // joined in two steps: GCC 12 warns wrongly on "/" + to_string
        bench::DeclareRatio("load_definition_k" + std::to_string(k), "BM_LoadDefinition" + args, 3);
    }
    // Reported beside the goals: supports are published section by section, this one is not.
    for (int k : {1000, 10000})
        bench::DeclareRatio("load_definition_shuffled_k" + std::to_string(k),
                            "BM_LoadDefinitionShuffled/" + std::to_string(k), 0);
    bench::DeclareDominant("load_definition",
                           "the geometry behind each port, through typed-handle queries (a quarter), the one walk that "
                           "lists the names (a quarter), the name list's search and GetPortByName (a sixth: the next "
                           "port is the one asked for), building the four names per section and the count's substring "
                           "search (a sixth)");
    return true;
}();

}  // namespace
