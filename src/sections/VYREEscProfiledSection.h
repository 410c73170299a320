// Implementation of VYRIEscProfiledSection as an extension of PCCMemRZMPort.
#pragma once

#include "VYRIEscProfiledSection.h"
#include "VYRUnicodeString.h"
#include "VYREnsImplementation.h"

// Answers for a profiled section from the port it extends and keeps no state of its own.
// Arrangement and shape pass through the whole-number helpers, height, width and depth through the
// dimension helpers, all stored as attributes. The axis system is what the port points to, and the
// section number comes from its name.
class VYREEscProfiledSection : public VYRIEscProfiledSection {
    VYREnsDeclareImplementation(VYREEscProfiledSection)

public:
    HRESULT GetSectionArrangement(int& value) override;
    HRESULT SetSectionArrangement(const int& value) override;
    HRESULT GetSupportReference(VYRIEscSupportReference_var& reference) override;
    HRESULT GetSectionNumber(int& number) override;
    HRESULT GetAxisSystem(VYRBaseUnknown_var& axisSystem) override;
    HRESULT SetAxisSystem(const VYRBaseUnknown_var& axisSystem) override;
    HRESULT GetShape(int& value) override;
    HRESULT SetShape(const int& value) override;
    // The handle must come empty: a filled one is left untouched and answered with E_INVALIDARG.
    HRESULT GetHeight(VYRICkeParm_var& parameter) override;
    HRESULT SetHeight(const VYRICkeParm_var& parameter) override;
    HRESULT GetWidth(VYRICkeParm_var& parameter) override;
    HRESULT SetWidth(const VYRICkeParm_var& parameter) override;
    HRESULT GetDepth(VYRICkeParm_var& parameter) override;
    HRESULT SetDepth(const VYRICkeParm_var& parameter) override;

private:
    // A profile attribute holding a whole number, 0 or 1.
    HRESULT GetWholeNumber(const VYRUnicodeString& attribute, int& value);
    // Needs an existing parameter to change, since none is created here; 2 fails before any read.
    HRESULT SetWholeNumber(const VYRUnicodeString& attribute, int value);
    // A profile attribute holding a dimension, passed as the platform's parameter unchanged.
    HRESULT GetDimension(const VYRUnicodeString& attribute, VYRICkeParm_var& parameter);
    HRESULT SetDimension(const VYRUnicodeString& attribute, const VYRICkeParm_var& parameter);
};
