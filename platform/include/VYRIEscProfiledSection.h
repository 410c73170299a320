// A section placed by an axis system and described by five profile attributes, on its port.
#pragma once

#include "VYRPlatformTypes.h"

// Reads and writes the section's placement and profile one property at a time. Arrangement and
// shape travel as plain integers, while height, width and depth travel as knowledge parameters.
// The section also leads back to its support reference and gives its own number.
class VYRPLATFORM_API VYRIEscProfiledSection : public VYRBaseUnknown {
    VYRDeclareInterface(VYRIEscProfiledSection)

public:
    virtual HRESULT GetSectionArrangement(int& value) = 0;
    virtual HRESULT SetSectionArrangement(const int& value) = 0;
    virtual HRESULT GetSupportReference(VYRIEscSupportReference_var& reference) = 0;
    virtual HRESULT GetSectionNumber(int& number) = 0;
    virtual HRESULT GetAxisSystem(VYRBaseUnknown_var& axisSystem) = 0;
    virtual HRESULT SetAxisSystem(const VYRBaseUnknown_var& axisSystem) = 0;
    virtual HRESULT GetShape(int& value) = 0;
    virtual HRESULT SetShape(const int& value) = 0;
    // A parameter can exist without a value, so a good status alone does not prove that there is a
    // height to read; VYRICkeParm::HasValue tells. The same holds for width and depth.
    virtual HRESULT GetHeight(VYRICkeParm_var& parameter) = 0;
    virtual HRESULT SetHeight(const VYRICkeParm_var& parameter) = 0;
    virtual HRESULT GetWidth(VYRICkeParm_var& parameter) = 0;
    virtual HRESULT SetWidth(const VYRICkeParm_var& parameter) = 0;
    virtual HRESULT GetDepth(VYRICkeParm_var& parameter) = 0;
    virtual HRESULT SetDepth(const VYRICkeParm_var& parameter) = 0;
};
