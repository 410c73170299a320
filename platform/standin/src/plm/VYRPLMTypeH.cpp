/*
 * Holds an extension type and answers its knowledge type as an interface that the caller must
 * release.
 */
#include "VYRPLMTypeH.h"

#include "VYRFaultGate.h"
#include "VYRIAdpExtType.h"
#include "VYRIType.h"
#include "VYRMemExtType.h"
#include "VYRMemIdentity.h"

VYRPLMTypeH::VYRPLMTypeH(VYRIAdpExtType* type) : _Type(type) {}

VYRPLMTypeH::~VYRPLMTypeH() {}

HRESULT VYRPLMTypeH::GetIType(VYRIType*& type)
{
    VYR_GATE("VYRPLMTypeH::GetIType");
    // The out pointer must come in null, since overwriting a set one would lose its reference.
    if (type) return E_INVALIDARG;
    VYRMemExtType* extensionType = VYRMemIdentity::As<VYRMemExtType>(_Type.Ptr());
    if (!extensionType || !extensionType->KnowledgeType()) return E_FAIL;
    type = extensionType->KnowledgeType()->AsInterface();
    type->AddRef();
    return VYR_GATE_ANSWER(S_OK);
}
