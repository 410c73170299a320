// The exported preconditions: the platform calls each by name with the object on which one of the
// module's extensions is requested, and binds the extension only on the answer 1. They change
// nothing and keep nothing; every reference they obtain is released before they answer.
#include "VYREnsExport.h"
#include "VYREnsPublicationScheme.h"
#include "VYREnsQuery.h"
#include "VYRIEnsPLMEntity.h"
#include "VYRIPLMPort.h"
#include "VYRIPrdObject.h"

namespace {

// 1 when the object is an Equipments and Systems entity of that kind, else 0.
template <class Kind>
int VYREnsIsEntityOf(VYRBaseUnknown* object, Kind kind)
{
    VYRIEnsPLMEntity_var entity(object);
    if (!entity) return 0;
    return (entity.Ptr()->*kind)() ? 1 : 0;
}

}  // namespace

extern "C" {

// An equipment: the object itself, never the reference of an instance.
VYRENS_API int EnsEquipment_Reference_Cond(VYRBaseUnknown* object)
{
    return VYREnsIsEntityOf(object, &VYRIEnsPLMEntity::IsEquipment);
}

// A support: the object itself when it is a reference, else the reference of the instance or
// occurrence.
VYRENS_API int PLMEnsRefSupport_PreCond(VYRBaseUnknown* object)
{
    VYRIPrdObject_var product(object);
    if (!product) return 0;

    VYRBaseUnknown_var reference;
    HRESULT status = product->IsReference() ? VYREnsQuery::Identity(object, reference)
                                            : product->GetReferenceObject(VYREnsAdopt(reference), IID_VYRIPrdObject);
    if (FAILED(status)) return 0;
    return VYREnsIsEntityOf(reference, &VYRIEnsPLMEntity::IsSupport);
}

// A port whose name holds the entry-point publication prefix anywhere.
VYRENS_API int EscAdvancedSection_PreCond(VYRBaseUnknown* object)
{
    VYRUnicodeString name;
    VYRIPLMPort_var port(object);
    if (!port) return 0;

    // A port whose name cannot be read keeps the empty name, which does not qualify.
    port->GetName(name);
    return VYREnsPublicationScheme::Holds(name, VYREnsPublication::EntryPoint) ? 1 : 0;
}

// A port that declares itself a profiled section.
VYRENS_API int EscProfiledSection_PreCond(VYRBaseUnknown* object)
{
    return VYREnsIsEntityOf(object, &VYRIEnsPLMEntity::IsProfiledSection);
}

// An instance or occurrence whose reference is a support, or a support reference itself. When
// the reference cannot be reached, the object itself is tested.
VYRENS_API int EscSupportInstance_PreCond(VYRBaseUnknown* object)
{
    VYRIPrdObject_var product(object);
    if (!!product && !product->IsReference()) {
        VYRBaseUnknown_var reference;
        HRESULT status = product->GetReferenceObject(VYREnsAdopt(reference), IID_VYRIPrdObject);
        if (SUCCEEDED(status)) product = reference;
    }
    return VYREnsIsEntityOf(product, &VYRIEnsPLMEntity::IsSupport);
}

VYRENS_API int EscSupportOccurrence_PreCond(VYRBaseUnknown* object)
    __attribute__((alias("EscSupportInstance_PreCond")));

// A support reference: the object itself.
VYRENS_API int EscSupportManagementRef_PreCond(VYRBaseUnknown* object)
{
    return VYREnsIsEntityOf(object, &VYRIEnsPLMEntity::IsSupport);
}

VYRENS_API int EscSupportReferenceRef_PreCond(VYRBaseUnknown* object)
    __attribute__((alias("EscSupportManagementRef_PreCond")));

}  // extern "C"
