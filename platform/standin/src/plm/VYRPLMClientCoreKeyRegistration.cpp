#include "VYRPLMClientCoreKeyRegistration.h"

#include "VYRClientCoreRegistry.h"
#include "VYRFaultGate.h"

VYRPLMClientCoreKeyRegistration::VYRPLMClientCoreKeyRegistration(const VYRString& dictionaryName, const VYRString& key)
{
    // The gate's own entry is named apart, so that the journal shows one entry per registration.
    VYR_GATE_ACTION_VOID("VYRPLMClientCore::KeyRegistration");
    std::string dictionary = dictionaryName.CastToCharPtr();
    std::string text = key.CastToCharPtr();
    VYR_JOURNAL("VYRPLMClientCoreKeyRegistration " + dictionary + " " + text);
    VYRClientCoreRegistry::RegisterKey(dictionary, text);
}
