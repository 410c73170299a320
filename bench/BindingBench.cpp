// Asking a support reference for the module's VYRIEscSupportReference (precondition, creation
// function, tear-off) against asking it for one of its native interfaces. A first binding builds
// the implementation and destroys it with the handle; a re-query while an implementation is
// alive finds the live one.
#include "BenchRatios.h"
#include "BenchSupport.h"

#include "VYRIEscSupportReference.h"
#include "VYRIPLMPorts.h"
#include "VYRModel.h"

namespace {

using bench::BenchSession;

void BM_FirstBinding(benchmark::State& state)
{
    bench::LoadModule();
    BenchSession session;
    {
        VYRBaseUnknown_var support = VYRModel::SupportReference("Tray");
        for (auto _ : state) {
            VYRIEscSupportReference_var bound(support);
            if (!bound) {
                state.SkipWithError("the support reference was not bound");
                break;
            }
            benchmark::DoNotOptimize(bound.Ptr());
        }
    }
    session.Finish(state);
}
BENCHMARK(BM_FirstBinding);

void BM_RequeryWhileAlive(benchmark::State& state)
{
    bench::LoadModule();
    BenchSession session;
    {
        VYRBaseUnknown_var support = VYRModel::SupportReference("Tray");
        VYRIEscSupportReference_var alive(support);
        for (auto _ : state) {
            VYRIEscSupportReference_var bound(support);
            if (bound.Ptr() != alive.Ptr()) {
                state.SkipWithError("the live implementation was not handed back");
                break;
            }
            benchmark::DoNotOptimize(bound.Ptr());
        }
    }
    session.Finish(state);
}
BENCHMARK(BM_RequeryWhileAlive);

void BM_NativeQuery(benchmark::State& state)
{
    bench::LoadModule();
    BenchSession session;
    {
        VYRBaseUnknown_var support = VYRModel::SupportReference("Tray");
        for (auto _ : state) {
            VYRIPLMPorts_var ports(support);
            if (!ports) {
                state.SkipWithError("the reference offers no ports");
                break;
            }
            benchmark::DoNotOptimize(ports.Ptr());
        }
    }
    session.Finish(state);
}
BENCHMARK(BM_NativeQuery);

const bool declared = [] {
    bench::DeclareRatio("binding_first", "BM_FirstBinding", "BM_NativeQuery", 100);
    bench::DeclareRatio("binding_alive", "BM_RequeryWhileAlive", "BM_NativeQuery", 3);
    return true;
}();

}  // namespace
