// Implementation of VYRIEscSupportManagement as an extension of PCCMemRZMReference: adds advanced
// and profiled sections to a support reference and removes them.
#pragma once

#include "VYRIEscSupportManagement.h"
#include "VYRListValVYRUnicodeString.h"
#include "VYREnsImplementation.h"

class VYREEscSupportManagement : public VYRIEscSupportManagement {
    VYREnsDeclareImplementation(VYREEscSupportManagement)

public:
    VYREEscSupportManagement();
    ~VYREEscSupportManagement() override;

    HRESULT AddProfiledSection(const VYRBaseUnknown_var& axisSystem, const VYRBaseUnknown_var& depth, const VYRBaseUnknown_var& height, const VYRBaseUnknown_var& width, VYRBaseUnknown_var& section, int shape, int arrangement) override;
    HRESULT AddAdvancedSection(const VYRBaseUnknown_var& entryPoint, const VYRBaseUnknown_var& entryPlane, const VYRBaseUnknown_var& outputPlane, const VYRBaseUnknown_var& basePlane, VYRBaseUnknown_var& section) override;
    HRESULT RemoveSection(const VYRBaseUnknown_var& section) override;

private:
    // Publishes the linkable object as a new port of the support, through a PLO, and refreshes it.
    HRESULT CreateSectionPort(VYRBaseUnknown* linkableObject, VYRUnicodeString name, VYRIType_var& type, VYRBaseUnknown_var& port);

    HRESULT RemoveAdvancedSection(const VYRIPLMPorts_var& ports, const VYRIEscAdvancedSection_var& section);
    HRESULT RemoveProfiledSection(const VYRIPLMPorts_var& ports, const VYRIEscProfiledSection_var& section);

    // Keeps in names only those that no port of the support carries yet: the ports that an
    // addition may create under them are then its own, and only those are undone. When the
    // ports cannot all be read, no name is known to be new: names is emptied and E_FAIL answered.
    HRESULT KeepUnpublishedNames(const VYRIPLMPorts_var& ports, VYRListValVYRUnicodeString& names);
    // Undoes a failed addition: removes the ports created under the given names, empties the
    // out section, and answers E_FAIL.
    HRESULT UndoAddition(const VYRIPLMPorts_var& ports, const VYRListValVYRUnicodeString& createdNames, VYRBaseUnknown_var& section);
};
