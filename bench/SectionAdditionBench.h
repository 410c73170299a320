// The addition's instructions per extra port: the benchmarked addition on a support the module
// built with one section and `others` further ports, counted by the processor's counter where it
// has one, or by callgrind (bench/run.sh --callgrind counts the function CountedAddition).
#pragma once

#include "VYRBaseUnknown_var.h"
#include "VYRTypes.h"

namespace bench {

struct SectionElements;

// One addition of the section through support management.
HRESULT CountedAddition(const VYRBaseUnknown_var& reference, const SectionElements& added,
                        const VYRBaseUnknown_var& outputPlane);

// Makes the addition `repeats` times (each taken back, untimed and uncounted) after a first one
// that warms the support, and prints "instructions N additions R others O", or "instructions
// unavailable ..." without a counter. Answers the exit code.
int RunGrowthInstructions(int others, int repeats);

}  // namespace bench
