// Knowledge-type services.
#pragma once

#include "VYRPlatformTypes.h"

class VYRPLATFORM_API VYRCkeTypeProtectedServices {
public:
    // The knowledge type of that name; negative and a null handle when there is none.
    static HRESULT RetrieveKnowledgeType(const VYRUnicodeString& name, VYRIType_var& type);
    // The first type, from the given one up its ancestors, that the platform itself defines.
    static HRESULT FindFirstKorvType(const VYRIType_var& type, VYRIType_var& first);
};
