// The platform's own assertion: an invariant the platform relies on (a reference count that never
// goes below zero, error scopes that close as they open, the audit's counters), checked in debug
// builds. A broken one writes where and what to the standard error and aborts, so that a death
// test sees it fire; optimised builds (NDEBUG) check nothing.
#pragma once

#include "VYRTypes.h"

[[noreturn]] VYRPLATFORM_API void VYRAssertFailed(const char* condition, const char* message, const char* file,
                                                  int line);

#ifdef NDEBUG
#define VYR_ASSERT(condition, message) static_cast<void>(sizeof(condition))
#else
#define VYR_ASSERT(condition, message)                                                                                 \
    ((condition) ? static_cast<void>(0) : VYRAssertFailed(#condition, message, __FILE__, __LINE__))
#endif
