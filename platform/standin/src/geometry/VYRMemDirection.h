// A direction feature: the normal of a plane or the direction of a line, fixed when it is made.
#pragma once

#include "VYRIGSMDirection.h"
#include "VYRMathVector.h"
#include "geometry/VYRMemFeature.h"

class VYRMemDirection : public VYRMemFeature, public VYRIGSMDirection {
public:
    // Null when the vector is the null vector or an allocation fails.
    static VYRBaseUnknown_var Create(const VYRMathVector& vector);
    VYRMemObjectForward()

    // VYRIGSMDirection
    HRESULT GetDirection(VYRMathVector& direction) override;

    bool GiveDirection(VYRMathVector& direction) const override;
    const VYRMathVector& GetVector() const { return _Vector; }

    static VYRMemDirection* From(VYRBaseUnknown* object) { return dynamic_cast<VYRMemDirection*>(object); }

protected:
    void* NativeInterface(const IID& iid) override;

private:
    explicit VYRMemDirection(const VYRMathVector& vector);

    VYRMathVector _Vector;  // of unit length
};
