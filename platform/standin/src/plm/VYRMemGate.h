// The gate line of operations that hand nothing back (setters, removals, notifications). A fault
// "succeeds but hands back nothing" has nothing to withhold from them, so in that mode they do
// their work as usual; a failing status or the platform error stops them as at any gate. The modes
// with a result let them do their work and change only the answer, which their successful return
// passes through VYR_GATE_ANSWER.
#pragma once

#include "VYRFaultGate.h"

#define VYR_GATE_ACTION(op)                                                                    \
    VYRFaultGate::Verdict vyrGate_;                                                            \
    if (VYR_GATE_LIKELY_OFF(VYRFaultGate::s_Active)) {                                         \
        HRESULT vyrGateStatus_ = S_OK;                                                         \
        switch (VYRFaultGate::Pass(op, VYRGateKind::Action, vyrGateStatus_)) {                 \
        case VYRFaultMode::Status: return vyrGateStatus_;                                      \
        case VYRFaultMode::StatusWithResult:                                                   \
        case VYRFaultMode::SuccessWithResult: vyrGate_.Answer = vyrGateStatus_; break;         \
        default: break;                                                                        \
        }                                                                                      \
    }                                                                                          \
    (void)vyrGate_

#define VYR_GATE_ACTION_VOID(op)                                                               \
    do {                                                                                       \
        if (VYR_GATE_LIKELY_OFF(VYRFaultGate::s_Active)) {                                     \
            HRESULT vyrGateStatus_ = S_OK;                                                     \
            if (VYRFaultGate::Pass(op, VYRGateKind::Void, vyrGateStatus_) == VYRFaultMode::Status) \
                return;                                                                        \
        }                                                                                      \
    } while (0)
