// Implementation of VYRIEscAdvancedSection as an extension of PCCMemRZMPort.
#pragma once

#include "VYRIEscAdvancedSection.h"
#include "VYRUnicodeString.h"
#include "VYREnsImplementation.h"
#include "VYREnsPublicationScheme.h"

class VYREEscAdvancedSection : public VYRIEscAdvancedSection {
    VYREnsDeclareImplementation(VYREEscAdvancedSection)

public:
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
    // The element published under this section's name of that element.
    HRESULT GetNumberedElement(VYREnsPublication publication, VYRBaseUnknown_var& element);
    // Publishes the element under this section's name of that element.
    HRESULT SetNumberedElement(VYREnsPublication publication, const VYRBaseUnknown_var& element);
};
