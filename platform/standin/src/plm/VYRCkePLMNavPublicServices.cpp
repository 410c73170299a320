/*
 * Looks up a knowledge type by name in the current session, answering E_FAIL when there is no
 * session or no such type.
 */
#include "VYRCkePLMNavPublicServices.h"

#include "VYRFaultGate.h"
#include "VYRMemType.h"
#include "VYRSessionData.h"

HRESULT VYRCkePLMNavPublicServices::RetrieveKnowledgeType(const char* name, VYRIType_var& type)
{
    VYR_GATE("VYRCkePLMNavPublicServices::RetrieveKnowledgeType");
    // Cleared first, so the failure returns below leave no earlier type in the caller's handle.
    type = nullptr;
    if (!name) return E_INVALIDARG;
    VYRSessionData* session = VYRSessionData::Current();
    VYRMemType* found = session ? session->FindType(name) : nullptr;
    if (!found) return E_FAIL;
    type = found->AsInterface();
    return VYR_GATE_ANSWER(S_OK);
}
