// Queries into handles, answering the query's status, which building a typed handle would hide.
#pragma once

#include "VYRBaseUnknown.h"
#include "VYRBaseUnknown_var.h"
#include "VYREnsAdoption.h"
#include "VYR_var.h"

class VYREnsQuery {
public:
    // Queries object for the handle's interface into the handle (which holds the result or null).
    template <class T>
    static HRESULT Into(VYRBaseUnknown* object, VYR_var<T>& handle)
    {
        return object->QueryInterface(T::ClassId(), VYREnsAdopt(handle));
    }

    // Queries object for its identity into the handle.
    static HRESULT Identity(VYRBaseUnknown* object, VYRBaseUnknown_var& handle)
    {
        return object->QueryInterface(CLSID_VYRBaseUnknown, VYREnsAdopt(handle));
    }
};
