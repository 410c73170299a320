// Implementation of VYRIEscAdvancedSection as an extension of PCCMemRZMPort.
#pragma once

#include "VYRIEscAdvancedSection.h"
#include "VYREnsImplementation.h"

class VYREEscAdvancedSection : public VYRIEscAdvancedSection {
    VYREnsDeclareImplementation(VYREEscAdvancedSection)

public:
    VYREEscAdvancedSection();
    ~VYREEscAdvancedSection() override;

    HRESULT HasBasePlane(int& state) override;
    HRESULT Reserved() override;
    HRESULT GetSupportReference(VYRIEscSupportReference_var& reference) override;
    HRESULT GetSectionNumber(int& number) override;
    HRESULT GetEntryPoint(VYRBaseUnknown_var& element) override;
    HRESULT SetEntryPoint(const VYRBaseUnknown_var& element) override;
    HRESULT GetEntryPlane(VYRBaseUnknown_var& element) override;
    HRESULT SetEntryPlane(const VYRBaseUnknown_var& element) override;
    HRESULT GetOutputPlane(VYRBaseUnknown_var& element) override;
    HRESULT SetOutputPlane(const VYRBaseUnknown_var& element) override;
    HRESULT GetEntryLine(VYRBaseUnknown_var& element) override;
    HRESULT SetEntryLine(const VYRBaseUnknown_var& element) override;
    HRESULT GetBasePlane(VYRBaseUnknown_var& element) override;
    HRESULT SetBasePlane(const VYRBaseUnknown_var& element) override;
};
