// Adding an advanced section end to end (binding VYRIEscSupportManagement, AddAdvancedSection with
// a base plane, releasing the section) on a support with k sections, against creating the same
// ports and PLOs directly through the platform: the entry point, entry plane and base plane ports
// of section k + 1, the output plane's port on a support that has none yet, and the refresh of
// the entry-point port.
//
// A section behaviour reads its number from the one character after the entry-point text, so the
// ninth section is the last an addition can make: k goes up to 8. How the time grows with the
// ports is measured on a support with one section and many other ports besides.
//
// Only the addition is timed; after each one the new ports are removed again, untimed, so every
// addition starts from the same support.
#include "BenchRatios.h"
#include "BenchSupport.h"

#include <chrono>
#include <string>
#include <vector>

#include "VYRIEscSupportManagement.h"
#include "VYRIPLMPorts.h"
#include "VYRIPrdObject.h"
#include "VYRModel.h"

namespace {

using bench::BenchSession;
using bench::Clock;

const int goalSectionCounts[] = {0, 1, 8};
const int growthOtherPorts[] = {400, 4000};

int PortsBefore(int k, int others) { return (k > 0 ? bench::PortsOfSupport(k) : 0) + others; }

// A support with k sections and other ports, and the elements of one more section.
struct AdditionFixture {
    AdditionFixture(int k, int others)
        : support(bench::MakePublishedSupport("Tray", k)),
          outputPlane(k > 0 ? support.outputPlane : bench::MakeOutputPlane(support.part)),
          added(bench::MakeSectionElements(support.part, k + 1)),
          addedPorts{bench::EntryPointName(k + 1), bench::EntryPlaneName(k + 1), bench::BasePlaneName(k + 1)},
          portsBefore(PortsBefore(k, others))
    {
        if (k == 0) addedPorts.push_back(bench::OutputPlaneName);
        for (int n = 1; n <= others; ++n) {
            VYRBaseUnknown_var point = VYRModel::Point(support.part, VYRMathVector(n, 1, 0));
            VYRModel::Publish(support.reference, ("Fixing." + std::to_string(n)).c_str(), point);
        }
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
    int portsBefore;
};

// Adds section k + 1 through support management; answers the seconds, or -1 when it failed or
// the support could not be given back as it was.
double AddThroughModule(const AdditionFixture& fixture)
{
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

// Makes the same ports and PLOs through the platform alone.
double AddDirectly(const AdditionFixture& fixture)
{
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

void BM_AddAdvancedSection(benchmark::State& state)
{
    bench::LoadModule();
    BenchSession session;
    {
        AdditionFixture fixture(static_cast<int>(state.range(0)), 0);
        bench::MeasurePair(state, [&] { return AddThroughModule(fixture); }, [&] { return AddDirectly(fixture); });
    }
    session.Finish(state);
}
BENCHMARK(BM_AddAdvancedSection)
    ->Apply([](benchmark::internal::Benchmark* benchmark) {
        for (int k : goalSectionCounts) benchmark->Arg(k);
    })
    ->UseManualTime();

// The same addition on a support with one section and many other ports, against the addition on
// a support with one section alone.
void BM_AddAdvancedSectionAmongPorts(benchmark::State& state)
{
    bench::LoadModule();
    BenchSession session;
    {
        AdditionFixture crowded(1, static_cast<int>(state.range(0)));
        AdditionFixture plain(1, 0);
        bench::MeasurePair(state, [&] { return AddThroughModule(crowded); }, [&] { return AddThroughModule(plain); });
    }
    session.Finish(state);
}
BENCHMARK(BM_AddAdvancedSectionAmongPorts)
    ->Apply([](benchmark::internal::Benchmark* benchmark) {
        for (int others : growthOtherPorts) benchmark->Arg(others);
    })
    ->UseManualTime();

const bool declared = [] {
    for (int k : goalSectionCounts) {
        std::string args = "/";
        args += std::to_string(k);  // joined in two steps: GCC 12 warns wrongly on "/" + to_string
        bench::DeclareRatio("add_section_k" + std::to_string(k), "BM_AddAdvancedSection" + args, 10);
    }
    // The time of one addition may grow as the ports do, and no faster.
    for (int others : growthOtherPorts) {
        std::string args = "/";
        args += std::to_string(others);
        const double portGrowth = static_cast<double>(PortsBefore(1, others)) / PortsBefore(1, 0);
        bench::DeclareRatio("add_section_growth_ports_" + std::to_string(PortsBefore(1, 0)) + "_to_" +
                                std::to_string(PortsBefore(1, others)),
                            "BM_AddAdvancedSectionAmongPorts" + args, portGrowth);
    }
    return true;
}();

}  // namespace
