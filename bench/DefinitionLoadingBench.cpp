// Building VYREnsSupportDefinition on a support with k sections (4k + 1 ports) against the
// platform's minimum for reading the same publications: one walk over the ports that reads each
// name and the geometry behind it once.
#include "BenchRatios.h"
#include "BenchSupport.h"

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

void BM_LoadDefinition(benchmark::State& state)
{
    bench::LoadModule();
    BenchSession session;
    {
        const int k = static_cast<int>(state.range(0));
        bench::PublishedSupport support = bench::MakePublishedSupport("Tray", k);
        for (auto _ : state) {
            VYREnsSupportDefinition definition(support.reference);
            if (definition.GetNumberOfSections() != k || !definition.IsSupportAlreadyDefined()) {
                state.SkipWithError("the definition did not load every section");
                break;
            }
        }
    }
    session.Finish(state);
}
BENCHMARK(BM_LoadDefinition)->Apply(SectionCounts);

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

void BM_WalkPorts(benchmark::State& state)
{
    bench::LoadModule();
    BenchSession session;
    {
        const int k = static_cast<int>(state.range(0));
        bench::PublishedSupport support = bench::MakePublishedSupport("Tray", k);
        VYRIPLMPorts_var ports(support.reference);
        for (auto _ : state) {
            if (WalkPorts(ports) != bench::PortsOfSupport(k)) {
                state.SkipWithError("the walk did not read every port");
                break;
            }
        }
    }
    session.Finish(state);
}
BENCHMARK(BM_WalkPorts)->Apply(SectionCounts);

const bool declared = [] {
    for (int k : sectionCounts) {
        std::string arg = "/";
        arg += std::to_string(k);  // joined in two steps: GCC 12 warns wrongly on "/" + to_string
        bench::DeclareRatio("load_definition_k" + std::to_string(k), "BM_LoadDefinition" + arg, "BM_WalkPorts" + arg, 3);
    }
    return true;
}();

}  // namespace
