// Implementation of VYRIEscAdvancedSection as an extension of PCCMemRZMPort.
#pragma once

#include "VYRIEscAdvancedSection.h"
#include "VYRUnicodeString.h"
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

private:
    // The element published under exactly that name on the reference that owns this port.
    HRESULT FindPublishedElement(VYRUnicodeString name, VYRBaseUnknown_var& element);
    // Makes the port of that name on the owning reference point to the element.
    HRESULT PublishElement(VYRUnicodeString name, const VYRBaseUnknown_var& element, bool keepPointingPort = false);
    // The element published under the literal followed by this section's number.
    HRESULT GetNumberedElement(const char* literal, VYRBaseUnknown_var& element);
    // Publishes the element under the literal followed by this section's number.
    HRESULT SetNumberedElement(const char* literal, const VYRBaseUnknown_var& element);
    // The literal followed by the number written with "%d".
    static VYRUnicodeString NumberedName(const char* literal, int number);

    // The publication names of a section; the number follows directly.
    static constexpr const char* _EntryPointName = "QEFSUPPORT-RefPoint";
    static constexpr const char* _EntryPlaneName = "QEFSUPPORT-RefPlane1.";
    static constexpr const char* _EntryLineName = "QEFSUPPORT-RefLine";
    static constexpr const char* _BasePlaneName = "QEFSUPPORT-RefBasePlane.";
    // The support's one output plane carries no number.
    static constexpr const char* _OutputPlaneName = "QEFSUPPORT-RefPlane2";
    static constexpr const char* _PublicationPortType = "RZMPort";
};
