/*
 * Creates directions, lines and projections in one part and passes parameter creation on to the
 * volatile factory. The geometric calls share one path: gate, journal, check of the part, building
 * under a handle, recovery of the concrete class from that handle, and addition to the part. A
 * step that fails on this path ends the call with a null handle and leaves the part without a new
 * feature.
 */
#include "geometry/VYRMemFeatureContainer.h"

#include "VYRFaultGate.h"
#include "VYRICkeParm.h"
#include "VYRIGSMDirection.h"
#include "VYRIGSMLinePtDir.h"
#include "VYRISpecObject.h"
#include "VYRJournal.h"
#include "VYRParmDictionary.h"
#include "geometry/VYRGeometryFactory.h"
#include "geometry/VYRMemDirection.h"
#include "geometry/VYRMemLine.h"
#include "geometry/VYRMemPart.h"
#include "geometry/VYRMemPlane.h"
#include "geometry/VYRMemProjection.h"
#include "plm/VYRMemParm.h"

namespace {
// Copes with a null element or one that is not a VYRMemFeature, which lets the callers write the
// journal before they check their arguments.
std::string NameOf(VYRBaseUnknown* element)
{
    VYRMemFeature* feature = VYRMemFeature::From(element);
    return feature ? feature->GetName() : std::string("<none>");
}
std::string ParameterName(const VYRICkeParm_var& parameter)
{
    const VYRMemParm* held = dynamic_cast<const VYRMemParm*>(parameter.Ptr());
    return held ? held->Name() : std::string("<none>");
}
}  // namespace

VYRMemFeatureContainer::VYRMemFeatureContainer(VYRMemPart* part) : VYRMemObject("FeatureContainer"), _Part(part) {}

VYRBaseUnknown_var VYRMemFeatureContainer::Create(VYRMemPart* part)
{
    return VYRGeometryFactory::Own(new VYRMemFeatureContainer(part));
}

// A plane gives its normal; a line or a projection its direction.
VYRIGSMDirection_var VYRMemFeatureContainer::CreateDirection(const VYRISpecObject_var& element)
{
    VYR_GATE_VALUE("VYRIGSMFactory::CreateDirection", VYRIGSMDirection_var());
    VYR_JOURNAL("VYRIGSMFactory::CreateDirection " + NameOf(element));
    // Tested after the journal entry, so a call on a container without a part is still recorded.
    if (!_Part) return VYRIGSMDirection_var();

    VYRMemFeature* source = VYRMemFeature::From(element.Ptr());
    VYRMathVector vector;
    // GiveDirection returns false for an element without a direction, and the vector must not be
    // used then.
    if (!source || !source->GiveDirection(vector)) return VYRIGSMDirection_var();

    VYRBaseUnknown_var handle = VYRMemDirection::Create(vector);
    // From is a dynamic_cast, which passes null through, so the one test below covers both a null
    // vector and a failed allocation.
    VYRMemDirection* direction = VYRMemDirection::From(handle);
    if (!direction) return VYRIGSMDirection_var();
    // Until this call the local handle alone keeps the new feature alive. The part has to take it
    // before the function returns.
    _Part->Add(direction, "Direction");
    return VYRIGSMDirection_var(static_cast<VYRIGSMDirection*>(direction));
}

// Lines here are straight and lie where their point and direction put them: the orientation and
// the support are taken and not used.
VYRIGSMLinePtDir_var VYRMemFeatureContainer::CreateLine(const VYRISpecObject_var& point,
                                                        const VYRIGSMDirection_var& direction,
                                                        const VYRICkeParm_var& start, const VYRICkeParm_var& end,
                                                        int orientation, const VYRISpecObject_var& support)
{
    VYR_GATE_VALUE("VYRIGSMFactory::CreateLine", VYRIGSMLinePtDir_var());
    VYR_JOURNAL("VYRIGSMFactory::CreateLine " + NameOf(point) + " " + ParameterName(start) + " " + ParameterName(end) +
                " " + std::to_string(orientation) + " " + NameOf(support));
    if (!_Part) return VYRIGSMLinePtDir_var();

    // The limits go to VYRMemLine::Create as parameter handles, not as numbers read here. If no
    // line comes back, nothing is added to the part.
    VYRBaseUnknown_var handle = VYRMemLine::Create(point, direction, start, end);
    VYRMemLine* line = VYRMemLine::From(handle);
    if (!line) return VYRIGSMLinePtDir_var();
    _Part->Add(line, "Line");
    return VYRIGSMLinePtDir_var(static_cast<VYRIGSMLinePtDir*>(line));
}

