/*
 * A handle that owns one reference on the object it points to. Construction and assignment from a
 * pointer or another handle add a reference, a move takes over the existing one, and CastTo adopts
 * the one a query hands out. Wherever an old object is replaced, it is released last, when the
 * handle already holds its new value.
 */
#include "VYRBaseUnknown_var.h"

#include "VYRError.h"

VYRBaseUnknown_var::VYRBaseUnknown_var(VYRBaseUnknown* p) : _Ptr(p)
{
    // The caller's own reference is untouched. Whoever wraps a newly created object must still
    // release the creation reference, as VYRBinding::CreateBOA does.
    if (_Ptr) _Ptr->AddRef();
}

VYRBaseUnknown_var::VYRBaseUnknown_var(const VYRBaseUnknown_var& other) : _Ptr(other._Ptr)
{
    if (_Ptr) _Ptr->AddRef();
}

VYRBaseUnknown_var::VYRBaseUnknown_var(VYRBaseUnknown_var&& other) noexcept : _Ptr(other._Ptr) { other._Ptr = nullptr; }

VYRBaseUnknown_var::~VYRBaseUnknown_var() { Reset(nullptr); }

VYRBaseUnknown_var& VYRBaseUnknown_var::operator=(VYRBaseUnknown* p)
{
    Reset(p);
    return *this;
}

VYRBaseUnknown_var& VYRBaseUnknown_var::operator=(const VYRBaseUnknown_var& other)
{
    Reset(other._Ptr);
    return *this;
}

VYRBaseUnknown_var& VYRBaseUnknown_var::operator=(VYRBaseUnknown_var&& other) noexcept
{
    // Without this test a move onto itself would clear the pointer and release the object.
    if (this == &other) return *this;
    VYRBaseUnknown* old = _Ptr;
    _Ptr = other._Ptr;
    other._Ptr = nullptr;
    if (old) old->Release();
    return *this;
}

VYRBaseUnknown* VYRBaseUnknown_var::operator->() const
{
    if (!_Ptr) ThrowErrorNullVar();
    return _Ptr;
}

void VYRBaseUnknown_var::CastTo(VYRBaseUnknown* p, const IID& iid)
{
    VYRBaseUnknown* found = nullptr;
    if (p) {
        void* answer = nullptr;
        // The query has already added a reference for its answer, so none is added here. A failed
        // query or a null p leaves the handle null.
        if (SUCCEEDED(p->QueryInterface(iid, &answer))) found = static_cast<VYRBaseUnknown*>(answer);
    }
    VYRBaseUnknown* old = _Ptr;
    _Ptr = found;
    // Released only after the query, so p may be the very object this handle holds.
    if (old) old->Release();
}

void VYRBaseUnknown_var::ThrowErrorNullVar() { VYRError::Throw("use of a null handle", E_FAIL); }

// The new pointer gains its reference before the old one loses its own, so assigning a handle
// the object it already holds keeps the object alive.
void VYRBaseUnknown_var::Reset(VYRBaseUnknown* p)
{
    if (p) p->AddRef();
    VYRBaseUnknown* old = _Ptr;
    _Ptr = p;
    if (old) old->Release();
}
