/*
 * Supplies the behaviour shared by the geometric elements. The role given at construction limits
 * which interfaces NativeInterface offers, and the link to the part, set by AttachTo and cleared
 * by Detach, decides whether GetPart and GetFeatureContainer have anything to return.
 */
#include "geometry/VYRMemFeature.h"

#include "VYRFaultGate.h"
#include "VYRJournal.h"
#include "geometry/VYRMemPart.h"

// The late type also serves as the name until AttachTo gives another one.
VYRMemFeature::VYRMemFeature(const char* lateType, VYRMemFeatureRole role)
    : VYRMemObject(lateType), _Role(role), _Part(nullptr), _Name(lateType)
{
}

VYRMemFeature::~VYRMemFeature() {}

VYRBaseUnknown_var VYRMemFeature::GetFeatureContainer()
{
    VYR_GATE_VALUE("VYRISpecObject::GetFeatureContainer", VYRBaseUnknown_var());
    if (!_Part) return VYRBaseUnknown_var();
    return _Part->GetContainer();
}

int VYRMemFeature::Update(VYRBaseUnknown_var /*domain*/)
{
    VYR_GATE_ACTION("VYRISpecObject::Update");
    VYR_JOURNAL("VYRISpecObject::Update " + _Name);
    return VYR_GATE_ANSWER(S_OK);
}

VYRISpecObject_var VYRMemFeature::GetPart()
{
    VYR_GATE_VALUE("VYRIMechanicalFeature::GetPart", VYRISpecObject_var());
    if (!_Part) return VYRISpecObject_var();
    return VYRISpecObject_var(static_cast<VYRISpecObject*>(_Part));
}

HRESULT VYRMemFeature::GetGeometry(VYRILinkableObject_var& geometry)
{
    VYR_GATE("VYRIPrdLinkableObjectMediator::GetGeometry");
    // The caller must pass an empty handle; a filled one is refused and left as it was.
    if (!!geometry) return E_INVALIDARG;
    geometry = static_cast<VYRILinkableObject*>(this);
    return VYR_GATE_ANSWER(S_OK);
}

bool VYRMemFeature::GiveDirection(VYRMathVector& /*direction*/) const { return false; }

void VYRMemFeature::AttachTo(VYRMemPart* part, const std::string& name)
{
    _Part = part;
    _Name = name;
}

// The name is kept, so a detached feature still appears under it in the journal.
void VYRMemFeature::Detach() { _Part = nullptr; }

VYRMemFeature* VYRMemFeature::From(VYRBaseUnknown* object) { return dynamic_cast<VYRMemFeature*>(object); }

VYRBaseUnknown_var VYRMemFeature::Handle() { return VYRBaseUnknown_var(static_cast<VYRMemObject*>(this)); }

void* VYRMemFeature::NativeInterface(const IID& iid)
{
    if (iid == IID_VYRILinkableObject) return static_cast<VYRILinkableObject*>(this);
    if (iid == IID_VYRIPrdLinkableObjectMediator) return static_cast<VYRIPrdLinkableObjectMediator*>(this);
    // The tests run from what each role offers to what only a part feature offers, so their order
    // matters: a Geometry element stops here, and a SpecObject element stops before the mechanical
    // feature.
    if (_Role == VYRMemFeatureRole::Geometry) return nullptr;
    if (iid == IID_VYRISpecObject) return static_cast<VYRISpecObject*>(this);
    if (_Role == VYRMemFeatureRole::SpecObject) return nullptr;
    if (iid == IID_VYRIMechanicalFeature) return static_cast<VYRIMechanicalFeature*>(this);
    return nullptr;
}
