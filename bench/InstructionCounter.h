// The instructions this thread executes in user space, from the processor's counter through
// perf_event_open. Machines without one (most virtual machines and containers) answer
// Available() false; bench/run.sh --callgrind then counts under callgrind instead.
#pragma once

class InstructionCounter {
public:
    InstructionCounter();
    ~InstructionCounter();
    InstructionCounter(const InstructionCounter&) = delete;
    InstructionCounter& operator=(const InstructionCounter&) = delete;

    bool Available() const { return _Descriptor >= 0; }
    void Start();
    // The instructions since Start, or -1 when the counter is not available.
    long long Stop();

private:
    int _Descriptor;
};
