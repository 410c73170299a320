// Knowledge navigation services.
#pragma once

#include "VYRPlatformTypes.h"

class VYRPLATFORM_API VYRCkePLMNavServices {
public:
    // The name of the package that defines the type.
    static HRESULT RetrievePackageNameFromType(const VYRIType_var& type, VYRUnicodeString& package);
};
