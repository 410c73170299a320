// One way a platform call can fail under an operation, as a row of a table of cases: the name the
// test is given, the gated operation failed (its first call) and how it fails.
#pragma once

#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "VYRFaultGate.h"

namespace vyrtest {

struct FaultCase {
    const char* name;
    const char* operation;
    VYRFaultMode mode;
};

inline void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

// The name of a parameterised test of a table of fault cases.
inline std::string FaultCaseName(const ::testing::TestParamInfo<FaultCase>& info) { return info.param.name; }

}  // namespace vyrtest
