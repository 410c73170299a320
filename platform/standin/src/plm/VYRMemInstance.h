// An instance of a reference, aggregated under a parent reference. It carries no kind of its own.
#pragma once

#include <string>

#include "VYRIEnsPLMEntity.h"
#include "VYRIPLMNavInstance.h"
#include "VYRIPrdObject.h"
#include "VYRMemObject.h"
#include "VYRMemRef.h"
#include "VYRMemReference.h"

// Several interface bases mean several addresses for one object, so compare instances through
// VYRMemIdentity::Of, not by raw interface pointer.
class VYRMemInstance : public VYRMemObject, public VYRIPrdObject, public VYRIPLMNavInstance, public VYRIEnsPLMEntity {
public:
    VYRMemObjectForward()

    VYRMemInstance(VYRMemReference* reference, VYRMemReference* parent, const std::string& name);

    bool IsReference() override;
    HRESULT GetReferenceObject(VYRBaseUnknown*& reference, const IID& iid) override;

    HRESULT GetReference(VYRBaseUnknown*& reference) override;

    bool IsSupport() override;
    bool IsEquipment() override;
    bool IsOtherEnsType() override;
    bool IsProfiledSection() override;

    // Both accessors lend their pointer without adding a reference; a caller that keeps one must
    // take its own.
    VYRMemReference* Reference() const { return _Reference.Get(); }
    VYRMemReference* Parent() const { return _Parent.Get(); }
    const std::string& Name() const { return _Name; }

protected:
    void* NativeInterface(const IID& iid) override;

private:
    // Held, so the reference cannot go away while an instance of it exists.
    VYRMemRef<VYRMemReference> _Reference;
    // Held as well, unlike the bare owner pointer of an extension.
    VYRMemRef<VYRMemReference> _Parent;
    std::string _Name;
};
