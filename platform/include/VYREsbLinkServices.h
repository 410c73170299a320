// Services on linkable objects and publications.
#pragma once

#include "VYRPlatformTypes.h"

class VYRPLATFORM_API VYREsbLinkServices {
public:
    // The linkable object through which a port of the context's reference can point to the element
    // (one reference for the caller).
    static HRESULT ExtractLinkableObject(VYRILinkableObject*& linkable, VYRIPrdObject* context,
                                         VYRILinkableObject* element);
    // Non-negative when some port points to the object, directly or through a PLO of it; then,
    // when port is given, *port receives the first such port (one reference).
    static HRESULT IsGivenObjectPublished(const VYRBaseUnknown_var& object, VYRBaseUnknown** port = nullptr);
};
