/*
 * Implements a part feature around a vector normalised at construction, read either through the
 * gated interface call or through the plain GiveDirection.
 */
#include "geometry/VYRMemDirection.h"

#include "VYRFaultGate.h"
#include "geometry/VYRGeometryFactory.h"

VYRMemDirection::VYRMemDirection(const VYRMathVector& vector)
    : VYRMemFeature("GSMDirection", VYRMemFeatureRole::PartFeature), _Vector(vector.Normalized())
{
}

VYRBaseUnknown_var VYRMemDirection::Create(const VYRMathVector& vector)
{
    // Checked before building, because Normalized returns a null vector as it is and _Vector would
    // then not have unit length.
    if (vector.Norm() == 0.0) return VYRBaseUnknown_var();
    return VYRGeometryFactory::Own(new VYRMemDirection(vector));
}

HRESULT VYRMemDirection::GetDirection(VYRMathVector& direction)
{
    VYR_GATE("VYRIGSMDirection::GetDirection");
    direction = _Vector;
    return VYR_GATE_ANSWER(S_OK);
}

bool VYRMemDirection::GiveDirection(VYRMathVector& direction) const
{
    direction = _Vector;
    return true;
}

void* VYRMemDirection::NativeInterface(const IID& iid)
{
    if (iid == IID_VYRIGSMDirection) return static_cast<VYRIGSMDirection*>(this);
    return VYRMemFeature::NativeInterface(iid);
}
