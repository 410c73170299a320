// Base of the geometric elements of the in-memory platform: features of a part (points, planes,
// lines, directions, projections, axis systems, reference planes) and the loose elements that
// belong to no part. Every element is linkable and answers GetGeometry with itself.
//
// A feature holds a plain back link to its part, not a reference: the part owns its features, and
// a counted link back would keep both alive for ever. The part clears the link when it lets the
// feature go (removal, or its own end), so a feature never reaches a part that is gone.
#pragma once

#include <string>

#include "VYRIMechanicalFeature.h"
#include "VYRILinkableObject.h"
#include "VYRIPrdLinkableObjectMediator.h"
#include "VYRISpecObject.h"
#include "VYRMemObject.h"

class VYRMemPart;

// What an element is besides a linkable geometry.
enum class VYRMemFeatureRole {
    PartFeature,  // a spec object and a mechanical feature of its part
    SpecObject,   // a spec object of no part (no container, no part)
    Geometry      // neither: only the geometry
};

class VYRMemFeature : public VYRMemObject,
                      public VYRISpecObject,
                      public VYRIMechanicalFeature,
                      public VYRILinkableObject,
                      public VYRIPrdLinkableObjectMediator {
public:
    VYRMemFeature(const char* lateType, VYRMemFeatureRole role);
    ~VYRMemFeature() override;
    VYRMemObjectForward()

    // VYRISpecObject
    VYRBaseUnknown_var GetFeatureContainer() override;
    int Update(VYRBaseUnknown_var domain) override;
    // VYRIMechanicalFeature
    VYRISpecObject_var GetPart() override;
    // VYRIPrdLinkableObjectMediator
    HRESULT GetGeometry(VYRILinkableObject_var& geometry) override;

    // The direction the element stands for: a plane's normal, a line's direction. False for
    // elements that have none.
    virtual bool GiveDirection(VYRMathVector& direction) const;

    const std::string& GetName() const { return _Name; }
    VYRMemPart* GetOwningPart() const { return _Part; }
    // Called by the part that takes or lets go of the feature.
    void AttachTo(VYRMemPart* part, const std::string& name);
    void Detach();

    // The element behind a handle, when it is one of these; never queries.
    static VYRMemFeature* From(VYRBaseUnknown* object);
    // The handle on the element's identity.
    VYRBaseUnknown_var Handle();

protected:
    void* NativeInterface(const IID& iid) override;

private:
    VYRMemFeatureRole _Role;
    VYRMemPart* _Part;
    std::string _Name;
};
