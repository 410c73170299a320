// A plane feature (also a part's reference plane), or a loose plane that is only geometry.
#pragma once

#include "VYRMathVector.h"
#include "VYRPlane.h"
#include "geometry/VYRMemFeature.h"

class VYRMemPlane : public VYRMemFeature, public VYRPlane {
public:
    // Null when the normal is the null vector or an allocation fails.
    static VYRBaseUnknown_var Create(const VYRMathVector& origin, const VYRMathVector& normal, VYRMemFeatureRole role);
    VYRMemObjectForward()

    // VYRPlane
    HRESULT GetMathPlane(VYRMathPlane& plane) override;
    HRESULT GetOriginAndNormal(VYRMathVector& origin, VYRMathVector& normal) override;

    bool GiveDirection(VYRMathVector& direction) const override;
    const VYRMathVector& GetOrigin() const { return _Origin; }
    const VYRMathVector& GetNormal() const { return _Normal; }

    static VYRMemPlane* From(VYRBaseUnknown* object) { return dynamic_cast<VYRMemPlane*>(object); }

protected:
    void* NativeInterface(const IID& iid) override;

private:
    VYRMemPlane(const VYRMathVector& origin, const VYRMathVector& normal, VYRMemFeatureRole role);

    VYRMathVector _Origin;
    VYRMathVector _Normal;  // of unit length
};
