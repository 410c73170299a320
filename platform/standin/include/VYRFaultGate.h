// Fault injection. Every platform operation that the module calls passes this gate with one line
// (VYR_GATE and its kin). A test arms "the n-th call of operation X (or of any gated operation)
// fails", in one of these modes:
//   Status             a negative status, nothing handed back, nothing done;
//   Empty              success, but nothing handed back;
//   Raise              the platform error raised;
//   Allocation         the n-th allocation fails (counts allocations, not calls);
//   StatusWithResult   the call does its work and hands back its result, yet answers a failure;
//   Success            a success other than S_OK (S_FALSE unless told otherwise), nothing handed
//                      back, nothing done (only where something is handed back);
//   SuccessWithResult  the call does its work and hands back its result, answering that success.
// Up to two faults can be armed at once (Arm, then ArmAnother), each counting its own calls.
// While counting (ResetCount) the gate counts the calls and keeps, per call, what kind of gate it
// passed, so that a sweep fails each call only in the modes that call can show.
//
// Nothing armed, not counting and the journal off, a gate is one load and one branch, inlined.
#pragma once

#include <string>
#include <vector>

#include "VYRError.h"
#include "VYRJournal.h"
#include "VYRTypes.h"

enum class VYRFaultMode { None, Status, Empty, Raise, Allocation, StatusWithResult, Success, SuccessWithResult };

// What a gated operation can show under a fault.
enum class VYRGateKind : unsigned char {
    Result,  // answers a status and hands something back: every mode
    Query,   // an interface query: a failed query hands nothing back, so every mode but StatusWithResult
    Value,   // answers a value (handle, boolean, count): Status and Empty give the failure value
    Action,  // answers a status, hands nothing back but does something: every mode but Success
    Void,    // answers nothing: Status stops it
};

class VYRPLATFORM_API VYRFaultGate {
public:
    // Arms one fault, replacing whatever was armed: the n-th call (from 1, counted from now) of the
    // operation named op, or of any gated operation when op is empty. In the two success modes a
    // status that is no success is taken as S_FALSE.
    static void Arm(const std::string& op, long n, VYRFaultMode mode, HRESULT status = E_FAIL);
    // Arms a second fault beside the first (its own count, from now).
    static void ArmAnother(const std::string& op, long n, VYRFaultMode mode, HRESULT status = E_FAIL);
    static void Disarm();  // also stops counting
    static bool Fired();   // whether an armed fault has fired
    static int FiredCount();
    static long Calls();                             // gated calls since the last ResetCount
    static void ResetCount();                        // starts counting from zero
    static const std::vector<VYRGateKind>& Kinds();  // per call counted, its kind
    // Whether a call of that kind can show the mode.
    static bool Shows(VYRGateKind kind, VYRFaultMode mode);
    static const char* ModeName(VYRFaultMode mode);  // "Status", "Empty", ...; "clean" for None

    // Whether any gate must look further than its first branch.
    static bool Active() { return s_Active != 0; }

    // Called by a gate while active: journals op and counts it. Raises the platform error in
    // Raise mode; answers the mode that applies (None to go on as usual) and its status.
    static VYRFaultMode Pass(const char* op, VYRGateKind kind, HRESULT& status);
    // Called by VYRBaseUnknown::operator new: true when this allocation must fail.
    static bool FailAllocation() { return s_Active != 0 && FailAllocationArmed(); }

    // While one is alive on this thread, gated calls pass unseen: not counted, not journaled, never
    // failed. The platform opens one around the calls it makes for its own purposes.
    class VYRPLATFORM_API Suspension {
    public:
        Suspension();
        ~Suspension();
        Suspension(const Suspension&) = delete;
        Suspension& operator=(const Suspension&) = delete;
    };

    // What one gated call decided; answers the status its operation returns. Empty unless a fault
    // that lets the call do its work fired.
    struct Verdict {
        HRESULT Answer = S_OK;  // S_OK: the operation's own status stands
        HRESULT Apply(HRESULT own) const { return Answer != S_OK && SUCCEEDED(own) ? Answer : own; }
    };

