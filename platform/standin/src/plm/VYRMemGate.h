// The gate line of operations that hand nothing back (setters, removals, notifications). A fault
// "succeeds but hands back nothing" has nothing to withhold from them, so in that mode they do
// their work as usual; a failing status or the platform error stops them as at any gate.
#pragma once

#include "VYRFaultGate.h"

#define VYR_GATE_ACTION(op)                                                              \
    do {                                                                                 \
        HRESULT vyrGateStatus_ = S_OK;                                                   \
        if (VYRFaultGate::Pass(op, vyrGateStatus_) == VYRFaultMode::Status) return vyrGateStatus_; \
    } while (0)

#define VYR_GATE_ACTION_VOID(op)                                                         \
    do {                                                                                 \
        HRESULT vyrGateStatus_ = S_OK;                                                   \
        if (VYRFaultGate::Pass(op, vyrGateStatus_) == VYRFaultMode::Status) return;      \
    } while (0)
