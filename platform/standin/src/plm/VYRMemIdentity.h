// Direct access, inside the platform, to the in-memory object behind any of its interface pointers,
// without a query (a query would pass the fault gate and could bind an extension).
#pragma once

#include "VYRBaseUnknown.h"
#include "VYRConveniences.h"

class VYRMemIdentity {
public:
    // The address of the complete object behind the pointer, following a bound implementation to
    // the object it is bound to; null for null. Two pointers on one object give the same address.
    static const void* Of(const VYRBaseUnknown* object);

    // The pointer a query for CLSID_VYRBaseUnknown gives (without the query), for handing the
    // object out as itself; the pointer unchanged when it is no in-memory object.
    static VYRBaseUnknown* Handle(VYRBaseUnknown* object);

    // The object behind the pointer as the platform class T, or null when it is no T. A bound
    // implementation is seen as its bound object.
    template <class T>
    static T* As(VYRBaseUnknown* object)
    {
        if (!object) return nullptr;
        if (T* direct = dynamic_cast<T*>(object)) return direct;
        VYRBaseUnknown* bound = VYRBoundObject(object);
        return bound ? As<T>(bound) : nullptr;
    }
};
