// Seen as an extension: a bound implementation, or a PLM extension object attached to a reference.
#pragma once

#include "VYRPlatformTypes.h"

class VYRPLATFORM_API VYRWMMPExtension {
public:
    explicit VYRWMMPExtension(VYRBaseUnknown* extension);
    ~VYRWMMPExtension();
    VYRWMMPExtension(const VYRWMMPExtension&) = delete;
    VYRWMMPExtension& operator=(const VYRWMMPExtension&) = delete;

    // The object the extension is bound to (one reference for the caller); negative when none.
    HRESULT GetExtendedObject(VYRBaseUnknown*& object);
    // The type of a PLM extension object (one reference for the caller).
    HRESULT GetExtensionType(VYRIAdpExtType*& type);

private:
    VYRBaseUnknown_var _Extension;
};
