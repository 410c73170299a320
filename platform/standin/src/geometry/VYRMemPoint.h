// A point feature of a part, or a loose point: a spec object of no part.
#pragma once

#include "VYRMathVector.h"
#include "geometry/VYRMemFeature.h"

class VYRMemPoint : public VYRMemFeature {
public:
    // Null when an allocation fails.
    static VYRBaseUnknown_var Create(const VYRMathVector& at, VYRMemFeatureRole role);
    VYRMemObjectForward()

    const VYRMathVector& GetPosition() const { return _Position; }

    static VYRMemPoint* From(VYRBaseUnknown* object) { return dynamic_cast<VYRMemPoint*>(object); }

private:
    VYRMemPoint(const VYRMathVector& at, VYRMemFeatureRole role);

    VYRMathVector _Position;
};
