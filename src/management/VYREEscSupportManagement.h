// Implementation of VYRIEscSupportManagement as an extension of PCCMemRZMReference.
#pragma once

#include "VYRIEscSupportManagement.h"
#include "VYREnsImplementation.h"

class VYREEscSupportManagement : public VYRIEscSupportManagement {
    VYREnsDeclareImplementation(VYREEscSupportManagement)

public:
    VYREEscSupportManagement();
    ~VYREEscSupportManagement() override;

    HRESULT AddProfiledSection(const VYRBaseUnknown_var& axisSystem, const VYRBaseUnknown_var& depth, const VYRBaseUnknown_var& height, const VYRBaseUnknown_var& width, VYRBaseUnknown_var& section, int shape, int arrangement) override;
    HRESULT AddAdvancedSection(const VYRBaseUnknown_var& entryPoint, const VYRBaseUnknown_var& entryPlane, const VYRBaseUnknown_var& outputPlane, const VYRBaseUnknown_var& basePlane, VYRBaseUnknown_var& section) override;
    HRESULT RemoveSection(const VYRBaseUnknown_var& section) override;
};