    // Non-zero while something is armed, counted or journaled. Read by every gate.
    static int s_Active;

    // Recomputes s_Active; the journal calls it when it starts or stops recording.
    static void Refresh();

private:
    static bool FailAllocationArmed();
};

#define VYR_GATE_LIKELY_OFF(x) __builtin_expect(!!(x), 0)

// For operations that return a status and hand something back. Their successful return goes
// through VYR_GATE_ANSWER, so that a fault can let the work be done and still change the answer.
#define VYR_GATE(op) VYR_GATE_OF_KIND(op, VYRGateKind::Result)

// For QueryInterface: a failed query never hands back a pointer (the gate never fails it with one).
#define VYR_GATE_QUERY(op) VYR_GATE_OF_KIND(op, VYRGateKind::Query)

#define VYR_GATE_OF_KIND(op, kind)                                                                                     \
    VYRFaultGate::Verdict vyrGate_;                                                                                    \
    if (VYR_GATE_LIKELY_OFF(VYRFaultGate::s_Active)) {                                                                 \
        HRESULT vyrGateStatus_ = S_OK;                                                                                 \
        switch (VYRFaultGate::Pass(op, kind, vyrGateStatus_)) {                                                        \
        case VYRFaultMode::Status:                                                                                     \
        case VYRFaultMode::Success: return vyrGateStatus_;                                                             \
        case VYRFaultMode::Empty:                                                                                      \
            if (kind != VYRGateKind::Action) return S_OK;                                                              \
            break;                                                                                                     \
        case VYRFaultMode::StatusWithResult:                                                                           \
        case VYRFaultMode::SuccessWithResult: vyrGate_.Answer = vyrGateStatus_; break;                                 \
        default: break;                                                                                                \
        }                                                                                                              \
    }                                                                                                                  \
    (void)vyrGate_

// The status an operation gated by VYR_GATE returns: its own, unless a fault changes it.
#define VYR_GATE_ANSWER(status) vyrGate_.Apply(status)

// For operations that return a value (a handle, a boolean, a count): on a fault they return
// failValue (null, false, -1, ...).
#define VYR_GATE_VALUE(op, failValue) VYR_GATE_STOPPING(op, VYRGateKind::Value, failValue)

// For operations that return nothing.
#define VYR_GATE_VOID(op) VYR_GATE_STOPPING(op, VYRGateKind::Void, )

// A failing status or success with nothing handed back stops the operation with what follows.
#define VYR_GATE_STOPPING(op, kind, ...)                                                                               \
    do {                                                                                                               \
        if (VYR_GATE_LIKELY_OFF(VYRFaultGate::s_Active)) {                                                             \
            HRESULT vyrGateStatus_ = S_OK;                                                                             \
            VYRFaultMode vyrGateMode_ = VYRFaultGate::Pass(op, kind, vyrGateStatus_);                                  \
            if (vyrGateMode_ == VYRFaultMode::Status || vyrGateMode_ == VYRFaultMode::Empty) return __VA_ARGS__;       \
        }                                                                                                              \
    } while (0)

// For operations that hand nothing back but do something (setters, removals, notifications). A
// fault "succeeds but hands back nothing" has nothing to withhold from them, so in that mode they
// do their work as usual; a failing status or the platform error stops them as at any gate. The
// modes with a result let them do their work and change only the answer, which their successful
// return passes through VYR_GATE_ANSWER.
#define VYR_GATE_ACTION(op) VYR_GATE_OF_KIND(op, VYRGateKind::Action)

#define VYR_GATE_ACTION_VOID(op)                                                                                       \
    do {                                                                                                               \
        if (VYR_GATE_LIKELY_OFF(VYRFaultGate::s_Active)) {                                                             \
            HRESULT vyrGateStatus_ = S_OK;                                                                             \
            if (VYRFaultGate::Pass(op, VYRGateKind::Void, vyrGateStatus_) == VYRFaultMode::Status) return;             \
        }                                                                                                              \
    } while (0)
