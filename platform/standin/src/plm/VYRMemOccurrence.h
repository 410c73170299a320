// The occurrence of an instance path (outermost instance first). It carries no kind of its own; its
// instance is the innermost one of the path, and its reference that instance's reference.
#pragma once

#include <vector>

#include "VYRIEnsPLMEntity.h"
#include "VYRIPLMNavOccurrence.h"
#include "VYRIPrdObject.h"
#include "VYRMemInstance.h"
#include "VYRMemObject.h"
#include "VYRMemRef.h"

class VYRMemOccurrence : public VYRMemObject,
                         public VYRIPrdObject,
                         public VYRIPLMNavOccurrence,
                         public VYRIEnsPLMEntity {
public:
    VYRMemObjectForward()

    explicit VYRMemOccurrence(std::vector<VYRMemRef<VYRMemInstance>> path);

    bool IsReference() override;
    HRESULT GetReferenceObject(VYRBaseUnknown*& reference, const IID& iid) override;

    HRESULT GetInstance(VYRBaseUnknown*& instance) override;
    HRESULT GetReference(VYRBaseUnknown*& reference) override;

    bool IsSupport() override;
    bool IsEquipment() override;
    bool IsOtherEnsType() override;
    bool IsProfiledSection() override;

    VYRMemInstance* Innermost() const { return _Path.empty() ? nullptr : _Path.back().Get(); }

protected:
    void* NativeInterface(const IID& iid) override;

private:
    std::vector<VYRMemRef<VYRMemInstance>> _Path;
};
