/*
 * Holds one kernel counter open for the object's life: Start zeroes and enables it, Stop halts it
 * and reads the total.
 */
#include "InstructionCounter.h"

#include <linux/perf_event.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstring>

InstructionCounter::InstructionCounter() : _Descriptor(-1)
{
    perf_event_attr attributes;
    std::memset(&attributes, 0, sizeof attributes);
    attributes.type = PERF_TYPE_HARDWARE;
    attributes.size = sizeof attributes;
    attributes.config = PERF_COUNT_HW_INSTRUCTIONS;
    attributes.disabled = 1;
    attributes.exclude_kernel = 1;
    attributes.exclude_hv = 1;
    // Pid 0 with cpu -1 follows the constructing thread across processors; a refusal gives -1,
    // which the other methods test for.
    _Descriptor = static_cast<int>(syscall(SYS_perf_event_open, &attributes, 0, -1, -1, 0));
}

InstructionCounter::~InstructionCounter()
{
    if (_Descriptor >= 0) close(_Descriptor);
}

void InstructionCounter::Start()
{
    if (_Descriptor < 0) return;
    ioctl(_Descriptor, PERF_EVENT_IOC_RESET, 0);
    ioctl(_Descriptor, PERF_EVENT_IOC_ENABLE, 0);
}

long long InstructionCounter::Stop()
{
    if (_Descriptor < 0) return -1;
    ioctl(_Descriptor, PERF_EVENT_IOC_DISABLE, 0);
    long long count = 0;
    // With read_format left zero the kernel returns one 64-bit value, so any other size means
    // failure.
    if (read(_Descriptor, &count, sizeof count) != static_cast<ssize_t>(sizeof count)) return -1;
    return count;
}
