#include "VYRMemObject.h"

#include "VYRAudit.h"
#include "VYRBinding.h"
#include "VYRFaultGate.h"

VYRMemObject::VYRMemObject(const char* lateType) : _LateType(lateType ? lateType : "") { VYRAudit::Track(this); }

VYRMemObject::~VYRMemObject() {}

HRESULT VYRMemObject::QueryInterface(const IID& iid, void** ppv)
{
    if (!ppv) return E_INVALIDARG;
    *ppv = nullptr;
    VYR_GATE_QUERY("QueryInterface");

    VYRBaseUnknown* identity = static_cast<VYRBaseUnknown*>(this);
    if (iid == CLSID_VYRBaseUnknown || iid == IID_VYRBaseUnknown) {
        AddRef();
        *ppv = identity;
        return VYR_GATE_ANSWER(S_OK);
    }
    if (void* native = NativeInterface(iid)) {
        AddRef();
        *ppv = native;
        return VYR_GATE_ANSWER(S_OK);
    }
    return VYR_GATE_ANSWER(VYRBinding::Bind(identity, _LateType.c_str(), iid, ppv));
}

unsigned long VYRMemObject::AddRef() { return VYRBaseUnknown::AddRef(); }

unsigned long VYRMemObject::Release() { return VYRBaseUnknown::Release(); }

const char* VYRMemObject::IsA() const { return _LateType.c_str(); }
