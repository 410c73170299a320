#include "VYREEscSupportOccurrence.h"

#include "VYREscNavigation.h"
#include "VYRIEscSupportInstance.h"
#include "VYRIEscSupportReference.h"
#include "VYRIPLMNavOccurrence.h"

VYREnsImplementExtension(VYREEscSupportOccurrence, VYRIEscSupportOccurrence, "RZMOccurrence", VYREnsTypes({}))

// Answers the navigation's own status; the handle stays empty when the reference that came back
// is no support, and a support whose behaviour could not be had is E_FAIL.
HRESULT VYREEscSupportOccurrence::GetSupportReference(VYRIEscSupportReference_var& reference)
{
    return VYREscNavigation::Follow(this, &VYRIPLMNavOccurrence::GetReference, &VYREscNavigation::IsSupport, reference);
}

// Answers the navigation's own status; the handle stays empty when the instance that came back
// is no instance of a support, and one whose behaviour could not be had is E_FAIL.
HRESULT VYREEscSupportOccurrence::GetSupportInstance(VYRIEscSupportInstance_var& instance)
{
    return VYREscNavigation::Follow(this, &VYRIPLMNavOccurrence::GetInstance, &VYREscNavigation::IsInstanceOfSupport,
                                    instance);
}
