// Fault injection. Every platform operation that the module calls passes this gate with one line
// (VYR_GATE). A test arms "the n-th call of operation X (or of any gated operation) fails": with a
// negative status, with success but nothing handed back, or by raising the platform error; or
// "the n-th allocation fails". The gate also counts the calls and journals them.
#pragma once

#include <string>

#include "VYRError.h"
#include "VYRJournal.h"
#include "VYRTypes.h"

enum class VYRFaultMode { None, Status, Empty, Raise, Allocation };

class VYRPLATFORM_API VYRFaultGate {
public:
    // Arms one fault: the n-th call (from 1, counted from now) of the operation named op, or of any
    // gated operation when op is empty. Allocation mode counts allocations instead of calls.
    static void Arm(const std::string& op, long n, VYRFaultMode mode, HRESULT status = E_FAIL);
    static void Disarm();
    static bool Fired();   // whether the armed fault has fired
    static long Calls();   // gated calls since the last ResetCount
    static void ResetCount();

    // Called by every gated operation: journals op and counts it. Raises the platform error in
    // Raise mode; answers Status (with the status to return), Empty, or None to go on.
    static VYRFaultMode Pass(const char* op, HRESULT& status);
    // Called by VYRBaseUnknown::operator new: true when this allocation must fail.
    static bool FailAllocation();

    // While one is alive on this thread, gated calls pass unseen: not counted, not journaled, never
    // failed. The platform opens one around the calls it makes for its own purposes.
    class VYRPLATFORM_API Suspension {
    public:
        Suspension();
        ~Suspension();
        Suspension(const Suspension&) = delete;
        Suspension& operator=(const Suspension&) = delete;
    };
};

// For operations that return a status.
#define VYR_GATE(op)                                                    \
    do {                                                                \
        HRESULT vyrGateStatus_ = S_OK;                                  \
        switch (VYRFaultGate::Pass(op, vyrGateStatus_)) {               \
        case VYRFaultMode::Status: return vyrGateStatus_;               \
        case VYRFaultMode::Empty: return S_OK;                          \
        default: break;                                                 \
        }                                                               \
    } while (0)

// For operations that return a value (a handle, a boolean, a count): on a fault they return
// failValue (null, false, -1, ...).
#define VYR_GATE_VALUE(op, failValue)                                                  \
    do {                                                                               \
        HRESULT vyrGateStatus_ = S_OK;                                                 \
        VYRFaultMode vyrGateMode_ = VYRFaultGate::Pass(op, vyrGateStatus_);             \
        if (vyrGateMode_ == VYRFaultMode::Status || vyrGateMode_ == VYRFaultMode::Empty) \
            return failValue;                                                          \
    } while (0)

// For operations that return nothing.
#define VYR_GATE_VOID(op)                                                              \
    do {                                                                               \
        HRESULT vyrGateStatus_ = S_OK;                                                 \
        VYRFaultMode vyrGateMode_ = VYRFaultGate::Pass(op, vyrGateStatus_);             \
        if (vyrGateMode_ == VYRFaultMode::Status || vyrGateMode_ == VYRFaultMode::Empty) \
            return;                                                                    \
    } while (0)
