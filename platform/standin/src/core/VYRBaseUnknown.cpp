#include "VYRBaseUnknown.h"

#include <cstdlib>

#include "VYRAssert.h"
#include "VYRAudit.h"
#include "VYRBinding.h"
#include "VYRConveniences.h"
#include "VYRFaultGate.h"
#include "VYRMetaClass.h"

const CLSID CLSID_VYRBaseUnknown = {0x00000000, 0x0000, 0x0000, {0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_VYRBaseUnknown = {0x00000000, 0x0000, 0x0000, {0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const CLSID CLSID_VYRMetaClass = {0x5d0c1a6e, 0x2f43, 0x4b7a, {0x9e, 0x11, 0x6a, 0x3c, 0x70, 0x15, 0xd2, 0x8b}};

// A new object starts with the creator's reference. When it is built as the implementation of an
// object being bound, it holds a reference on that object from the start, so that its own
// constructor can already reach it.
VYRBaseUnknown::VYRBaseUnknown() : _RefCount(1), _AuditClass(0), _AuditProvisional(0), _IsBound(0)
{
    _IsBound = VYRBinding::TakePending(this) ? 1 : 0;
}

VYRBaseUnknown::VYRBaseUnknown(const VYRBaseUnknown& /*other*/)
    : _RefCount(1), _AuditClass(0), _AuditProvisional(0), _IsBound(0)
{
    _IsBound = VYRBinding::TakePending(this) ? 1 : 0;
}

// Counts and bindings belong to each object; assignment copies neither.
VYRBaseUnknown& VYRBaseUnknown::operator=(const VYRBaseUnknown& /*other*/) { return *this; }

VYRBaseUnknown::~VYRBaseUnknown()
{
    // Only the counted base is in the audit, and only a bound implementation in the binding cache.
    VYRAudit::Untrack(this);
    if (!_IsBound) return;
    _IsBound = 0;
    VYRBinding::Forget(this);
}

HRESULT VYRBaseUnknown::QueryInterface(const IID& iid, void** ppv)
{
    if (!ppv) return E_INVALIDARG;
    *ppv = nullptr;
    if (iid == CLSID_VYRBaseUnknown || iid == IID_VYRBaseUnknown) {
        if (VYRBaseUnknown* bound = VYRBaseUnknownAccess::BoundObject(this)) return bound->QueryInterface(iid, ppv);
        AddRef();
        *ppv = this;
        return S_OK;
    }
    VYRMetaClass* meta = GetMetaObject();
    if (meta && VYRMetaClassAccess::Implements(meta, iid)) {
        AddRef();
        *ppv = this;
        return S_OK;
    }
    if (VYRBaseUnknown* bound = VYRBaseUnknownAccess::BoundObject(this)) return bound->QueryInterface(iid, ppv);
    return E_NOINTERFACE;
}

unsigned long VYRBaseUnknown::AddRef()
{
    VYR_ASSERT(_RefCount > 0, "AddRef on an object whose last reference is gone");
    VYRAudit::Settle(this);
    return ++_RefCount;
}

unsigned long VYRBaseUnknown::Release()
{
    // A release below zero is a caller's fault: it aborts a debug build, and an optimised one
    // leaves the count at zero rather than wrapping it.
    VYR_ASSERT(_RefCount > 0, "Release below a reference count of zero");
    if (_RefCount == 0) return 0;
    VYRAudit::Settle(this);
    unsigned long left = --_RefCount;
    if (left == 0) delete this;
    return left;
}

VYRBaseUnknown* VYRBaseUnknownAccess::BoundObject(const VYRBaseUnknown* object)
{
    return object->_IsBound ? VYRBinding::BoundObjectOf(object) : nullptr;
}

VYRMetaClass* VYRBaseUnknown::GetMetaObject() const { return MetaObject(); }

const char* VYRBaseUnknown::IsA() const { return GetMetaObject()->IsA(); }

int VYRBaseUnknown::IsAKindOf(const char* name) const { return GetMetaObject()->IsAKindOf(name); }

VYRMetaClass* VYRBaseUnknown::MetaObject()
{
    static VYRMetaClass* meta = new VYRMetaClass(&IID_VYRBaseUnknown, "VYRBaseUnknown", nullptr, nullptr, Interface);
    return meta;
}

const IID& VYRBaseUnknown::ClassId() { return IID_VYRBaseUnknown; }

const char* VYRBaseUnknown::ClassName() { return "VYRBaseUnknown"; }

void* VYRBaseUnknown::operator new(std::size_t size) noexcept
{
    if (VYRFaultGate::FailAllocation()) return nullptr;
    return std::malloc(size);
}

void VYRBaseUnknown::operator delete(void* p) noexcept { std::free(p); }
