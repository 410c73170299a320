/*
 * Answers interface queries for an object known by a type name. Identifiers that its meta-class
 * implements, and the base identity, yield the object itself with one more reference; the rest go
 * to VYRBinding under that type name.
 */
#include "VYRObject.h"
#include "VYRConveniences.h"

#include "VYRAudit.h"
#include "VYRBinding.h"
#include "VYRFaultGate.h"

VYRObject::VYRObject(const char* typeName, const char* secondName)
    : _TypeName(typeName ? typeName : ""), _SecondName(secondName ? secondName : "")
{
    VYRAudit::Track(this);
}

VYRObject::~VYRObject() {}

HRESULT VYRObject::QueryInterface(const IID& iid, void** ppv)
{
    if (!ppv) return E_INVALIDARG;
    *ppv = nullptr;
    VYR_GATE_QUERY("QueryInterface");

    if (iid == CLSID_VYRBaseUnknown || iid == IID_VYRBaseUnknown ||
        VYRMetaClassAccess::Implements(GetMetaObject(), iid)) {
        AddRef();
        *ppv = this;
        return VYR_GATE_ANSWER(S_OK);
    }
    return VYR_GATE_ANSWER(VYRBinding::Bind(this, _TypeName.c_str(), iid, ppv));
}
