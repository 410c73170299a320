/*
 * Tries the three product kinds in turn and gives null for other objects and for an occurrence
 * without an innermost instance. Nothing here adds a reference to the result.
 */
#include "VYRMemProduct.h"

#include "VYRMemIdentity.h"
#include "VYRMemInstance.h"
#include "VYRMemOccurrence.h"
#include "VYRMemReference.h"

VYRMemReference* VYRMemProduct::ReferenceOf(VYRBaseUnknown* object)
{
    if (VYRMemReference* reference = VYRMemIdentity::As<VYRMemReference>(object)) return reference;
    if (VYRMemInstance* instance = VYRMemIdentity::As<VYRMemInstance>(object)) return instance->Reference();
    VYRMemOccurrence* occurrence = VYRMemIdentity::As<VYRMemOccurrence>(object);
    if (occurrence && occurrence->Innermost()) return occurrence->Innermost()->Reference();
    return nullptr;
}
