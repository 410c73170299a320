/*
 * Answers interface queries for an object that carries a late type name. QueryInterface tries the
 * base identity first, then the interfaces the object offers itself through NativeInterface, and
 * last the extensions that VYRBinding finds for the late type.
 */
#include "VYRMemObject.h"

#include <set>
#include <string>
#include <string_view>

#include "VYRAudit.h"
#include "VYRBinding.h"
#include "VYRFaultGate.h"

VYRMemObject::VYRMemObject(const char* lateType) : _LateType(Interned(lateType)) { VYRAudit::Track(this); }

const char* VYRMemObject::Interned(const char* lateType)
{
    // One copy of each name is kept for the life of the process, so the pointer in _LateType stays
    // valid after the caller's string or module is gone. A null name becomes the empty string.
    static auto* kept = new std::set<std::string, std::less<>>();
    if (!lateType) return "";
    auto found = kept->find(std::string_view(lateType));
    if (found == kept->end()) found = kept->emplace(lateType).first;
    return found->c_str();
}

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
    return VYR_GATE_ANSWER(VYRBinding::Bind(identity, _LateType, iid, ppv));
}

unsigned long VYRMemObject::AddRef() { return VYRBaseUnknown::AddRef(); }

unsigned long VYRMemObject::Release() { return VYRBaseUnknown::Release(); }

const char* VYRMemObject::IsA() const { return _LateType; }
