// The geometric definition of a support, on its reference, instances and occurrences.
#pragma once

#include "VYRPlatformTypes.h"

// Describes a support as numbered sections, each made of an entry point, an entry plane, an entry
// line and a base plane, with a single output plane beside them. AddSection takes the four
// elements together and GetSectionElements gives them back for one section number, while the list
// getters gather elements by role.
class VYRPLATFORM_API VYRIEnsSupportDefinition : public VYRBaseUnknown {
    VYRDeclareInterface(VYRIEnsSupportDefinition)

public:
    virtual HRESULT GetSectionType(VYRUnicodeString& type, int section) = 0;
    virtual unsigned char IsSupportAlreadyDefined() = 0;
    virtual HRESULT SetOutputPlane(VYRILinkableObject* outputPlane) = 0;
    virtual int GetNumberOfSections() = 0;
    // The list comes back by raw pointer and no status goes with it, so the pointer is all a
    // caller can test.
    virtual VYRListValVYRBaseUnknown_var* GetInputPoints() = 0;
    virtual VYRListValVYRBaseUnknown_var* GetInputPlanes() = 0;
    virtual VYRListValVYRBaseUnknown_var* GetInputLines() = 0;
    virtual VYRListValVYRBaseUnknown_var* GetBasePlanes() = 0;
    virtual VYRILinkableObject* GetOutputPlane() = 0;
    virtual HRESULT AddSection(VYRILinkableObject* entryPoint, VYRILinkableObject* entryPlane,
                               VYRILinkableObject* entryLine, VYRILinkableObject* basePlane) = 0;
    // Fills four raw pointers, which, unlike the _var handles, release nothing by themselves when
    // they go out of scope.
    virtual HRESULT GetSectionElements(int section, VYRBaseUnknown*& entryPoint, VYRBaseUnknown*& entryPlane,
                                       VYRBaseUnknown*& entryLine, VYRBaseUnknown*& basePlane) = 0;
    // Of the four elements of a section, only the line has a setter of its own here.
    virtual HRESULT SetInputLine(int section, VYRBaseUnknown* line, unsigned char publish) = 0;
    virtual HRESULT IsAValidSupport() = 0;
    virtual HRESULT GetSubType(VYRUnicodeString& subType) = 0;
    virtual HRESULT SetSubType(const VYRUnicodeString& subType) = 0;
};
