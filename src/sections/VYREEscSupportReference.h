// Implementation of VYRIEscSupportReference as an extension of PCCMemRZMReference.
#pragma once

#include "VYRIEscSupportReference.h"
#include "VYREnsImplementation.h"

class VYREEscSupportReference : public VYRIEscSupportReference {
    VYREnsDeclareImplementation(VYREEscSupportReference)

public:
    VYREEscSupportReference();
    ~VYREEscSupportReference() override;

    HRESULT GetSection(int number, const GUID& kind, VYRBaseUnknown_var& section) override;
    HRESULT Reserved() override;
    int GetNumberOfSections(const GUID& kind) override;

private:
    // The text that names the section ports of a kind, or null for any other identifier.
    static const char* SectionPortText(const GUID& kind);

    static constexpr const char* _AdvancedSectionText = "QEFSUPPORT-RefPoint";
    static constexpr const char* _ProfiledSectionText = "ROUTINGSECTION.";
};
