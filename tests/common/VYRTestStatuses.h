// The statuses the tests give and look for, written once.
#pragma once

#include "VYRTypes.h"

namespace vyrtest {

// The status a failed call gives: distinct from every status of the module's own, so that an
// answer shows whether it is the failed call's status passed on.
constexpr HRESULT kInjected = static_cast<HRESULT>(0x80041234);

// What a status holds before the operation answers (and what a fault that did not fire gives).
constexpr HRESULT kUnanswered = static_cast<HRESULT>(0x8000FFFF);

}  // namespace vyrtest
