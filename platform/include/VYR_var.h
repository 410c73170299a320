// Typed handle of one interface, written once for every interface: built from any object it
// queries its interface by identifier and is null when the object lacks it.
#pragma once

#include <cstddef>

#include "VYRBaseUnknown_var.h"

template <class T>
class VYR_var : public VYRBaseUnknown_var {
public:
    VYR_var() {}
    VYR_var(std::nullptr_t) {}
    VYR_var(T* p) { Reset(p); }
    VYR_var(VYRBaseUnknown* p) { CastTo(p, T::ClassId()); }
    VYR_var(const VYRBaseUnknown_var& other) { CastTo(other.Ptr(), T::ClassId()); }
    VYR_var(const VYR_var& other) : VYRBaseUnknown_var(other) {}
    VYR_var(VYR_var&& other) noexcept : VYRBaseUnknown_var(static_cast<VYRBaseUnknown_var&&>(other)) {}
    ~VYR_var() override {}

    VYR_var& operator=(std::nullptr_t)
    {
        Reset(nullptr);
        return *this;
    }
    VYR_var& operator=(T* p)
    {
        Reset(p);
        return *this;
    }
    VYR_var& operator=(VYRBaseUnknown* p)
    {
        CastTo(p, T::ClassId());
        return *this;
    }
    VYR_var& operator=(const VYRBaseUnknown_var& other)
    {
        CastTo(other.Ptr(), T::ClassId());
        return *this;
    }
    VYR_var& operator=(const VYR_var& other)
    {
        Reset(other._Ptr);
        return *this;
    }
    VYR_var& operator=(VYR_var&& other) noexcept
    {
        VYRBaseUnknown_var::operator=(static_cast<VYRBaseUnknown_var&&>(other));
        return *this;
    }

    T* operator->() const
    {
        if (!_Ptr) ThrowErrorNullVar();
        return static_cast<T*>(_Ptr);
    }
    operator T*() const { return static_cast<T*>(_Ptr); }
    T* Ptr() const { return static_cast<T*>(_Ptr); }
};

// Declares the identifier, meta-class and handle of an interface. The destructor is defined by
// the platform, so the interface's virtual table and type information live in the platform's
// library alone and not in every module that implements the interface.
#define VYRDeclareInterface(Name)                                                                                      \
public:                                                                                                                \
    ~Name() override;                                                                                                  \
    static VYRMetaClass* MetaObject();                                                                                 \
    static const IID& ClassId();                                                                                       \
    static const char* ClassName();                                                                                    \
                                                                                                                       \
private:
