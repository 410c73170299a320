// The geometry builders of VYRModel. They build directly, outside the fault gate, so that a fault
// a test has armed is met only by the operation under test.
#include "VYRFaultGate.h"
#include "VYRModel.h"
#include "VYRSession.h"
#include "geometry/VYRMemAxisSystem.h"
#include "geometry/VYRMemLine.h"
#include "geometry/VYRMemPart.h"
#include "geometry/VYRMemPlane.h"
#include "geometry/VYRMemPoint.h"
#include "plm/VYRSessionData.h"

namespace {
// Takes a new feature into the part; the handle on it, or null when there is none.
VYRBaseUnknown_var AddTo(VYRMemPart* part, const VYRBaseUnknown_var& feature, const char* kind)
{
    // A part or feature that came out null ends here as a null handle with nothing added, so
    // callers can pass the result of a Create straight in without testing it.
    if (!part || !feature) return VYRBaseUnknown_var();
    part->Add(VYRMemFeature::From(feature), kind);
    return feature;
}

// A loose element lives as long as the session.
VYRBaseUnknown_var KeptBySession(const VYRBaseUnknown_var& element)
{
    // Without a current session that has its data there is nothing to keep the element, so a null
    // handle is returned in place of one with no keeper.
    VYRSession* session = VYRSession::Current();
    if (!element || !session || !session->Data()) return VYRBaseUnknown_var();
    session->Data()->Keep(element);
    return element;
}
}  // namespace

VYRBaseUnknown_var VYRModel::Point(const VYRBaseUnknown_var& part, const VYRMathVector& at)
{
    // Declared first, so that it covers both the creation of the point and its entry into the
    // part. Its destructor lifts the suspension on every way out, the early return for a missing
    // part and an exception included.
    VYRFaultGate::Suspension unseen;
    VYRMemPart* owner = VYRMemPart::From(part);
    if (!owner) return VYRBaseUnknown_var();
    return AddTo(owner, VYRMemPoint::Create(at, VYRMemFeatureRole::PartFeature), "Point");
}

VYRBaseUnknown_var VYRModel::Plane(const VYRBaseUnknown_var& part, const VYRMathVector& origin,
                                   const VYRMathVector& normal)
{
    VYRFaultGate::Suspension unseen;
    VYRMemPart* owner = VYRMemPart::From(part);
    if (!owner) return VYRBaseUnknown_var();
    return AddTo(owner, VYRMemPlane::Create(origin, normal, VYRMemFeatureRole::PartFeature), "Plane");
}

VYRBaseUnknown_var VYRModel::Line(const VYRBaseUnknown_var& part, const VYRMathVector& origin,
                                  const VYRMathVector& direction, double length)
{
    VYRFaultGate::Suspension unseen;
    VYRMemPart* owner = VYRMemPart::From(part);
    if (!owner) return VYRBaseUnknown_var();
    return AddTo(owner, VYRMemLine::CreateFixed(origin, direction, 0.0, length), "Line");
}

VYRBaseUnknown_var VYRModel::AxisSystem(const VYRBaseUnknown_var& part, const VYRMathVector& origin)
{
    VYRFaultGate::Suspension unseen;
    VYRMemPart* owner = VYRMemPart::From(part);
    if (!owner) return VYRBaseUnknown_var();
    return AddTo(owner, VYRMemAxisSystem::Create(origin), "Axis System");
}

VYRBaseUnknown_var VYRModel::ReferencePlane(const VYRBaseUnknown_var& part, int position)
{
    // No suspension is taken here, because nothing is created: the plane already belongs to the
    // part and is only looked up. The position goes to the part unchecked, and a null answer from
    // it becomes a null handle.
    VYRMemPart* owner = VYRMemPart::From(part);
    if (!owner) return VYRBaseUnknown_var();
    VYRMemFeature* plane = owner->GetReferencePlane(position);
    if (!plane) return VYRBaseUnknown_var();
    return plane->Handle();
}

VYRBaseUnknown_var VYRModel::LoosePoint(const VYRMathVector& at)
{
    VYRFaultGate::Suspension unseen;
    // The role differs from the one used for elements of a part: a loose point is created as
    // SpecObject and a loose plane as Geometry, while Point and Plane above pass PartFeature.
    return KeptBySession(VYRMemPoint::Create(at, VYRMemFeatureRole::SpecObject));
}

VYRBaseUnknown_var VYRModel::LoosePlane(const VYRMathVector& origin, const VYRMathVector& normal)
{
    VYRFaultGate::Suspension unseen;
    return KeptBySession(VYRMemPlane::Create(origin, normal, VYRMemFeatureRole::Geometry));
}

bool VYRModel::PartHolds(const VYRBaseUnknown_var& part, const VYRBaseUnknown_var& feature)
{
    VYRMemPart* owner = VYRMemPart::From(part);
    VYRMemFeature* held = VYRMemFeature::From(feature);
    // Both conversions must succeed before the part is asked, so a null or foreign handle on
    // either side answers false.
    return owner && held && owner->Holds(held);
}

int VYRModel::FeatureCount(const VYRBaseUnknown_var& part)
{
    VYRMemPart* owner = VYRMemPart::From(part);
    // -1 keeps "not a part" apart from a part that holds no features, whose count would be 0.
    return owner ? owner->GetFeatureCount() : -1;
}
