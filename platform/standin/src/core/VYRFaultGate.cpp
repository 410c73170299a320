#include "VYRFaultGate.h"

namespace {

struct VYRFaultState {
    std::string Operation;
    long Nth = 0;
    VYRFaultMode Mode = VYRFaultMode::None;
    HRESULT Status = E_FAIL;
    long Seen = 0;  // matching calls (or allocations) since the arming
    bool Fired = false;
    long Calls = 0;
};

VYRFaultState& State()
{
    static auto* state = new VYRFaultState();
    return *state;
}

thread_local int t_Suspended = 0;

}  // namespace

void VYRFaultGate::Arm(const std::string& op, long n, VYRFaultMode mode, HRESULT status)
{
    VYRFaultState& state = State();
    state.Operation = op;
    state.Nth = n;
    state.Mode = mode;
    state.Status = status;
    state.Seen = 0;
    state.Fired = false;
}

void VYRFaultGate::Disarm()
{
    VYRFaultState& state = State();
    state.Operation.clear();
    state.Nth = 0;
    state.Mode = VYRFaultMode::None;
    state.Status = E_FAIL;
    state.Seen = 0;
    state.Fired = false;
}

bool VYRFaultGate::Fired() { return State().Fired; }

long VYRFaultGate::Calls() { return State().Calls; }

void VYRFaultGate::ResetCount() { State().Calls = 0; }

VYRFaultMode VYRFaultGate::Pass(const char* op, HRESULT& status)
{
    if (t_Suspended) return VYRFaultMode::None;
    VYRFaultState& state = State();
    ++state.Calls;
    VYR_JOURNAL(op ? op : "");

    if (state.Fired || state.Mode == VYRFaultMode::None || state.Mode == VYRFaultMode::Allocation)
        return VYRFaultMode::None;
    if (!state.Operation.empty() && (!op || state.Operation != op)) return VYRFaultMode::None;
    if (++state.Seen != state.Nth) return VYRFaultMode::None;

    state.Fired = true;
    switch (state.Mode) {
    case VYRFaultMode::Raise:
        VYRError::Throw((std::string("fault injected in ") + (op ? op : "")).c_str(), state.Status);
    case VYRFaultMode::Status:
        status = state.Status;
        return VYRFaultMode::Status;
    default:
        return state.Mode;
    }
}

bool VYRFaultGate::FailAllocation()
{
    if (t_Suspended) return false;
    VYRFaultState& state = State();
    if (state.Fired || state.Mode != VYRFaultMode::Allocation) return false;
    if (++state.Seen != state.Nth) return false;
    state.Fired = true;
    return true;
}

VYRFaultGate::Suspension::Suspension() { ++t_Suspended; }

VYRFaultGate::Suspension::~Suspension() { --t_Suspended; }
