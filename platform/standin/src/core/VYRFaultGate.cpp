/*
 * Decides whether a gated call or an allocation meets an injected fault. Up to two faults are
 * armed in shared state; Pass counts matching calls against them and FailAllocationArmed does so
 * for allocations, and each fault fires at most once per arming. The same state holds the call
 * count and the kinds seen, while suspension belongs to each thread. Every change to what is armed
 * or counted ends in Refresh, which condenses it into s_Active.
 */
#include "VYRFaultGate.h"

namespace {

struct VYRFault {
    std::string Operation;
    // Counted from 1, because Seen is raised before it is compared; the default 0 therefore
    // matches no call.
    long Nth = 0;
    VYRFaultMode Mode = VYRFaultMode::None;
    HRESULT Status = E_FAIL;
    long Seen = 0;  // matching calls (or allocations) since the arming
    bool Fired = false;
};

struct VYRFaultState {
    VYRFault Faults[2];
    // The number of slots in use, filled from the front; the loops below visit only those.
    int Armed = 0;
    bool Counting = false;
    long Calls = 0;
    std::vector<VYRGateKind> Kinds;
};

VYRFaultState& State()
{
    static auto* state = new VYRFaultState();
    return *state;
}

// A counter and not a flag, so suspensions can nest: the gate works again on this thread only when
// the outermost one ends.
thread_local int t_Suspended = 0;

VYRFault MakeFault(const std::string& op, long n, VYRFaultMode mode, HRESULT status)
{
    VYRFault fault;
    fault.Operation = op;
    fault.Nth = n;
    fault.Mode = mode;
    const bool success = mode == VYRFaultMode::Success || mode == VYRFaultMode::SuccessWithResult;
    // A success mode needs a success code other than S_OK, so a failure code or S_OK becomes
    // S_FALSE. Other success codes, and the status of any other mode, stay as given.
    fault.Status = success && (FAILED(status) || status == S_OK) ? S_FALSE : status;
    return fault;
}

}  // namespace

int VYRFaultGate::s_Active = 0;

void VYRFaultGate::Refresh()
{
    const VYRFaultState& state = State();
    // One bit for each reason to be active: faults armed while calls are counted, without a
    // recording, give 1 + 2 = 3. The journal's state is read only here, so a change in recording
    // shows after the next refresh.
    s_Active = (state.Armed ? 1 : 0) | (state.Counting ? 2 : 0) | (VYRJournal::IsRecording() ? 4 : 0);
}

void VYRFaultGate::Arm(const std::string& op, long n, VYRFaultMode mode, HRESULT status)
{
    VYRFaultState& state = State();
    state.Faults[0] = MakeFault(op, n, mode, status);
    // The second slot is cleared too, so Arm starts afresh with one fault and no earlier fired
    // marks. Arming None clears both faults but leaves counting as it was.
    state.Faults[1] = VYRFault();
    state.Armed = mode == VYRFaultMode::None ? 0 : 1;
    Refresh();
}

void VYRFaultGate::ArmAnother(const std::string& op, long n, VYRFaultMode mode, HRESULT status)
{
    VYRFaultState& state = State();
    if (mode == VYRFaultMode::None) return;
    if (state.Armed == 0) {
        Arm(op, n, mode, status);
        return;
    }
    // With two faults already armed, the second is replaced and its count starts again; the first
    // keeps its progress.
    state.Faults[1] = MakeFault(op, n, mode, status);
    state.Armed = 2;
    Refresh();
}

void VYRFaultGate::Disarm()
{
    VYRFaultState& state = State();
    // This wipes the fired marks, so Fired and FiredCount must be read before disarming. Calls and
    // Kinds keep their values until ResetCount.
    state.Faults[0] = VYRFault();
    state.Faults[1] = VYRFault();
    state.Armed = 0;
    state.Counting = false;
    Refresh();
}

bool VYRFaultGate::Fired() { return FiredCount() > 0; }

int VYRFaultGate::FiredCount()
{
    const VYRFaultState& state = State();
    return (state.Faults[0].Fired ? 1 : 0) + (state.Faults[1].Fired ? 1 : 0);
}

long VYRFaultGate::Calls() { return State().Calls; }

