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
// iteration starts from the same support.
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
using Clock = std::chrono::steady_clock;

const int goalSectionCounts[] = {0, 1, 8};
const int growthOtherPorts[] = {400, 4000};

// Arguments: sections k, other ports.
void Supports(benchmark::internal::Benchmark* benchmark)
{
    for (int k : goalSectionCounts) benchmark->Args({k, 0});
    for (int others : growthOtherPorts) benchmark->Args({1, others});
    benchmark->UseManualTime();
}

int PortsBefore(int k, int others) { return (k > 0 ? bench::PortsOfSupport(k) : 0) + others; }

// A support with k sections and other ports, and the elements of one more section.
struct AdditionFixture {
    explicit AdditionFixture(const benchmark::State& state)
        : AdditionFixture(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)))
    {
    }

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

double Seconds(Clock::time_point start, Clock::time_point end)
{
    return std::chrono::duration<double>(end - start).count();
}

void BM_AddAdvancedSection(benchmark::State& state)
{
    bench::LoadModule();
    BenchSession session;
    {
        AdditionFixture fixture(state);
        for (auto _ : state) {
            const Clock::time_point start = Clock::now();
            HRESULT status = E_FAIL;
            {
                VYRIEscSupportManagement_var management(fixture.support.reference);
                VYRBaseUnknown_var section;
                if (management)
                    status = management->AddAdvancedSection(fixture.added.point, fixture.added.entryPlane,
                                                            fixture.outputPlane, fixture.added.basePlane, section);
            }
            state.SetIterationTime(Seconds(start, Clock::now()));
            if (status != S_OK || !fixture.Undo()) {
                state.SkipWithError("the addition failed or left the support changed");
                break;
            }
        }
    }
    session.Finish(state);
}
BENCHMARK(BM_AddAdvancedSection)->Apply(Supports);

void BM_CreateSectionPortsDirectly(benchmark::State& state)
{
    bench::LoadModule();
    BenchSession session;
    {
        const int k = static_cast<int>(state.range(0));
        AdditionFixture fixture(state);
        for (auto _ : state) {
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
                       (k > 0 || bench::PublishDirectly(ports, product, type, names[3], fixture.outputPlane));
            }
            state.SetIterationTime(Seconds(start, Clock::now()));
            if (!made || !fixture.Undo()) {
                state.SkipWithError("the direct creation failed or left the support changed");
                break;
            }
        }
    }
    session.Finish(state);
}
BENCHMARK(BM_CreateSectionPortsDirectly)->Apply(Supports);

const bool declared = [] {
    for (int k : goalSectionCounts) {
        std::string args = "/";
        args += std::to_string(k);  // joined step by step: GCC 12 warns wrongly on "/" + to_string
        args += "/0";
        bench::DeclareRatio("add_section_k" + std::to_string(k), "BM_AddAdvancedSection" + args,
                            "BM_CreateSectionPortsDirectly" + args, 10);
    }
    // The time of one addition may grow as the ports do, and no faster.
    for (int others : growthOtherPorts) {
        std::string args = "/1/";
        args += std::to_string(others);
        const double portGrowth = static_cast<double>(PortsBefore(1, others)) / PortsBefore(1, 0);
        bench::DeclareRatio("add_section_growth_ports_" + std::to_string(PortsBefore(1, 0)) + "_to_" +
                                std::to_string(PortsBefore(1, others)),
                            "BM_AddAdvancedSection" + args, "BM_AddAdvancedSection/1/0", portGrowth);
    }
    return true;
}();

}  // namespace
