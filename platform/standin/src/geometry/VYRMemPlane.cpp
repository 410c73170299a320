/*
 * Makes planes from an origin and a normal and answers them as a mathematical plane, as the two
 * vectors, or as a direction, which is the normal.
 */
#include "geometry/VYRMemPlane.h"

#include "VYRFaultGate.h"
#include "VYRMathPlane.h"
#include "geometry/VYRGeometryFactory.h"

// Only the Geometry role gives a "LoosePlane". The normal is stored at unit length, so (0,0,5)
// becomes (0,0,1); projections onto the plane depend on this.
VYRMemPlane::VYRMemPlane(const VYRMathVector& origin, const VYRMathVector& normal, VYRMemFeatureRole role)
    : VYRMemFeature(role == VYRMemFeatureRole::Geometry ? "LoosePlane" : "GSMPlane", role), _Origin(origin),
      _Normal(normal.Normalized())
{
}

VYRBaseUnknown_var VYRMemPlane::Create(const VYRMathVector& origin, const VYRMathVector& normal, VYRMemFeatureRole role)
{
    // Checked before construction, as the constructor normalizes and a null vector has no
    // direction.
    if (normal.Norm() == 0.0) return VYRBaseUnknown_var();
    return VYRGeometryFactory::Own(new VYRMemPlane(origin, normal, role));
}

HRESULT VYRMemPlane::GetMathPlane(VYRMathPlane& plane)
{
    VYR_GATE("VYRPlane::GetMathPlane");
    plane = VYRMathPlane(_Origin, _Normal);
    return VYR_GATE_ANSWER(S_OK);
}

HRESULT VYRMemPlane::GetOriginAndNormal(VYRMathVector& origin, VYRMathVector& normal)
{
    VYR_GATE("VYRPlane::GetOriginAndNormal");
    origin = _Origin;
    normal = _Normal;
    return VYR_GATE_ANSWER(S_OK);
}

bool VYRMemPlane::GiveDirection(VYRMathVector& direction) const
{
    direction = _Normal;
    return true;
}

void* VYRMemPlane::NativeInterface(const IID& iid)
{
    if (iid == IID_VYRPlane) return static_cast<VYRPlane*>(this);
    return VYRMemFeature::NativeInterface(iid);
}
