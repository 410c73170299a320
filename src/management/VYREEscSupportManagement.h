// Implementation of VYRIEscSupportManagement as an extension of PCCMemRZMReference: adds advanced
// and profiled sections to a support reference and removes them.
#pragma once

#include "VYRIEscSupportManagement.h"
#include "VYREnsImplementation.h"

class VYREscSectionAddition;

class VYREEscSupportManagement : public VYRIEscSupportManagement {
    VYREnsDeclareImplementation(VYREEscSupportManagement)

public:
    HRESULT AddProfiledSection(const VYRBaseUnknown_var& axisSystem, const VYRBaseUnknown_var& depth,
                               const VYRBaseUnknown_var& height, const VYRBaseUnknown_var& width,
                               VYRBaseUnknown_var& section, int shape, int arrangement) override;
    HRESULT AddAdvancedSection(const VYRBaseUnknown_var& entryPoint, const VYRBaseUnknown_var& entryPlane,
                               const VYRBaseUnknown_var& outputPlane, const VYRBaseUnknown_var& basePlane,
                               VYRBaseUnknown_var& section) override;
    HRESULT RemoveSection(const VYRBaseUnknown_var& section) override;

    // What an advanced section is added from: the caller's elements and the planes' geometry
    // (baseGeometry empty without a base plane). It refers to the caller's handles.
    struct AdvancedRequest {
        const VYRBaseUnknown_var& entryPoint;
        const VYRBaseUnknown_var& entryPlane;
        const VYRBaseUnknown_var& outputPlane;
        const VYRBaseUnknown_var& basePlane;
        const VYRPlane_var& entryGeometry;
        const VYRPlane_var& outputGeometry;
        const VYRPlane_var& baseGeometry;
    };

private:
    // Publishes the linkable object as a new port of the support, through a PLO, and refreshes it.
    HRESULT CreateSectionPort(VYRBaseUnknown* linkableObject, VYRUnicodeString name, VYRIType_var& type,
                              VYRBaseUnknown_var& port);

    HRESULT RemoveAdvancedSection(const VYRIPLMPorts_var& ports, const VYRIEscAdvancedSection_var& section);
    HRESULT RemoveProfiledSection(const VYRIPLMPorts_var& ports, const VYRIEscProfiledSection_var& section);

    // The steps of the additions after their arguments are taken; a failure is answered at once and
    // the addition's caller undoes what the steps changed.
    HRESULT AddProfiledSteps(VYREscSectionAddition& addition, const VYRBaseUnknown_var& axisSystem,
                             const VYRBaseUnknown_var& depth, const VYRBaseUnknown_var& height,
                             const VYRBaseUnknown_var& width, VYRBaseUnknown_var& section, int shape, int arrangement);
    HRESULT AddAdvancedSteps(VYREscSectionAddition& addition, const AdvancedRequest& request,
                             VYRBaseUnknown_var& section);
    HRESULT PublishAdvancedElements(VYREscSectionAddition& addition, const VYRIEscAdvancedSection_var& advanced,
                                    const AdvancedRequest& request, const VYRUnicodeString& entryPlaneName,
                                    const VYRUnicodeString& lineOrBasePlaneName);
    // Runs the steps; when they fail, or raise the platform error, undoes the addition and empties
    // the out section first. A failure answers E_FAIL, or, when the undo left a step undone, the
    // status of that step (the support may then hold what it was to take back); a raised error
    // passes on unchanged.
    template <class Steps>
    static HRESULT Undoable(VYREscSectionAddition& addition, VYRBaseUnknown_var& section, const Steps& steps);
};
