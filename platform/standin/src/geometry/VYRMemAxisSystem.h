// An axis system feature placed at its origin, its axes along those of the part.
#pragma once

#include "VYRIMf3DAxisSystem.h"
#include "VYRMathVector.h"
#include "geometry/VYRMemFeature.h"

class VYRMemAxisSystem : public VYRMemFeature, public VYRIMf3DAxisSystem {
public:
    // Null when an allocation fails.
    static VYRBaseUnknown_var Create(const VYRMathVector& origin);
    VYRMemObjectForward()

    // VYRIMf3DAxisSystem
    HRESULT GetOrigin(VYRMathVector& origin) override;

protected:
    void* NativeInterface(const IID& iid) override;

private:
    explicit VYRMemAxisSystem(const VYRMathVector& origin);

    VYRMathVector _Origin;
};
