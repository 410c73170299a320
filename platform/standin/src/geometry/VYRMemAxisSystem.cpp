/*
 * Implements a part feature that copies its origin when built and hands it out through the gated
 * GetOrigin.
 */
#include "geometry/VYRMemAxisSystem.h"

#include "VYRFaultGate.h"
#include "geometry/VYRGeometryFactory.h"

VYRMemAxisSystem::VYRMemAxisSystem(const VYRMathVector& origin)
    : VYRMemFeature("AxisSystem", VYRMemFeatureRole::PartFeature), _Origin(origin)
{
}

VYRBaseUnknown_var VYRMemAxisSystem::Create(const VYRMathVector& origin)
{
    return VYRGeometryFactory::Own(new VYRMemAxisSystem(origin));
}

HRESULT VYRMemAxisSystem::GetOrigin(VYRMathVector& origin)
{
    VYR_GATE("VYRIMf3DAxisSystem::GetOrigin");
    origin = _Origin;
    return VYR_GATE_ANSWER(S_OK);
}

void* VYRMemAxisSystem::NativeInterface(const IID& iid)
{
    // Other identifiers go to the base class, which answers according to the feature's role.
    if (iid == IID_VYRIMf3DAxisSystem) return static_cast<VYRIMf3DAxisSystem*>(this);
    return VYRMemFeature::NativeInterface(iid);
}
