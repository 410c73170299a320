// The gate lines of operations that hand nothing back live with the fault gate.
#pragma once

#include "VYRFaultGate.h"
