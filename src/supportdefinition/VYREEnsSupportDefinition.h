// Implementation of VYRIEnsSupportDefinition as an extension of PCCMemRZMReference, PCCMemRZMInstance, RZMOccurrence.
// It loads the definition of the support's reference once, when it is bound, and answers from it:
// every instance and occurrence of a support shows the reference's sections.
#pragma once

#include <memory>

#include "VYRBaseUnknown_var.h"
#include "VYREnsHeap.h"
#include "VYREnsImplementation.h"
#include "VYRIEnsSupportDefinition.h"

class VYREnsSupportDefinition;

class VYREEnsSupportDefinition : public VYRIEnsSupportDefinition {
    VYREnsDeclareImplementation(VYREEnsSupportDefinition)

public:
    VYREEnsSupportDefinition();
    ~VYREEnsSupportDefinition() override;

    HRESULT GetSectionType(VYRUnicodeString& type, int section) override;
    unsigned char IsSupportAlreadyDefined() override;
    HRESULT SetOutputPlane(VYRILinkableObject* outputPlane) override;
    int GetNumberOfSections() override;
    VYRListValVYRBaseUnknown_var* GetInputPoints() override;
    VYRListValVYRBaseUnknown_var* GetInputPlanes() override;
    VYRListValVYRBaseUnknown_var* GetInputLines() override;
    VYRListValVYRBaseUnknown_var* GetBasePlanes() override;
    VYRILinkableObject* GetOutputPlane() override;
    HRESULT AddSection(VYRILinkableObject* entryPoint, VYRILinkableObject* entryPlane, VYRILinkableObject* entryLine,
                       VYRILinkableObject* basePlane) override;
    HRESULT GetSectionElements(int section, VYRBaseUnknown*& entryPoint, VYRBaseUnknown*& entryPlane,
                               VYRBaseUnknown*& entryLine, VYRBaseUnknown*& basePlane) override;
    HRESULT SetInputLine(int section, VYRBaseUnknown* line, unsigned char publish) override;
    HRESULT IsAValidSupport() override;
    HRESULT GetSubType(VYRUnicodeString& subType) override;
    HRESULT SetSubType(const VYRUnicodeString& subType) override;

private:
    // The support's reference, found afresh: the bound object itself when it is a reference, else
    // its reference. Answers the status of the navigation.
    HRESULT FindReference(VYRBaseUnknown_var& reference);
    HRESULT ReferenceAttributes(VYRIEnsPLMAttrAccess_var& attributes);

    VYREnsHeap::Owned<VYREnsSupportDefinition> _Worker;  // null without reference or when it could not be built
    VYRBaseUnknown_var _Reference;
};
