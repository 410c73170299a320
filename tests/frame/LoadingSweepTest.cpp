// The sweep over the module's loading: every gated platform call the library makes while it loads
// is failed in turn, in every mode it can show, alone and in pairs, and so is every allocation. The
// library always loads and unloads; a raised platform error leaves its step undone and the
// dictionary's initialisation then fails, while the registrations made before it still serve.
#include <string>
#include <vector>

#include "FrameTest.h"
#include "VYRModel.h"
#include "VYRPLMClientCore.h"

namespace {

struct Fault {
    long n;
    VYRFaultMode mode;
};

class LoadingSweepTest : public FrameTest {
protected:
    void TearDown() override
    {
        VYRFaultGate::Disarm();
        ModuleLibrary::Unload();
        ModuleLibrary::Handle();
        FrameTest::TearDown();
    }

    // Loads the module afresh with the faults armed; answers how many fired (-1: it did not load).
    static int LoadWith(const std::vector<Fault>& faults)
    {
        ModuleLibrary::Unload();
        for (size_t i = 0; i < faults.size(); ++i) {
            if (i == 0) {
                VYRFaultGate::Arm("", faults[i].n, faults[i].mode);
            } else {
                VYRFaultGate::ArmAnother("", faults[i].n, faults[i].mode);
            }
        }
        std::string error;
        void* handle = nullptr;
        try {
            handle = ModuleLibrary::Handle();
        } catch (...) {
            handle = nullptr;
        }
        const int fired = VYRFaultGate::FiredCount();
        VYRFaultGate::Disarm();
        return handle ? fired : -1;
    }

    // What the loaded module still does: the marker binds, and the initialisation succeeds unless
    // a step was left undone.
    static void CheckLoaded(bool stepUndone, const std::string& what)
    {
        VYRBaseUnknown_var reference = VYRModel::EquipmentReference("Box");
        VYRBaseUnknown_var extension = VYRModel::Extension(reference, "PCCMemPLMEnsRefEquipment", "PLMEnsRefEquipment");
        EXPECT_TRUE(Query(extension, kMarkerIid)) << what;
        const HRESULT status = VYRPLMClientCore::InitialiseDictionary("PLMEquipmentsAndSystemsDictionary");
        EXPECT_EQ(FAILED(status), stepUndone) << what << ": initialisation answered " << status;
    }
};

TEST_F(LoadingSweepTest, EveryFailedCallWhileLoadingLeavesAModuleThatLoads)
{
    ModuleLibrary::Unload();
    VYRFaultGate::ResetCount();
    ModuleLibrary::Handle();
    const long calls = VYRFaultGate::Calls();
    const std::vector<VYRGateKind> kinds = VYRFaultGate::Kinds();
    VYRFaultGate::Disarm();
    ASSERT_GT(calls, 0) << "loading makes no gated call";

    const VYRFaultMode modes[] = {VYRFaultMode::Status,  VYRFaultMode::Empty,
                                  VYRFaultMode::Raise,   VYRFaultMode::StatusWithResult,
                                  VYRFaultMode::Success, VYRFaultMode::SuccessWithResult};
    long runs = 0;
    for (VYRFaultMode mode : modes)
        for (long n = 1; n <= calls; ++n) {
            if (!VYRFaultGate::Shows(kinds[n - 1], mode)) continue;
            const std::string what = std::string(VYRFaultGate::ModeName(mode)) + " at call " + std::to_string(n);
            const int fired = LoadWith({{n, mode}});
            ++runs;
            ASSERT_EQ(fired, 1) << what;
            CheckLoaded(mode == VYRFaultMode::Raise, what);
        }

    // Two calls failed in one loading, each in turn raising or failing.
    for (long first = 1; first <= calls; ++first)
        for (long second = first + 1; second <= calls; ++second)
            for (VYRFaultMode a : {VYRFaultMode::Status, VYRFaultMode::Raise})
                for (VYRFaultMode b : {VYRFaultMode::Status, VYRFaultMode::Raise}) {
                    const std::string what = std::string(VYRFaultGate::ModeName(a)) + " at call " +
                                             std::to_string(first) + ", " + VYRFaultGate::ModeName(b) + " at call " +
                                             std::to_string(second);
                    // The second fault counts its calls from its arming, as the first.
                    const int fired = LoadWith({{first, a}, {second, b}});
                    ++runs;
                    ASSERT_GE(fired, 1) << what;
                    CheckLoaded(a == VYRFaultMode::Raise || (fired == 2 && b == VYRFaultMode::Raise), what);
                }

    long allocations = 0;
    for (long n = 1; n <= 500; ++n) {
        const int fired = LoadWith({{n, VYRFaultMode::Allocation}});
        ++runs;
        ASSERT_GE(fired, 0) << "allocation " << n;
        if (fired == 0) break;
        ++allocations;
        CheckLoaded(false, "allocation " + std::to_string(n));
    }
    std::printf("sweep loading: %ld calls, %ld allocations, %ld runs, all held\n", calls, allocations, runs);
}

}  // namespace
