// Adds and removes sections of a support reference.
#pragma once

#include "VYRPlatformTypes.h"

// Builds a section of either kind from elements the caller supplies and hands it back through the
// section argument, in the handle type that RemoveSection takes.
class VYRPLATFORM_API VYRIEscSupportManagement : public VYRBaseUnknown {
    VYRDeclareInterface(VYRIEscSupportManagement)

public:
    // Depth, height and width share one type, so swapped arguments still compile; section is the
    // output, although shape and arrangement follow it.
    virtual HRESULT AddProfiledSection(const VYRBaseUnknown_var& axisSystem, const VYRBaseUnknown_var& depth,
                                       const VYRBaseUnknown_var& height, const VYRBaseUnknown_var& width,
                                       VYRBaseUnknown_var& section, int shape, int arrangement) = 0;
    // Takes no entry line; VYRIEscAdvancedSection::SetEntryLine is the call that sets one.
    virtual HRESULT AddAdvancedSection(const VYRBaseUnknown_var& entryPoint, const VYRBaseUnknown_var& entryPlane,
                                       const VYRBaseUnknown_var& outputPlane, const VYRBaseUnknown_var& basePlane,
                                       VYRBaseUnknown_var& section) = 0;
    virtual HRESULT RemoveSection(const VYRBaseUnknown_var& section) = 0;
};
