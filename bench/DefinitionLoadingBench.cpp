// Building VYREnsSupportDefinition on a support with k sections (4k + 1 ports) against the
// platform's minimum for reading the same publications: one walk over the ports that reads each
// name and the geometry behind it once.
#include "BenchRatios.h"
#include "BenchSupport.h"

#include <memory>
#include <string>

#include "VYREnsSupportDefinition.h"
#include "VYRILinkableObject.h"
#include "VYRIPLMObjectIterator.h"
#include "VYRIPLMPort.h"
#include "VYRIPLMPorts.h"
#include "VYRIPrdLinkableObjectMediator.h"
#include "VYRUnicodeString.h"

namespace {

using bench::BenchSession;

const int sectionCounts[] = {1, 9, 100, 1000};

void SectionCounts(benchmark::internal::Benchmark* benchmark)
{
    for (int k : sectionCounts) benchmark->Arg(k);
}

// Answers the number of ports whose geometry was read.
int WalkPorts(const VYRIPLMPorts_var& ports)
{
    VYRIPLMObjectIterator* raw = nullptr;
    HRESULT status = ports->ListPorts(raw);
    VYRIPLMObjectIterator_var iterator(raw);
    if (raw) raw->Release();  // the handle keeps its own reference
    if (FAILED(status) || !iterator) return -1;

    int read = 0;
    VYRBaseUnknown_var object;
    while (SUCCEEDED(iterator->Next(object))) {
        VYRIPLMPort_var port(object);
        object = nullptr;
        if (!port) continue;
        VYRUnicodeString name;
        if (FAILED(port->GetName(name))) continue;
        VYRILinkableObject_var pointed;
        if (FAILED(port->GetPointedObject(pointed)) || !pointed) continue;
        VYRIPrdLinkableObjectMediator_var mediator(pointed);
        if (!mediator) continue;
        VYRILinkableObject_var geometry;
        if (SUCCEEDED(mediator->GetGeometry(geometry)) && geometry && !name.IsEmpty()) ++read;
    }
    return read;
}

void BM_LoadDefinition(benchmark::State& state)
{
    bench::LoadModule();
    BenchSession session;
    {
        const int k = static_cast<int>(state.range(0));
        bench::PublishedSupport support = bench::MakePublishedSupport("Tray", k);
        VYRIPLMPorts_var ports(support.reference);
        // Only the building is timed: the walk has nothing to give back.
        auto load = [&] {
            const bench::Clock::time_point start = bench::Clock::now();
            std::unique_ptr<VYREnsSupportDefinition> definition(new VYREnsSupportDefinition(support.reference));
            const double seconds = bench::Seconds(start, bench::Clock::now());
            return definition->GetNumberOfSections() == k && definition->IsSupportAlreadyDefined() ? seconds : -1;
        };
        auto walk = [&] {
            const bench::Clock::time_point start = bench::Clock::now();
            const int read = WalkPorts(ports);
            const double seconds = bench::Seconds(start, bench::Clock::now());
            return read == bench::PortsOfSupport(k) ? seconds : -1;
        };
        bench::MeasurePair(state, load, walk);
    }
    session.Finish(state);
}
BENCHMARK(BM_LoadDefinition)->Apply(SectionCounts)->UseManualTime();

const bool declared = [] {
    for (int k : sectionCounts) {
        std::string args = "/";
        args += std::to_string(k);  // joined in two steps: GCC 12 warns wrongly on "/" + to_string
        bench::DeclareRatio("load_definition_k" + std::to_string(k), "BM_LoadDefinition" + args, 3);
    }
    return true;
}();

}  // namespace
