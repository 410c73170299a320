// Public knowledge navigation services.
#pragma once

#include "VYRPlatformTypes.h"

class VYRPLATFORM_API VYRCkePLMNavPublicServices {
public:
    // Fills the handle with the knowledge type of that name (null when there is none).
    static HRESULT RetrieveKnowledgeType(const char* name, VYRIType_var& type);
};
