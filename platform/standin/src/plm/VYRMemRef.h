// An owning pointer on one in-memory platform object, for the platform's own bookkeeping: it adds
// and releases references directly, never through a query, so that it neither passes the fault
// gate nor depends on the interfaces the object offers.
#pragma once

#include <utility>

template <class T>
class VYRMemRef {
public:
    VYRMemRef() : _Ptr(nullptr) {}
    // Shares the object: adds a reference.
    explicit VYRMemRef(T* p) : _Ptr(p)
    {
        if (_Ptr) _Ptr->AddRef();
    }
    VYRMemRef(const VYRMemRef& other) : VYRMemRef(other._Ptr) {}
    VYRMemRef(VYRMemRef&& other) noexcept : _Ptr(std::exchange(other._Ptr, nullptr)) {}
    ~VYRMemRef() { Reset(); }

    VYRMemRef& operator=(const VYRMemRef& other)
    {
        VYRMemRef copy(other);
        std::swap(_Ptr, copy._Ptr);
        return *this;
    }
    VYRMemRef& operator=(VYRMemRef&& other) noexcept
    {
        VYRMemRef moved(std::move(other));
        std::swap(_Ptr, moved._Ptr);
        return *this;
    }

    // Takes over the creator's reference of an object just made with new (which starts with one),
    // or nothing when the allocation failed.
    static VYRMemRef Adopt(T* created)
    {
        VYRMemRef ref;
        ref._Ptr = created;
        return ref;
    }

    void Reset()
    {
        T* old = std::exchange(_Ptr, nullptr);
        if (old) old->Release();
    }

    T* Get() const { return _Ptr; }
    T* operator->() const { return _Ptr; }
    explicit operator bool() const { return _Ptr != nullptr; }

private:
    T* _Ptr;
};