void VYRFaultGate::ResetCount()
{
    VYRFaultState& state = State();
    state.Calls = 0;
    state.Kinds.clear();
    state.Counting = true;
    Refresh();
}

const std::vector<VYRGateKind>& VYRFaultGate::Kinds() { return State().Kinds; }

bool VYRFaultGate::Shows(VYRGateKind kind, VYRFaultMode mode)
{
    switch (mode) {
    case VYRFaultMode::Status:
    case VYRFaultMode::Empty:
    case VYRFaultMode::Raise: return true;
    case VYRFaultMode::StatusWithResult: return kind == VYRGateKind::Result || kind == VYRGateKind::Action;
    // Nothing handed back means something only for a call that hands something back.
    case VYRFaultMode::Success: return kind == VYRGateKind::Result || kind == VYRGateKind::Query;
    case VYRFaultMode::SuccessWithResult:
        return kind == VYRGateKind::Result || kind == VYRGateKind::Query || kind == VYRGateKind::Action;
    default: return false;
    }
}

const char* VYRFaultGate::ModeName(VYRFaultMode mode)
{
    switch (mode) {
    case VYRFaultMode::None: return "clean";
    case VYRFaultMode::Status: return "Status";
    case VYRFaultMode::Empty: return "Empty";
    case VYRFaultMode::Raise: return "Raise";
    case VYRFaultMode::Allocation: return "Allocation";
    case VYRFaultMode::StatusWithResult: return "StatusWithResult";
    case VYRFaultMode::Success: return "Success";
    case VYRFaultMode::SuccessWithResult: return "SuccessWithResult";
    }
    return "?";
}

VYRFaultMode VYRFaultGate::Pass(const char* op, VYRGateKind kind, HRESULT& status)
{
    // A suspended call leaves no trace: it is not counted or journalled, and it brings no fault
    // closer to its turn.
    if (t_Suspended) return VYRFaultMode::None;
    VYRFaultState& state = State();
    if (state.Counting) {
        ++state.Calls;
        state.Kinds.push_back(kind);
    }
    VYR_JOURNAL(op ? op : "");

    // Every fault counts the call; the first whose turn it is fires. A call that cannot show a
    // fault's mode lets its turn pass: that fault is spent unfired.
    VYRFault* firing = nullptr;
    for (int i = 0; i < state.Armed; ++i) {
        VYRFault& fault = state.Faults[i];
        if (fault.Fired || fault.Mode == VYRFaultMode::None || fault.Mode == VYRFaultMode::Allocation) continue;
        // An empty operation matches every call; a named one matches only calls that give exactly
        // that name.
        if (!fault.Operation.empty() && (!op || fault.Operation != op)) continue;
        // Seen is raised first, so both faults count a call even when one is already firing. For
        // two faults set to the third call of one operation, that call fires the first; the second
        // also reaches 3, is passed over, and can never equal 3 again.
        if (++fault.Seen != fault.Nth || !Shows(kind, fault.Mode) || firing) continue;
        firing = &fault;
    }
    if (!firing) return VYRFaultMode::None;

    // Marked before the throw below, so a raised fault also shows as fired.
    firing->Fired = true;
    status = firing->Status;
    if (firing->Mode == VYRFaultMode::Raise)
        VYRError::Throw((std::string("fault injected in ") + (op ? op : "")).c_str(), firing->Status);
    return firing->Mode;
}

bool VYRFaultGate::FailAllocationArmed()
{
    if (t_Suspended) return false;
    VYRFaultState& state = State();
    bool fail = false;
    for (int i = 0; i < state.Armed; ++i) {
        VYRFault& fault = state.Faults[i];
        if (fault.Fired || fault.Mode != VYRFaultMode::Allocation) continue;
        // The operation plays no part for allocations. If both faults fall due on the same one,
        // the first fires and the second has used up its turn.
        if (++fault.Seen != fault.Nth || fail) continue;
        fault.Fired = true;
        fail = true;
    }
    return fail;
}

VYRFaultGate::Suspension::Suspension() { ++t_Suspended; }

VYRFaultGate::Suspension::~Suspension() { --t_Suspended; }
