// Moves what the platform hands out through a raw out pointer into the owner that will hold it,
// at the call itself: VYREnsAdopt(owner) stands where the call wants its out pointer (T*&, T**
// or void**), and the reference the call handed out passes to the owner when the statement ends,
// also when a platform error leaves it. So no raw pointer of the module ever carries a reference
// past the call that made it.
//
//     VYRIPLMObjectIterator_var iterator;
//     HRESULT status = ports->ListPorts(VYREnsAdopt(iterator));
//
// The owner is a handle (it takes the reference over) or a std::unique_ptr (it takes the object).
#pragma once

#include <memory>

#include "VYRBaseUnknown_var.h"
#include "VYR_var.h"

template <class Owner>
struct VYREnsOwnerTraits;

template <class T>
struct VYREnsOwnerTraits<VYR_var<T>> {
    using Raw = T;
    static void Take(VYR_var<T>& owner, T* raw)
    {
        owner = raw;
        if (raw) raw->Release();  // the handle holds its own reference now
    }
};

template <>
struct VYREnsOwnerTraits<VYRBaseUnknown_var> {
    using Raw = VYRBaseUnknown;
    static void Take(VYRBaseUnknown_var& owner, VYRBaseUnknown* raw)
    {
        owner = raw;
        if (raw) raw->Release();
    }
};

template <class T, class Deleter>
struct VYREnsOwnerTraits<std::unique_ptr<T, Deleter>> {
    using Raw = T;
    static void Take(std::unique_ptr<T, Deleter>& owner, T* raw) { owner.reset(raw); }
};

template <class Owner>
class VYREnsAdoption {
public:
    using Raw = typename VYREnsOwnerTraits<Owner>::Raw;

    explicit VYREnsAdoption(Owner& owner) : _Owner(owner) {}
    ~VYREnsAdoption() { VYREnsOwnerTraits<Owner>::Take(_Owner, _Raw); }
    VYREnsAdoption(const VYREnsAdoption&) = delete;
    VYREnsAdoption& operator=(const VYREnsAdoption&) = delete;

    operator Raw*&() { return _Raw; }
    operator Raw**() { return &_Raw; }
    operator void**() { return reinterpret_cast<void**>(&_Raw); }

private:
    Owner& _Owner;
    Raw* _Raw = nullptr;
};

template <class Owner>
VYREnsAdoption<Owner> VYREnsAdopt(Owner& owner)
{
    return VYREnsAdoption<Owner>(owner);
}
