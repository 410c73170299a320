#include "geometry/VYRGeometryFactory.h"

#include "VYRMemObject.h"
#include "VYRSession.h"
#include "geometry/VYRMemPart.h"
#include "plm/VYRSessionData.h"

VYRBaseUnknown_var VYRGeometryFactory::CreatePart(const char* name)
{
    VYRSession* session = VYRSession::Current();
    if (!session || !session->Data()) return VYRBaseUnknown_var();

    VYRBaseUnknown_var part = VYRMemPart::Create(name);
    if (!part) return part;
    session->Data()->Keep(part);
    return part;
}

// A new object starts with the one reference of its creator, which passes to the handle.
VYRBaseUnknown_var VYRGeometryFactory::Own(VYRMemObject* fresh)
{
    VYRBaseUnknown_var handle(fresh);
    if (fresh) fresh->Release();
    return handle;
}
