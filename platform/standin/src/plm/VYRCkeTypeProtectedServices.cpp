/*
 * Finds knowledge types, either by name in the current session or as the first platform-defined
 * type reached from a given one. Both calls clear their output before searching, so a failed
 * search leaves a null handle.
 */
#include "VYRCkeTypeProtectedServices.h"
#include "VYRConveniences.h"

#include "VYRFaultGate.h"
#include "VYRIType.h"
#include "VYRMemIdentity.h"
#include "VYRMemType.h"
#include "VYRSessionData.h"

HRESULT VYRCkeTypeProtectedServices::RetrieveKnowledgeType(const VYRUnicodeString& name, VYRIType_var& type)
{
    VYR_GATE("VYRCkeTypeProtectedServices::RetrieveKnowledgeType");
    type = nullptr;
    VYRSessionData* session = VYRSessionData::Current();
    VYRMemType* found = session ? session->FindType(VYRStr(name)) : nullptr;
    if (!found) return E_FAIL;
    type = found->AsInterface();
    return VYR_GATE_ANSWER(S_OK);
}

HRESULT VYRCkeTypeProtectedServices::FindFirstKorvType(const VYRIType_var& type, VYRIType_var& first)
{
    VYR_GATE("VYRCkeTypeProtectedServices::FindFirstKorvType");
    first = nullptr;
    VYRMemType* given = VYRMemIdentity::As<VYRMemType>(type.Ptr());
    // An argument that is no VYRMemType is the caller's error, kept apart from the E_FAIL below
    // for a type with no platform-defined one.
    if (!given) return E_INVALIDARG;
    VYRMemType* platformType = given->FirstPlatformDefined();
    if (!platformType) return E_FAIL;
    first = platformType->AsInterface();
    return VYR_GATE_ANSWER(S_OK);
}
