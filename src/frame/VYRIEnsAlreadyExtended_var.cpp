/*
 * Typed handle to the marker interface: raw pointers and generic handles enter through __CastTo,
 * which asks for the interface by its IID, and the accessors hand out the stored _Ptr as the
 * interface type.
 */
#include "VYRIEnsAlreadyExtended.h"

VYRIEnsAlreadyExtended_var::VYRIEnsAlreadyExtended_var() = default;

VYRIEnsAlreadyExtended_var::VYRIEnsAlreadyExtended_var(IUnknown* object) { __CastTo(object); }

VYRIEnsAlreadyExtended_var::VYRIEnsAlreadyExtended_var(const VYRBaseUnknown_var& other) { __CastTo(other.Ptr()); }

VYRIEnsAlreadyExtended_var::VYRIEnsAlreadyExtended_var(const VYRIEnsAlreadyExtended_var& other) = default;

VYRIEnsAlreadyExtended_var::~VYRIEnsAlreadyExtended_var() = default;

VYRIEnsAlreadyExtended_var& VYRIEnsAlreadyExtended_var::operator=(IUnknown* object)
{
    __CastTo(object);
    return *this;
}

VYRIEnsAlreadyExtended_var& VYRIEnsAlreadyExtended_var::operator=(const VYRBaseUnknown_var& other)
{
    __CastTo(other.Ptr());
    return *this;
}

VYRIEnsAlreadyExtended_var& VYRIEnsAlreadyExtended_var::operator=(const VYRIEnsAlreadyExtended_var& other) = default;

VYRIEnsAlreadyExtended* VYRIEnsAlreadyExtended_var::operator->() const
{
    // An empty handle is refused here, on member access; the conversion and Ptr return the null
    // pointer, which callers can test.
    if (!_Ptr) ThrowErrorNullVar();
    return static_cast<VYRIEnsAlreadyExtended*>(_Ptr);
}

VYRIEnsAlreadyExtended_var::operator VYRIEnsAlreadyExtended*() const
{
    return static_cast<VYRIEnsAlreadyExtended*>(_Ptr);
}

VYRIEnsAlreadyExtended* VYRIEnsAlreadyExtended_var::Ptr() const { return static_cast<VYRIEnsAlreadyExtended*>(_Ptr); }

// The static_casts above rely on this IID: they check nothing at run time, so another one here
// would leave _Ptr mistyped.
void VYRIEnsAlreadyExtended_var::__CastTo(IUnknown* object) { CastTo(object, IID_VYRIEnsAlreadyExtended); }
