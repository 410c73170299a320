// What a test can ask of the test module, resolved with dlsym in the loaded library.
#pragma once

#include "VYRBaseUnknown.h"

extern "C" {
// Sets what the precondition of VYRETestGreeting answers (1 at load).
typedef void (*VYRTestModuleSetAnswerFunction)(int answer);
// The calls of that precondition since load, and the object of the last one.
typedef int (*VYRTestModuleConditionCallsFunction)();
typedef VYRBaseUnknown* (*VYRTestModuleLastConditionObjectFunction)();
}
