// Implementation of VYRIEnsSupportDefinition as an extension of PCCMemRZMReference, PCCMemRZMInstance, RZMOccurrence.
#pragma once

#include "VYRIEnsSupportDefinition.h"
#include "VYREnsImplementation.h"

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
    HRESULT AddSection(VYRILinkableObject* entryPoint, VYRILinkableObject* entryPlane, VYRILinkableObject* entryLine, VYRILinkableObject* basePlane) override;
    HRESULT GetSectionElements(int section, VYRBaseUnknown*& entryPoint, VYRBaseUnknown*& entryPlane, VYRBaseUnknown*& entryLine, VYRBaseUnknown*& basePlane) override;
    HRESULT SetInputLine(int section, VYRBaseUnknown* line, unsigned char publish) override;
    HRESULT IsAValidSupport() override;
    HRESULT GetSubType(VYRUnicodeString& subType) override;
    HRESULT SetSubType(const VYRUnicodeString& subType) override;
};
