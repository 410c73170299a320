/*
 * Answers the package name a type records; the output is written only on success, so a type with
 * an empty package gives E_FAIL and leaves it untouched.
 */
#include "VYRCkePLMNavServices.h"

#include "VYRFaultGate.h"
#include "VYRMemIdentity.h"
#include "VYRMemType.h"

HRESULT VYRCkePLMNavServices::RetrievePackageNameFromType(const VYRIType_var& type, VYRUnicodeString& package)
{
    VYR_GATE("VYRCkePLMNavServices::RetrievePackageNameFromType");
    VYRMemType* given = VYRMemIdentity::As<VYRMemType>(type.Ptr());
    if (!given) return E_INVALIDARG;
    if (given->Package().empty()) return E_FAIL;
    package = given->Package();
    return VYR_GATE_ANSWER(S_OK);
}
