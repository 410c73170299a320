// Seen as extendable: the PLM extension objects attached to an object.
#pragma once

#include "VYRListPtrVYRBaseUnknown.h"
#include "VYRPlatformTypes.h"

class VYRPLATFORM_API VYRWMMPExtendable {
public:
    explicit VYRWMMPExtendable(VYRBaseUnknown* object);
    ~VYRWMMPExtendable();
    VYRWMMPExtendable(const VYRWMMPExtendable&) = delete;
    VYRWMMPExtendable& operator=(const VYRWMMPExtendable&) = delete;

    // Appends the object's extensions, each with one reference that the caller releases.
    HRESULT ListExtensions(VYRListPtrVYRBaseUnknown& extensions);

private:
    VYRBaseUnknown_var _Object;
};
