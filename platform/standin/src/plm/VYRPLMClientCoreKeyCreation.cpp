/*
 * Wraps a new key from the client core registry in a VYRString.
 */
#include "VYRPLMClientCoreKeyCreation.h"

#include "VYRClientCoreRegistry.h"
#include "VYRFaultGate.h"

VYRString VYRPLMClientCoreKeyCreation()
{
    VYR_GATE_VALUE("VYRPLMClientCoreKeyCreation", VYRString());
    return VYRString(VYRClientCoreRegistry::NewKey().c_str());
}
