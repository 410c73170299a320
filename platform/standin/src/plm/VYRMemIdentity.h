// Direct access, inside the platform, to the in-memory object behind any of its interface pointers,
// without a query (a query would pass the fault gate and could bind an extension).
#pragma once

#include <cstddef>
#include <cstdint>
#include <typeinfo>

#include "VYRBaseUnknown.h"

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
        if (T* direct = Cast<T>(object)) return direct;
        VYRBaseUnknown* bound = object->GetBoundObject();
        return bound ? As<T>(bound) : nullptr;
    }

private:
    // dynamic_cast<T*>, remembering for the last eight classes met where their T lies in them (or
    // that they have none): an object's T is always at the same place in objects of its class.
    template <class T>
    static T* Cast(VYRBaseUnknown* object)
    {
        struct Known {
            const std::type_info* Type = nullptr;
            std::ptrdiff_t Offset = 0;
            bool Has = false;
        };
        static thread_local Known known[8];
        static thread_local unsigned int next = 0;
        const std::type_info* type = &typeid(*object);
        char* complete = static_cast<char*>(dynamic_cast<void*>(object));
        for (const Known& slot : known)
            if (slot.Type == type) return slot.Has ? reinterpret_cast<T*>(complete + slot.Offset) : nullptr;
        T* found = dynamic_cast<T*>(object);
        Known& slot = known[next++ % 8];
        slot.Type = type;
        slot.Has = found != nullptr;
        slot.Offset = found ? reinterpret_cast<char*>(found) - complete : 0;
        return found;
    }
};
