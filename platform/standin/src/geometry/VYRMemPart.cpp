/*
 * Builds parts, names and holds their features, and answers the part's interfaces. The part holds
 * handles to its container, planes and features while they point back with plain links, so there
 * is no ownership cycle; in return, the links must be cut by Detach when a feature is removed or
 * the part ends. Planes and features sit in separate lists: Holds searches both, while Remove and
 * the feature count see only the features. Create hands out a part only once its container and all
 * reference planes are in place.
 */
#include "geometry/VYRMemPart.h"

#include <algorithm>

#include "VYRFaultGate.h"
#include "VYRJournal.h"
#include "geometry/VYRGeometryFactory.h"
#include "geometry/VYRMemFeature.h"
#include "geometry/VYRMemFeatureContainer.h"
#include "geometry/VYRMemPlane.h"

namespace {
struct ReferencePlaneDefinition {
    const char* name;
    VYRMathVector normal;
};

// The order in which ListReferencePlanes gives them.
const ReferencePlaneDefinition ReferencePlaneDefinitions[] = {
    {"xy plane", VYRMathVector(0, 0, 1)},
    {"yz plane", VYRMathVector(1, 0, 0)},
    {"zx plane", VYRMathVector(0, 1, 0)},
};
}  // namespace

// A null name becomes an empty one, because a std::string must not be built from a null pointer.
VYRMemPart::VYRMemPart(const char* name) : VYRMemObject("MechanicalPart"), _Name(name ? name : "") {}

VYRBaseUnknown_var VYRMemPart::Create(const char* name)
{
    VYRMemPart* part = new VYRMemPart(name);
    VYRBaseUnknown_var handle = VYRGeometryFactory::Own(part);
    if (!handle) return handle;

    part->_Container = VYRMemFeatureContainer::Create(part);
    // Returning an empty handle lets the local one go, so a part lacking its container or a plane
    // is not handed out.
    if (!part->_Container) return VYRBaseUnknown_var();

    for (const ReferencePlaneDefinition& definition : ReferencePlaneDefinitions) {
        VYRBaseUnknown_var plane =
            VYRMemPlane::Create(VYRMathVector(0, 0, 0), definition.normal, VYRMemFeatureRole::PartFeature);
        if (!plane) return VYRBaseUnknown_var();
        // Attached directly and not through Add, so the plane keeps its fixed name, uses up no
        // number in _CountByKind and stays out of the feature list.
        VYRMemFeature::From(plane)->AttachTo(part, definition.name);
        part->_ReferencePlanes.push_back(plane);
    }
    return handle;
}

// Whatever still holds a feature or the container after the part ends must not reach it.
VYRMemPart::~VYRMemPart()
{
    // The container is null when Create stopped early; the cast then gives null and the step is
    // skipped.
    if (auto* container = dynamic_cast<VYRMemFeatureContainer*>(_Container.Ptr())) container->Detach();
    for (const VYRBaseUnknown_var& plane : _ReferencePlanes) VYRMemFeature::From(plane)->Detach();
    for (const VYRBaseUnknown_var& feature : _Features) VYRMemFeature::From(feature)->Detach();
}

VYRBaseUnknown_var VYRMemPart::GetFeatureContainer()
{
    VYR_GATE_VALUE("VYRISpecObject::GetFeatureContainer", VYRBaseUnknown_var());
    return _Container;
}

// Recomputes no feature: the call is journaled with the part's name and answered, and the domain
// is ignored. A line made from parameters is refreshed by its own Compute.
int VYRMemPart::Update(VYRBaseUnknown_var /*domain*/)
{
    VYR_GATE_ACTION("VYRISpecObject::Update");
    VYR_JOURNAL("VYRISpecObject::Update " + _Name);
    return VYR_GATE_ANSWER(S_OK);
}

VYRISpecObject_var VYRMemPart::GetPart()
{
    VYR_GATE_VALUE("VYRIMechanicalFeature::GetPart", VYRISpecObject_var());
    return VYRISpecObject_var(static_cast<VYRISpecObject*>(this));
}

VYRListValVYRISpecObject_var VYRMemPart::ListReferencePlanes()
{
    VYR_GATE_VALUE("VYRIPrtPart::ListReferencePlanes", VYRListValVYRISpecObject_var());
    VYRListValVYRISpecObject_var planes;
    for (const VYRBaseUnknown_var& plane : _ReferencePlanes)
        planes.Append(VYRISpecObject_var(static_cast<VYRISpecObject*>(VYRMemFeature::From(plane))));
    return planes;
}

void VYRMemPart::Add(VYRMemFeature* feature, const char* kind)
{
    // A kind not seen before starts at 0, so its first feature gets number 1. Remove does not
    // lower the count: after "Point.2" is removed the next point is "Point.3", and no name is
    // given twice.
    const int number = ++_CountByKind[kind];
    feature->AttachTo(this, std::string(kind) + "." + std::to_string(number));
    _Features.push_back(feature->Handle());
}

bool VYRMemPart::Remove(VYRMemFeature* feature)
{
    // Both sides are compared as VYRMemFeature pointers, since a handle's own pointer is to
    // another base and may differ in address.
    auto held = std::find_if(_Features.begin(), _Features.end(),
                             [feature](const VYRBaseUnknown_var& f) { return VYRMemFeature::From(f) == feature; });
    if (held == _Features.end()) return false;
    // Detach comes before erase, because erasing may drop the last handle and end the feature,
    // leaving the pointer dangling.
    feature->Detach();
    _Features.erase(held);
    return true;
}

bool VYRMemPart::Holds(VYRMemFeature* feature) const
{
    auto is = [feature](const VYRBaseUnknown_var& f) { return VYRMemFeature::From(f) == feature; };
    return std::any_of(_Features.begin(), _Features.end(), is) ||
           std::any_of(_ReferencePlanes.begin(), _ReferencePlanes.end(), is);
}

VYRMemFeature* VYRMemPart::GetReferencePlane(int position) const
{
    // Positions count from 1, so position 1 reads index 0; with three planes, 0 and 4 both give
    // null.
    if (position < 1 || position > static_cast<int>(_ReferencePlanes.size())) return nullptr;
    return VYRMemFeature::From(_ReferencePlanes[position - 1]);
}

VYRMemPart* VYRMemPart::From(VYRBaseUnknown* object) { return dynamic_cast<VYRMemPart*>(object); }

void* VYRMemPart::NativeInterface(const IID& iid)
{
    if (iid == IID_VYRISpecObject) return static_cast<VYRISpecObject*>(this);
    if (iid == IID_VYRIMechanicalFeature) return static_cast<VYRIMechanicalFeature*>(this);
    if (iid == IID_VYRIPrtPart) return static_cast<VYRIPrtPart*>(this);
    return nullptr;
}
