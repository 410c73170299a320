/*
 * Runs a dictionary's initialisation from its name alone: a registered creator makes the object, a
 * query finds its initialisation interface, and Initialise is called on that. A missing name,
 * creator, object or interface ends the call with a failure before Initialise is reached.
 */
#include "VYRPLMClientCore.h"

#include <string>

#include "VYRBaseUnknown_var.h"
#include "VYRComponents.h"
#include "VYRFaultGate.h"
#include "VYRIPLMClientCoreModelerInitialisation.h"

// The dictionary's initialisation object is made by the creator its module registered under
// "<dictionary>_INIT"; the module's implementation is bound to it through the dictionary.
HRESULT VYRPLMClientCore::InitialiseDictionary(const char* dictionaryName)
{
    VYR_GATE_ACTION("VYRPLMClientCore::InitialiseDictionary");
    if (!dictionaryName || !*dictionaryName) return E_INVALIDARG;

    VYRCreationFunction creator = VYRFindCreationFunction((std::string(dictionaryName) + "_INIT").c_str());
    if (!creator) return E_FAIL;

    VYRBaseUnknown* created = creator();
    if (!created) return E_OUTOFMEMORY;
    VYRBaseUnknown_var object(created);
    // The handle holds its own reference by now, so the creator's is given back here and every
    // later return lets the object go.
    created->Release();

    void* answer = nullptr;
    HRESULT status = object->QueryInterface(IID_VYRIPLMClientCoreModelerInitialisation, &answer);
    if (FAILED(status)) return VYR_GATE_ANSWER(status);
    if (!answer) return E_NOINTERFACE;
    VYRIPLMClientCoreModelerInitialisation_var initialisation(
        static_cast<VYRIPLMClientCoreModelerInitialisation*>(answer));
    static_cast<VYRIPLMClientCoreModelerInitialisation*>(answer)->Release();

    initialisation->Initialise();
    return VYR_GATE_ANSWER(S_OK);
}
