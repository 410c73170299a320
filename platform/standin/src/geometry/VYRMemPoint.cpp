/*
 * Makes points that keep the position given at creation; the role picks the type name, "GSMPoint"
 * or "LoosePoint".
 */
#include "geometry/VYRMemPoint.h"

#include "geometry/VYRGeometryFactory.h"

VYRMemPoint::VYRMemPoint(const VYRMathVector& at, VYRMemFeatureRole role)
    : VYRMemFeature(role == VYRMemFeatureRole::PartFeature ? "GSMPoint" : "LoosePoint", role), _Position(at)
{
}

VYRBaseUnknown_var VYRMemPoint::Create(const VYRMathVector& at, VYRMemFeatureRole role)
{
    return VYRGeometryFactory::Own(new VYRMemPoint(at, role));
}