// Projects a line normally onto a plane. A projection along a given direction (normal false) is
// not made here.
VYRISpecObject_var VYRMemFeatureContainer::CreateProject(const VYRISpecObject_var& element,
                                                         const VYRISpecObject_var& support,
                                                         const VYRIGSMDirection_var& direction, bool normal, int option)
{
    VYR_GATE_VALUE("VYRIGSMFactory::CreateProject", VYRISpecObject_var());
    VYR_JOURNAL("VYRIGSMFactory::CreateProject " + NameOf(element) + " " + NameOf(support) + " " +
                (direction ? "direction" : "<none>") + " " + VYRJournal::Flag(normal) + " " + std::to_string(option));
    // A call with normal false is refused only here, after its journal entry has been written.
    if (!_Part || !normal) return VYRISpecObject_var();

    // The element has to be a line and the support a plane; with anything else in either place the
    // result is a null handle, since VYRMemProjection::Create takes both by reference.
    VYRMemLine* line = VYRMemLine::From(element.Ptr());
    VYRMemPlane* plane = VYRMemPlane::From(support.Ptr());
    if (!line || !plane) return VYRISpecObject_var();

    VYRBaseUnknown_var handle = VYRMemProjection::Create(*line, *plane);
    // The base class is enough here: both Add and the conversion to VYRISpecObject work on any
    // feature.
    VYRMemFeature* projection = VYRMemFeature::From(handle);
    if (!projection) return VYRISpecObject_var();
    _Part->Add(projection, "Project");
    return VYRISpecObject_var(static_cast<VYRISpecObject*>(projection));
}

// The parameter operations are those of the volatile factory, whose own gate and journal serve the
// caller's call. Reaching that factory is the platform's own business and passes unseen.
VYRICkeParm_var VYRMemFeatureContainer::CreateString(const VYRUnicodeString& name, const VYRUnicodeString& value)
{
    // Unlike the geometric operations, the parameter operations do not look at _Part, so they also
    // work when the container has none.
    VYRICkeParmFactory_var factory = VolatileFactory();
    if (!factory) return VYRICkeParm_var();
    return factory->CreateString(name, value);
}

VYRICkeParm_var VYRMemFeatureContainer::CreateLength(const VYRUnicodeString& name, double value)
{
    VYRICkeParmFactory_var factory = VolatileFactory();
    if (!factory) return VYRICkeParm_var();
    return factory->CreateLength(name, value);
}

VYRICkeParm_var VYRMemFeatureContainer::CreateInteger(const VYRUnicodeString& name, int value)
{
    VYRICkeParmFactory_var factory = VolatileFactory();
    if (!factory) return VYRICkeParm_var();
    return factory->CreateInteger(name, value);
}

VYRICkeParmFactory_var VYRMemFeatureContainer::VolatileFactory()
{
    // The suspension ends when this function returns. Fetching the factory is therefore unseen,
    // while the Create call made on it afterwards meets the gate as usual; keeping the suspension
    // in the callers would hide that call too.
    VYRFaultGate::Suspension unseen;
    return VYRParmDictionary::GetVolatileFactory();
}

void* VYRMemFeatureContainer::NativeInterface(const IID& iid)
{
    // One object serves both factories, so a caller can query from geometry creation to parameter
    // creation and back. Other identifiers get null.
    if (iid == IID_VYRIGSMFactory) return static_cast<VYRIGSMFactory*>(this);
    if (iid == IID_VYRICkeParmFactory) return static_cast<VYRICkeParmFactory*>(this);
    return nullptr;
}
