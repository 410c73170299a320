// The life of VYREnsSupportDefinition (built, then destroyed) on a support with k sections (4k + 1
// ports published in order or shuffled, or 3k + 1 on a support the module built) against the
// platform's minimum for reading the same publications: one walk over the ports that reads each
// name and the geometry behind it once.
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

enum class Published { InOrder, Shuffled, ThroughModule };

void LoadDefinition(benchmark::State& state, Published published)
{
    bench::LoadModule();
    BenchSession session;
    {
        const int k = static_cast<int>(state.range(0));
        bench::PublishedSupport support =
            published == Published::ThroughModule
                ? bench::MakeSupportThroughModule("Tray", k)
                : bench::MakePublishedSupport("Tray", k, published == Published::Shuffled);
        const int ports =
            published == Published::ThroughModule ? bench::PortsOfModuleSupport(k) : bench::PortsOfSupport(k);
        if (!support.reference) {
            state.SkipWithError("the support could not be made");
            return;
        }
        VYRIPLMPorts_var supportPorts(support.reference);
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
            const int read = bench::WalkPorts(supportPorts);
            const double seconds = bench::Seconds(start, bench::Clock::now());
            return read == ports ? seconds : -1;
        };
        bench::MeasurePair(state, load, walk);
    }
    session.Finish(state);
}

void BM_LoadDefinition(benchmark::State& state) { LoadDefinition(state, Published::InOrder); }
BENCHMARK(BM_LoadDefinition)->Apply(SectionCounts)->UseManualTime();

// The same ports published in no particular order.
void BM_LoadDefinitionShuffled(benchmark::State& state) { LoadDefinition(state, Published::Shuffled); }
BENCHMARK(BM_LoadDefinitionShuffled)->Arg(1000)->Arg(10000)->UseManualTime();

// A support the module built, section by section, as users have them: 3 ports per section and the
// output plane 4th; a section number is one digit, so k goes up to 9.
void BM_LoadDefinitionModuleBuilt(benchmark::State& state) { LoadDefinition(state, Published::ThroughModule); }
BENCHMARK(BM_LoadDefinitionModuleBuilt)->DenseRange(1, 9)->UseManualTime();

const double loadGoal = 2.5;

const bool declared = [] {
    for (int k : sectionCounts) {
        std::string args = "/";
        args += std::to_string(k);  // joined in two steps: GCC 12 warns wrongly on "/" + to_string
        bench::DeclareRatio("load_definition_k" + std::to_string(k), "BM_LoadDefinition" + args, loadGoal);
    }
    for (int k : {1000, 10000})
        bench::DeclareRatio("load_definition_shuffled_k" + std::to_string(k),
                            "BM_LoadDefinitionShuffled/" + std::to_string(k), loadGoal);
    for (int k = 1; k <= 9; ++k)
        bench::DeclareRatio("load_definition_module_k" + std::to_string(k),
                            "BM_LoadDefinitionModuleBuilt/" + std::to_string(k), loadGoal);
    bench::DeclareDominant("load_definition",
                           "the geometry behind each port, through typed-handle queries, and the one walk that lists "
                           "the ports and reads their names; no name is looked up again");
    return true;
}();

}  // namespace
