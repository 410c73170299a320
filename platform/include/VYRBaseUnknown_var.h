// Smart handle that owns exactly one reference on any component.
#pragma once

#include "VYRBaseUnknown.h"

class VYRPLATFORM_API VYRBaseUnknown_var {
public:
    VYRBaseUnknown_var() : _Ptr(nullptr) {}
    VYRBaseUnknown_var(VYRBaseUnknown* p);  // adds a reference
    VYRBaseUnknown_var(const VYRBaseUnknown_var& other);
    VYRBaseUnknown_var(VYRBaseUnknown_var&& other) noexcept;
    virtual ~VYRBaseUnknown_var();  // releases

    VYRBaseUnknown_var& operator=(VYRBaseUnknown* p);
    VYRBaseUnknown_var& operator=(const VYRBaseUnknown_var& other);
    VYRBaseUnknown_var& operator=(VYRBaseUnknown_var&& other) noexcept;

    // Raises the platform error when the handle is null.
    VYRBaseUnknown* operator->() const;
    operator VYRBaseUnknown*() const { return _Ptr; }
    int operator!() const { return _Ptr == nullptr; }
    explicit operator bool() const { return _Ptr != nullptr; }
    VYRBaseUnknown* Ptr() const { return _Ptr; }

    // Sets the handle to the interface iid of p (a query), or null when p lacks it.
    void CastTo(VYRBaseUnknown* p, const IID& iid);

    [[noreturn]] static void ThrowErrorNullVar();

protected:
    void Reset(VYRBaseUnknown* p);  // takes p as it is (adds a reference), releasing the old one
    VYRBaseUnknown* _Ptr;
};

inline bool operator==(const VYRBaseUnknown_var& a, const VYRBaseUnknown_var& b) { return a.Ptr() == b.Ptr(); }
inline bool operator!=(const VYRBaseUnknown_var& a, const VYRBaseUnknown_var& b) { return a.Ptr() != b.Ptr(); }
