// A PLM extension object attached to a reference. Its late type is the extension's own type (so
// the dictionary binds the extensions registered on it); its extension type names a knowledge type.
#pragma once

#include <string>

#include "VYRMemExtType.h"
#include "VYRMemObject.h"
#include "VYRMemRef.h"

class VYRMemReference;

class VYRMemExtension : public VYRMemObject {
public:
    VYRMemExtension(VYRMemReference* owner, const char* lateType, VYRMemExtType* type);

    VYRMemReference* Owner() const { return _Owner; }
    void ForgetOwner() { _Owner = nullptr; }
    VYRMemExtType* Type() const { return _Type.Get(); }

protected:
    void* NativeInterface(const IID&) override { return nullptr; }

private:
    VYRMemReference* _Owner;  // the owner holds the extension, so no reference back
    VYRMemRef<VYRMemExtType> _Type;
};
