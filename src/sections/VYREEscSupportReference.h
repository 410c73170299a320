// Implementation of VYRIEscSupportReference as an extension of PCCMemRZMReference.
#pragma once

#include "VYRIEscSupportReference.h"
#include "VYREnsImplementation.h"
#include "VYREnsPublicationScheme.h"

class VYREEscSupportReference : public VYRIEscSupportReference {
    VYREnsDeclareImplementation(VYREEscSupportReference)

public:
    HRESULT GetSection(int number, const GUID& kind, VYRBaseUnknown_var& section) override;
    HRESULT Reserved() override;
    int GetNumberOfSections(const GUID& kind) override;

private:
    // The publication whose text names the section ports of a kind; false for any other identifier.
    static bool SectionPortKind(const GUID& kind, VYREnsPublication& publication);
};
