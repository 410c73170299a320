#include "VYRMemIdentity.h"

#include "VYRMemObject.h"

const void* VYRMemIdentity::Of(const VYRBaseUnknown* object)
{
    if (!object) return nullptr;
    if (const VYRBaseUnknown* bound = object->GetBoundObject()) return Of(bound);
    return dynamic_cast<const void*>(object);
}

VYRBaseUnknown* VYRMemIdentity::Handle(VYRBaseUnknown* object)
{
    if (!object) return nullptr;
    if (VYRBaseUnknown* bound = object->GetBoundObject()) return Handle(bound);
    if (VYRMemObject* own = dynamic_cast<VYRMemObject*>(object)) return static_cast<VYRBaseUnknown*>(own);
    return object;
}
