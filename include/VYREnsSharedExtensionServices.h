// Finds an object's PLM extension of the Equipments and Systems or the electrical package.
#pragma once

#include "VYREnsExport.h"
#include "VYRPlatformTypes.h"

class VYRENS_API VYREnsSharedExtensionServices {
public:
    VYREnsSharedExtensionServices& operator=(const VYREnsSharedExtensionServices& other);
    VYREnsSharedExtensionServices& operator=(VYREnsSharedExtensionServices&& other);

    static HRESULT GetPLMExtension(VYRBaseUnknown* object, VYRBaseUnknown*& extension, const GUID& iid);
};
