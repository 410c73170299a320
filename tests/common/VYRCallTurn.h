// Aims a fault at one particular call of an operation. A clean run under the journal shows the
// gated calls in order (the gate's entries are the bare operation names); a turn is the position,
// counted from 1 among the calls of one operation, that the fault gate's Arm takes.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "VYRError.h"
#include "VYRFaultGate.h"
#include "VYRJournal.h"
#include "VYRTestStatuses.h"

namespace call_turn {

// The gated calls that an action makes when nothing fails.
inline std::vector<std::string> CleanCalls(const std::function<void()>& action)
{
    VYRJournal::Start();
    action();
    VYRJournal::Stop();
    std::vector<std::string> calls;
    for (const std::string& entry : VYRJournal::Entries())
        if (entry.find(' ') == std::string::npos) calls.push_back(entry);
    return calls;
}

// The turn of the first call of `op` after the `occurrence`-th call of `after`; 0 when none.
inline long TurnAfter(const std::vector<std::string>& calls, const std::string& op, const std::string& after,
                      int occurrence = 1)
{
    long turn = 0;
    int seen = 0;
    for (const std::string& call : calls) {
        if (call == after) ++seen;
        if (call != op) continue;
        ++turn;
        if (seen >= occurrence) return turn;
    }
    return 0;
}

// The turn of the last call of `op` before the first call of `before`; 0 when none.
inline long TurnBefore(const std::vector<std::string>& calls, const std::string& op, const std::string& before)
{
    long turn = 0;
    for (const std::string& call : calls) {
        if (call == before) return turn;
        if (call == op) ++turn;
    }
    return 0;
}

// Runs the action with one fault armed and reports whether it fired.
inline bool WithFault(const std::string& op, long turn, VYRFaultMode mode, HRESULT status,
                      const std::function<void()>& action)
{
    VYRFaultGate::Arm(op, turn, mode, status);
    action();
    const bool fired = VYRFaultGate::Fired();
    VYRFaultGate::Disarm();
    return fired;
}

// One way a failed call answers, and what the operation must answer then.
struct Answering {
    const char* name;
    VYRFaultMode mode;
    HRESULT status;  // what the failed call answers
    HRESULT answer;  // what the operation answers
};

using vyrtest::kInjected;
using vyrtest::kUnanswered;

// Runs the operation with one fault armed and answers the operation's status, or kUnanswered
// when the fault did not fire.
inline HRESULT AnswerUnder(const std::string& op, long turn, VYRFaultMode mode, HRESULT status,
                           const std::function<HRESULT()>& operation)
{
    HRESULT answer = kUnanswered;
    const bool fired = WithFault(op, turn, mode, status, [&] { answer = operation(); });
    return fired ? answer : kUnanswered;
}

}  // namespace call_turn
