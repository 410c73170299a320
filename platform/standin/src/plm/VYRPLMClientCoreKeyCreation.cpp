#include "VYRPLMClientCoreKeyCreation.h"

#include "VYRClientCoreRegistry.h"
#include "VYRFaultGate.h"

VYRString VYRPLMClientCoreKeyCreation()
{
    VYR_GATE_VALUE("VYRPLMClientCoreKeyCreation", VYRString());
    std::string key = VYRClientCoreRegistry::NewKey();
    VYR_JOURNAL("VYRPLMClientCoreKeyCreation " + key);
    return VYRString(key.c_str());
}
