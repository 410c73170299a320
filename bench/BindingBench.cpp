// Asking a support reference for the module's VYRIEscSupportReference (precondition, creation
// function, tear-off) against asking it for one of its native interfaces (VYRIPLMPorts). A first
// binding builds the implementation and destroys it with the handle; a re-query while an
// implementation is alive finds the live one, over 1, 2 or 8 supports asked in turn. Queries are timed in batches, a query being far
// shorter than a reading of the clock.
#include "BenchRatios.h"
#include "BenchSupport.h"

#include <string>
#include <vector>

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

// Re-queries over n supports in turn, each with its implementation alive: no query finds the
// object the one before it asked about.
template <class Handle>
double QueryInTurn(const std::vector<VYRBaseUnknown_var>& objects, const std::vector<VYRBaseUnknown*>& expected)
{
    bool answered = true;
    const std::size_t count = objects.size();
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < batch; ++i) {
        const std::size_t at = static_cast<std::size_t>(i) % count;
        Handle handle(objects[at]);
        answered = answered && handle && (expected.empty() || handle.Ptr() == expected[at]);
        benchmark::DoNotOptimize(handle.Ptr());
    }
    const double seconds = bench::Seconds(start, Clock::now());
    return answered ? seconds : -1;
}

void BM_RequeryWhileAlive(benchmark::State& state)
{
    bench::LoadModule();
    BenchSession session;
    {
        std::vector<VYRBaseUnknown_var> supports;
        std::vector<VYRIEscSupportReference_var> alive;
        std::vector<VYRBaseUnknown*> expected;
        for (int n = 0; n < state.range(0); ++n) {
            supports.push_back(VYRModel::SupportReference(("Tray." + std::to_string(n)).c_str()));
            alive.emplace_back(supports.back());
            expected.push_back(alive.back().Ptr());
        }
        bench::MeasurePair(
            state, [&] { return QueryInTurn<VYRIEscSupportReference_var>(supports, expected); },
            [&] { return QueryInTurn<VYRIPLMPorts_var>(supports, {}); }, batch);
    }
    session.Finish(state);
}
BENCHMARK(BM_RequeryWhileAlive)->Arg(1)->Arg(2)->Arg(8)->UseManualTime();

const bool declared = [] {
    bench::DeclareRatio("binding_first", "BM_FirstBinding", 100);
    for (int supports : {1, 2, 8})
        bench::DeclareRatio("binding_alive_" + std::to_string(supports),
                            "BM_RequeryWhileAlive/" + std::to_string(supports), 2.5);
    // Profiled with valgrind --tool=callgrind.
    bench::DeclareDominant(
        "binding_first",
        "the precondition asking the reference its kind and the creation of the implementation (about a "
        "quarter each), the tear-off's allocation and release (a fifth)");
    bench::DeclareDominant(
        "binding_alive",
        "the typed handle's query itself (fault gate, the reference's own interfaces, identity), about half; "
        "then the binding's walk of the dictionary's entries for the interface and its table of live "
        "implementations");
    return true;
}();

}  // namespace
