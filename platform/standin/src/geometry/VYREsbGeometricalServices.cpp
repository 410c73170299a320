#include "VYREsbGeometricalServices.h"

#include "VYRFaultGate.h"
#include "VYRISpecObject.h"
#include "VYRJournal.h"
#include "geometry/VYRMemFeature.h"
#include "geometry/VYRMemPart.h"

// The feature leaves its part at once: the part no longer lists it and the feature no longer
// reaches the part. Those who still hold the feature keep a detached object. Nothing else is
// recomputed, so the update flag changes nothing here.
HRESULT VYREsbGeometricalServices::RemoveObject(const VYRISpecObject_var& feature, bool update)
{
    VYR_GATE_ACTION("VYREsbGeometricalServices::RemoveObject");
    VYRMemFeature* held = VYRMemFeature::From(feature.Ptr());
    VYR_JOURNAL("VYREsbGeometricalServices::RemoveObject " + (held ? held->GetName() : std::string("<none>")) + " " +
                VYRJournal::Flag(update));
    if (!feature) return E_INVALIDARG;
    if (!held || !held->GetOwningPart()) return E_FAIL;
    if (!held->GetOwningPart()->Remove(held)) return E_FAIL;
    return VYR_GATE_ANSWER(S_OK);
}
