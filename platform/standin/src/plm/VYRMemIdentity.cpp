/*
 * Resolves an interface pointer by following bound implementations until an unbound object is
 * reached.
 */
#include "VYRMemIdentity.h"
#include "VYRConveniences.h"

#include "VYRMemObject.h"

const void* VYRMemIdentity::Of(const VYRBaseUnknown* object)
{
    if (!object) return nullptr;
    if (const VYRBaseUnknown* bound = VYRBoundObject(object)) return Of(bound);
    // Casting to void* yields the start of the complete object, so pointers to different bases
    // compare equal.
    return dynamic_cast<const void*>(object);
}

VYRBaseUnknown* VYRMemIdentity::Handle(VYRBaseUnknown* object)
{
    if (!object) return nullptr;
    if (VYRBaseUnknown* bound = VYRBoundObject(object)) return Handle(bound);
    // Going through VYRMemObject picks the same VYRBaseUnknown base whichever interface came in.
    if (VYRMemObject* own = dynamic_cast<VYRMemObject*>(object)) return static_cast<VYRBaseUnknown*>(own);
    return object;
}
