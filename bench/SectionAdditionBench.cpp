// Adding an advanced section end to end (binding VYRIEscSupportManagement, AddAdvancedSection with
// a base plane, releasing the section) on a support with k sections, against creating the same
// ports and PLOs directly through the platform: the entry point, entry plane and base plane ports
// of section k + 1, the output plane's port on a support that has none yet, and the refresh of
// the entry-point port.
//
// Two supports are measured. The module-built one is what users have: made through the module,
// 3 ports per section and the output plane 4th. The harsh one publishes every section's entry line
// as well and the output plane last, so every walk of the ports goes through more of them.
//
// A section behaviour reads its number from the one character after the entry-point text, so the
// ninth section is the last an addition can make: k goes up to 8. How the time grows with the
// ports is measured on a module-built support with one section and many other ports besides,
// against the same addition on a support with one section alone: the difference, per extra port,
// should not depend on how many there are.
//
// Only the addition is timed; after each one the new ports are removed again, untimed, so every
// addition starts from the same support.
#include "SectionAdditionBench.h"

#include "BenchRatios.h"
#include "BenchSupport.h"
#include "InstructionCounter.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "VYRIEscSupportManagement.h"
#include "VYRIPLMPorts.h"
#include "VYRIPrdObject.h"
#include "VYRModel.h"

namespace {

using bench::BenchSession;
using bench::Clock;

enum class Built { ThroughModule, Harsh };

const int goalSectionCounts[] = {0, 1, 8};
const int harshSectionCounts[] = {1, 8};
const int growthOtherPorts[] = {100, 1000, 4000};

// A support with k sections and other ports, and the elements of one more section.
struct AdditionFixture {
    AdditionFixture(Built built, int k, int others)
        : support(built == Built::Harsh ? bench::MakePublishedSupport("Tray", k)
                                        : bench::MakeSupportThroughModule("Tray", k)),
          outputPlane(k > 0 ? support.outputPlane : bench::MakeOutputPlane(support.part)),
          added(bench::MakeSectionElements(support.part, k + 1)), addedPorts{bench::EntryPointName(k + 1),
                                                                             bench::EntryPlaneName(k + 1),
                                                                             bench::BasePlaneName(k + 1)}
    {
        if (k == 0) addedPorts.push_back(bench::OutputPlaneName);
        if (!support.reference) return;
        for (int n = 1; n <= others; ++n) {
            VYRBaseUnknown_var point = VYRModel::Point(support.part, VYRMathVector(n, 1, 0));
            VYRModel::Publish(support.reference, ("Fixing." + std::to_string(n)).c_str(), point);
        }
        portsBefore = static_cast<int>(VYRModel::PortNames(support.reference).size());
    }

    // Takes the addition back and tells whether the support is as it was.
    bool Undo() const
    {
        bench::RemovePorts(support.reference, addedPorts);
        return static_cast<int>(VYRModel::PortNames(support.reference).size()) == portsBefore;
    }

