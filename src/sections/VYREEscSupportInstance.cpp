#include "VYREEscSupportInstance.h"

#include "VYREscNavigation.h"
#include "VYRIEscSupportReference.h"
#include "VYRIPLMNavInstance.h"

VYREnsImplementExtension(VYREEscSupportInstance, VYRIEscSupportInstance, "PCCMemRZMInstance", VYREnsTypes({}))

// Answers the navigation's own status; the handle stays empty when the reference that came back
// is no support, and a support whose behaviour could not be had is E_FAIL.
HRESULT VYREEscSupportInstance::GetSupportReference(VYRIEscSupportReference_var& reference)
{
    return VYREscNavigation::Follow(this, &VYRIPLMNavInstance::GetReference, &VYREscNavigation::IsSupport, reference);
}
