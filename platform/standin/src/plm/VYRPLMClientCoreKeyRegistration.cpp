#include "VYRPLMClientCoreKeyRegistration.h"

#include "VYRClientCoreRegistry.h"
#include "VYRFaultGate.h"

VYRPLMClientCoreKeyRegistration::VYRPLMClientCoreKeyRegistration(const VYRString& dictionaryName, const VYRString& key)
{
    VYR_GATE_VOID("VYRPLMClientCoreKeyRegistration");
    std::string dictionary = dictionaryName.CastToCharPtr();
    std::string text = key.CastToCharPtr();
    VYR_JOURNAL("VYRPLMClientCoreKeyRegistration " + dictionary + " " + text);
    VYRClientCoreRegistry::RegisterKey(dictionary, text);
}
