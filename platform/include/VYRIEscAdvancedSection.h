// A section fixed by entry geometry, on its entry-point port.
#pragma once

#include "VYRPlatformTypes.h"

// Holds a section as five elements, each read and written by its own pair of calls that pass a
// handle and report through a status. The section also leads back to its support reference and
// gives its own number.
class VYRPLATFORM_API VYRIEscAdvancedSection : public VYRBaseUnknown {
    VYRDeclareInterface(VYRIEscAdvancedSection)

public:
    // The answer comes in state, apart from the status, so a call that succeeds does not by itself
    // mean that there is a base plane.
    virtual HRESULT HasBasePlane(int& state) = 0;
    // Takes up a slot in the virtual table: removing or moving it would shift the calls declared
    // after it for code already built.
    virtual HRESULT Reserved() = 0;
    virtual HRESULT GetSupportReference(VYRIEscSupportReference_var& reference) = 0;
    virtual HRESULT GetSectionNumber(int& number) = 0;
    virtual HRESULT GetEntryPoint(VYRBaseUnknown_var& element) = 0;
    virtual HRESULT SetEntryPoint(const VYRBaseUnknown_var& element) = 0;
    virtual HRESULT GetEntryPlane(VYRBaseUnknown_var& element) = 0;
    virtual HRESULT SetEntryPlane(const VYRBaseUnknown_var& element) = 0;
    virtual HRESULT GetOutputPlane(VYRBaseUnknown_var& element) = 0;
    virtual HRESULT SetOutputPlane(const VYRBaseUnknown_var& element) = 0;
    virtual HRESULT GetEntryLine(VYRBaseUnknown_var& element) = 0;
    virtual HRESULT SetEntryLine(const VYRBaseUnknown_var& element) = 0;
    virtual HRESULT GetBasePlane(VYRBaseUnknown_var& element) = 0;
    virtual HRESULT SetBasePlane(const VYRBaseUnknown_var& element) = 0;
};
