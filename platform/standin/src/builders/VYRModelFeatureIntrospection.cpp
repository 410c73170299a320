// What the builders' introspection tells of a geometric element: its kind, its coordinates and its
// name in its part. It reads the elements directly, past the fault gate.
#include "VYRFaultGate.h"
#include "VYRModel.h"
#include "geometry/VYRMemAxisSystem.h"
#include "geometry/VYRMemDirection.h"
#include "geometry/VYRMemFeature.h"
#include "geometry/VYRMemLine.h"
#include "geometry/VYRMemPart.h"
#include "geometry/VYRMemPlane.h"
#include "geometry/VYRMemPoint.h"
#include "geometry/VYRMemProjection.h"
#include "plm/VYRMemIdentity.h"

std::string VYRModel::FeatureGeometry(const VYRBaseUnknown_var& element, std::vector<VYRMathVector>& coordinates)
{
    VYRFaultGate::Suspension unseen;  // an axis system's origin is read through its interface
    // Emptied before the first return, so a caller that reuses its vector does not see the
    // previous element's coordinates beside an empty kind.
    coordinates.clear();
    VYRMemFeature* feature = VYRMemIdentity::As<VYRMemFeature>(element.Ptr());
    if (!feature) return std::string();
    // The first class that matches decides the kind. A new feature class derived from one tested
    // here must be tested before its base, or it is reported as the base kind.
    if (VYRMemPoint* point = dynamic_cast<VYRMemPoint*>(feature)) {
        coordinates = {point->GetPosition()};
        return "Point";
    }
    if (VYRMemPlane* plane = dynamic_cast<VYRMemPlane*>(feature)) {
        coordinates = {plane->GetOrigin(), plane->GetNormal()};
        return "Plane";
    }
    if (VYRMemLine* line = dynamic_cast<VYRMemLine*>(feature)) {
        coordinates = {line->GetStart(), line->GetEnd()};
        return "Line";
    }
    if (VYRMemAxisSystem* axes = dynamic_cast<VYRMemAxisSystem*>(feature)) {
        VYRMathVector origin;
        // Fills origin through its argument, where the other elements return their coordinates;
        // this is the interface call that the suspension above covers.
        axes->GetOrigin(origin);
        coordinates = {origin};
        return "Axis System";
    }
    if (VYRMemDirection* direction = dynamic_cast<VYRMemDirection*>(feature)) {
        coordinates = {direction->GetVector()};
        return "Direction";
    }
    if (VYRMemProjection* projection = dynamic_cast<VYRMemProjection*>(feature)) {
        coordinates = {projection->GetStart(), projection->GetEnd()};
        return "Project";
    }
    // A feature of none of these classes ends here with an empty kind, and the vector is still
    // empty from the clear above.
    return std::string();
}

std::string VYRModel::FeatureName(const VYRBaseUnknown_var& element)
{
    VYRMemFeature* feature = VYRMemIdentity::As<VYRMemFeature>(element.Ptr());
    // The owning part is tested first because the name only counts within a part: a point from
    // LoosePoint answers empty text, as does a handle that is no feature.
    return feature && feature->GetOwningPart() ? feature->GetName() : std::string();
}
