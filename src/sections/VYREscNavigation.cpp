#include "VYREscNavigation.h"

#include "VYRIEnsPLMEntity.h"
#include "VYRIPrdObject.h"

bool VYREscNavigation::IsSupport(VYRBaseUnknown* object)
{
    VYRIEnsPLMEntity_var entity(object);
    return !!entity && entity->IsSupport();
}

// The same question as the binding's precondition asks of an instance.
bool VYREscNavigation::IsInstanceOfSupport(VYRBaseUnknown* object)
{
    VYRIPrdObject_var product(object);
    if (!product) return false;

    VYRBaseUnknown_var reference;
    if (FAILED(product->GetReferenceObject(VYREnsAdopt(reference), IID_VYRIPrdObject))) return true;
    return IsSupport(reference);
}
