// Asking a support reference for the module's VYRIEscSupportReference (precondition, creation
// function, tear-off) against asking it for one of its native interfaces (VYRIPLMPorts). A first
// binding builds the implementation and destroys it with the handle; a re-query while an
// implementation is alive finds the live one. Queries are timed in batches, a query being far
// shorter than a reading of the clock.
#include "BenchRatios.h"
#include "BenchSupport.h"

#include "VYRIEscSupportReference.h"
#include "VYRIPLMPorts.h"
#include "VYRModel.h"

namespace {

using bench::BenchSession;
using bench::Clock;

const int batch = 64;

template <class Handle>
double QueryBatch(const VYRBaseUnknown_var& object, const VYRBaseUnknown* expected = nullptr)
{
    bool answered = true;
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < batch; ++i) {
        Handle handle(object);
        answered = answered && handle && (!expected || handle.Ptr() == expected);
        benchmark::DoNotOptimize(handle.Ptr());
    }
    const double seconds = bench::Seconds(start, Clock::now());
    return answered ? seconds : -1;
}

void BM_FirstBinding(benchmark::State& state)
{
    bench::LoadModule();
    BenchSession session;
    {
        VYRBaseUnknown_var support = VYRModel::SupportReference("Tray");
        bench::MeasurePair(
            state, [&] { return QueryBatch<VYRIEscSupportReference_var>(support); },
            [&] { return QueryBatch<VYRIPLMPorts_var>(support); }, batch);
    }
    session.Finish(state);
}
BENCHMARK(BM_FirstBinding)->UseManualTime();

void BM_RequeryWhileAlive(benchmark::State& state)
{
    bench::LoadModule();
    BenchSession session;
    {
        VYRBaseUnknown_var support = VYRModel::SupportReference("Tray");
        VYRIEscSupportReference_var alive(support);
        bench::MeasurePair(
            state, [&] { return QueryBatch<VYRIEscSupportReference_var>(support, alive.Ptr()); },
            [&] { return QueryBatch<VYRIPLMPorts_var>(support); }, batch);
    }
    session.Finish(state);
}
BENCHMARK(BM_RequeryWhileAlive)->UseManualTime();

const bool declared = [] {
    bench::DeclareRatio("binding_first", "BM_FirstBinding", 100);
    bench::DeclareRatio("binding_alive", "BM_RequeryWhileAlive", 2.5);
    // Profiled with valgrind --tool=callgrind.
    bench::DeclareDominant(
        "binding_first",
        "the precondition asking the reference its kind and the creation of the implementation (about a "
        "quarter each), the tear-off's allocation and release (a fifth)");
    bench::DeclareDominant(
        "binding_alive",
        "the typed handle's query itself (fault gate, the reference's own interfaces, identity), about half; "
        "the binding answers from its last match");
    return true;
}();

}  // namespace