    bench::PublishedSupport support;
    VYRBaseUnknown_var outputPlane;
    bench::SectionElements added;
    std::vector<std::string> addedPorts;
    int portsBefore = -1;
};

// Adds section k + 1 through support management; answers the seconds, or -1 when it failed or
// the support could not be given back as it was.
double AddThroughModule(const AdditionFixture& fixture)
{
    if (!fixture.support.reference) return -1;
    const Clock::time_point start = Clock::now();
    HRESULT status = E_FAIL;
    {
        VYRIEscSupportManagement_var management(fixture.support.reference);
        VYRBaseUnknown_var section;
        if (management)
            status = management->AddAdvancedSection(fixture.added.point, fixture.added.entryPlane, fixture.outputPlane,
                                                    fixture.added.basePlane, section);
    }
    const double seconds = bench::Seconds(start, Clock::now());
    return status == S_OK && fixture.Undo() ? seconds : -1;
}

// The addition once untimed, then once timed: the timed one finds its support as warm as the
// addition leaves it, whatever ran just before.
double AddWarmThroughModule(const AdditionFixture& fixture)
{
    return AddThroughModule(fixture) < 0 ? -1 : AddThroughModule(fixture);
}

// Makes the same ports and PLOs through the platform alone.
double AddDirectly(const AdditionFixture& fixture)
{
    if (!fixture.support.reference) return -1;
    const Clock::time_point start = Clock::now();
    bool made = false;
    {
        VYRIPLMPorts_var ports(fixture.support.reference);
        VYRIPrdObject_var product(fixture.support.reference);
        VYRIType_var type = bench::KnowledgeType("RZMPort");
        const std::vector<std::string>& names = fixture.addedPorts;
        VYRBaseUnknown_var entry = bench::PublishDirectly(ports, product, type, names[0], fixture.added.point);
        made = entry && bench::UpdateDirectly(entry) &&
               bench::PublishDirectly(ports, product, type, names[1], fixture.added.entryPlane) &&
               bench::PublishDirectly(ports, product, type, names[2], fixture.added.basePlane) &&
               (names.size() < 4 || bench::PublishDirectly(ports, product, type, names[3], fixture.outputPlane));
    }
    const double seconds = bench::Seconds(start, Clock::now());
    return made && fixture.Undo() ? seconds : -1;
}

void MeasureAddition(benchmark::State& state, Built built)
{
    bench::LoadModule();
    BenchSession session;
    {
        AdditionFixture fixture(built, static_cast<int>(state.range(0)), 0);
        bench::MeasurePair(
            state, [&] { return AddThroughModule(fixture); }, [&] { return AddDirectly(fixture); });
    }
    session.Finish(state);
}

void BM_AddAdvancedSection(benchmark::State& state) { MeasureAddition(state, Built::ThroughModule); }
BENCHMARK(BM_AddAdvancedSection)
    ->Apply([](benchmark::internal::Benchmark* benchmark) {
        for (int k : goalSectionCounts) benchmark->Arg(k);
    })
    ->UseManualTime();

void BM_AddAdvancedSectionHarsh(benchmark::State& state) { MeasureAddition(state, Built::Harsh); }
BENCHMARK(BM_AddAdvancedSectionHarsh)
    ->Apply([](benchmark::internal::Benchmark* benchmark) {
        for (int k : harshSectionCounts) benchmark->Arg(k);
    })
    ->UseManualTime();

// The same addition on a support with one section and many other ports, against the addition on
// a support with one section alone, each half warmed by an untimed addition of its own.
void BM_AddAdvancedSectionAmongPorts(benchmark::State& state)
{
    bench::LoadModule();
    BenchSession session;
    {
        AdditionFixture crowded(Built::ThroughModule, 1, static_cast<int>(state.range(0)));
        AdditionFixture plain(Built::ThroughModule, 1, 0);
        bench::MeasurePair(
            state, [&] { return AddWarmThroughModule(crowded); }, [&] { return AddWarmThroughModule(plain); });
    }
    session.Finish(state);
}
BENCHMARK(BM_AddAdvancedSectionAmongPorts)
    ->Apply([](benchmark::internal::Benchmark* benchmark) {
        for (int others : growthOtherPorts) benchmark->Arg(others);
    })
    ->UseManualTime();

std::string Args(int value)
{
    std::string args = "/";
    args += std::to_string(value);  // joined in two steps: GCC 12 warns wrongly on "/" + to_string
    return args;
}

const double additionGoals[] = {4.2, 4.5, 5.0};
const double harshGoals[] = {8, 5.3};

const bool declared = [] {
    for (std::size_t at = 0; at < std::size(goalSectionCounts); ++at) {
        const int k = goalSectionCounts[at];
        bench::DeclareRatio("add_section_k" + std::to_string(k), "BM_AddAdvancedSection" + Args(k), additionGoals[at]);
    }
    for (std::size_t at = 0; at < std::size(harshSectionCounts); ++at) {
        const int k = harshSectionCounts[at];
        bench::DeclareRatio("add_section_harsh_k" + std::to_string(k), "BM_AddAdvancedSectionHarsh" + Args(k),
                            harshGoals[at]);
    }
    // Each extra port costs the addition the same, however many there are: the highest cost per
    // port over the lowest.
    std::vector<bench::Units> crowds;
    for (int others : growthOtherPorts) crowds.push_back({others, "BM_AddAdvancedSectionAmongPorts" + Args(others)});
    bench::DeclareCostPerUnit("add_section_growth_per_port", "port", crowds, 1.25);
    bench::DeclareDominant(
        "add_section", "the one listing of the support's ports (about 30 %), the section's publications and their PLOs "
                       "(about 40 %); typed-handle queries through the fault gate take a sixth of it all");
    bench::DeclareDominant(
        "add_section_growth_per_port",
        "the one listing: each extra port is read once (its name, a typed-handle query, a fault-gate pass)");
    return true;
}();

}  // namespace

namespace bench {

// Kept out of line, so that callgrind can count this function alone (--toggle-collect).
__attribute__((noinline)) HRESULT CountedAddition(const VYRBaseUnknown_var& reference, const SectionElements& added,
                                                  const VYRBaseUnknown_var& outputPlane)
{
    VYRIEscSupportManagement_var management(reference);
    VYRBaseUnknown_var section;
    if (!management) return E_FAIL;
    return management->AddAdvancedSection(added.point, added.entryPlane, outputPlane, added.basePlane, section);
}

int RunGrowthInstructions(int others, int repeats)
{
    LoadModule();
    BenchSession session;
    long long instructions = 0;
    bool counted = true;
    {
        AdditionFixture fixture(Built::ThroughModule, 1, others);
        if (AddThroughModule(fixture) < 0) return 1;  // warms the support as every count's
        InstructionCounter counter;
        for (int repeat = 0; repeat < repeats; ++repeat) {
            counter.Start();
            const HRESULT status = CountedAddition(fixture.support.reference, fixture.added, fixture.outputPlane);
            const long long count = counter.Stop();
            if (status != S_OK || !fixture.Undo()) return 1;
            counted = counted && count >= 0;
            instructions += count;
        }
    }
    if (!session.Close()) return 1;
    if (counted)
        std::printf("instructions %lld additions %d others %d\n", instructions, repeats, others);
    else
        std::printf("instructions unavailable additions %d others %d\n", repeats, others);
    return 0;
}

}  // namespace bench
