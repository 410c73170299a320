// A part: a spec object that is its own part, owning its three reference planes (XY, YZ, ZX),
// its features in creation order and its feature container.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "VYRIMechanicalFeature.h"
#include "VYRIPrtPart.h"
#include "VYRISpecObject.h"
#include "VYRMemObject.h"

class VYRMemFeature;

class VYRMemPart : public VYRMemObject, public VYRISpecObject, public VYRIMechanicalFeature, public VYRIPrtPart {
public:
    // A part with its reference planes and container; null when an allocation fails.
    static VYRBaseUnknown_var Create(const char* name);
    ~VYRMemPart() override;
    VYRMemObjectForward()

    // VYRISpecObject
    VYRBaseUnknown_var GetFeatureContainer() override;
    int Update(VYRBaseUnknown_var domain) override;
    // VYRIMechanicalFeature: a part is its own part.
    VYRISpecObject_var GetPart() override;
    // VYRIPrtPart
    VYRListValVYRISpecObject_var ListReferencePlanes() override;

    // Takes the feature into the part under the next name of its kind ("Point.1").
    void Add(VYRMemFeature* feature, const char* kind);
    // Lets the feature go; false when the part does not hold it (reference planes are not held
    // as features and cannot be removed).
    bool Remove(VYRMemFeature* feature);
    bool Holds(VYRMemFeature* feature) const;
    int GetFeatureCount() const { return static_cast<int>(_Features.size()); }
    VYRMemFeature* GetReferencePlane(int position) const;  // 1 XY, 2 YZ, 3 ZX; null otherwise
    VYRBaseUnknown_var GetContainer() const { return _Container; }
    const std::string& GetName() const { return _Name; }

    static VYRMemPart* From(VYRBaseUnknown* object);

protected:
    void* NativeInterface(const IID& iid) override;

private:
    explicit VYRMemPart(const char* name);

    std::string _Name;
    VYRBaseUnknown_var _Container;
    std::vector<VYRBaseUnknown_var> _ReferencePlanes;
    std::vector<VYRBaseUnknown_var> _Features;
    std::map<std::string, int> _CountByKind;
};
