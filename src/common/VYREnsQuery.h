// Moves what the platform hands out through raw out pointers into handles at once, so that every
// path, also one left by a platform error, gives the reference back.
#pragma once

#include "VYRBaseUnknown.h"
#include "VYRBaseUnknown_var.h"
#include "VYR_var.h"

class VYREnsQuery {
public:
    // Queries object for the handle's interface into the handle (which holds the result or null);
    // answers the query's status, which building a typed handle would hide.
    template <class T>
    static HRESULT Into(VYRBaseUnknown* object, VYR_var<T>& handle)
    {
        T* raw = nullptr;
        HRESULT status = object->QueryInterface(T::ClassId(), reinterpret_cast<void**>(&raw));
        Adopt(raw, handle);
        return status;
    }

    // Queries object for its identity into the handle; answers the query's status.
    static HRESULT Identity(VYRBaseUnknown* object, VYRBaseUnknown_var& handle)
    {
        VYRBaseUnknown* raw = nullptr;
        HRESULT status = object->QueryInterface(CLSID_VYRBaseUnknown, reinterpret_cast<void**>(&raw));
        Adopt(raw, handle);
        return status;
    }

    // Gives the reference that raw carries to the handle and nulls raw.
    template <class T>
    static void Adopt(T*& raw, VYR_var<T>& handle)
    {
        handle = raw;
        if (raw) raw->Release();  // the handle holds its own reference now
        raw = nullptr;
    }

    static void Adopt(VYRBaseUnknown*& raw, VYRBaseUnknown_var& handle)
    {
        handle = raw;
        if (raw) raw->Release();
        raw = nullptr;
    }

    // A handle that takes over the reference raw carries.
    template <class Handle, class Raw>
    static Handle Adopted(Raw* raw)
    {
        Handle handle(raw);
        if (raw) raw->Release();
        return handle;
    }
};
