// Client-core keys.
#pragma once

#include "VYRString.h"
#include "VYRTypes.h"

// A new client-core key.
VYRPLATFORM_API VYRString VYRPLMClientCoreKeyCreation();
