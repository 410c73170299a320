#include "VYREEnsFactory.h"

#include "VYRCkePLMNavPublicServices.h"
#include "VYREnsNames.h"
#include "VYREnsQuery.h"
#include "VYRICkeParm.h"
#include "VYRICkeParmFactory.h"
#include "VYRIEnsPLMEntity.h"
#include "VYRIPsiPLMPropertiesForApplication.h"
#include "VYRIType.h"
#include "VYRIValue.h"
#include "VYRParmDictionary.h"

VYREnsImplementExtension(VYREEnsFactory, VYRIEnsFactory, "PCCMemRZMReference", VYREnsTypes({}))

HRESULT VYREEnsFactory::MakeEquipment(VYRBaseUnknown_var type)
{
    return MakeOfDiscipline(VYREnsNames::DisciplineEquipment, type);
}

HRESULT VYREEnsFactory::MakeSupport(VYRBaseUnknown_var type)
{
    return MakeOfDiscipline(VYREnsNames::DisciplineSupport, type);
}

// Each kind is asked, so that every kind query of the entity runs whatever the first answers.
bool VYREEnsFactory::IsAlreadyTyped()
{
    VYRIEnsPLMEntity_var entity(this);
    if (!entity) return false;

    bool support = entity->IsSupport();
    bool equipment = entity->IsEquipment();
    bool other = entity->IsOtherEnsType();
    return support || equipment || other;
}

// A reference already of an Equipments and Systems kind is never retyped, and a given type outside
// the discipline is refused: in both cases the reference is left as it was.
HRESULT VYREEnsFactory::MakeOfDiscipline(const VYRUnicodeString& discipline, const VYRBaseUnknown_var& type)
{
    VYRIEnsPLMEntity_var entity(this);
    if (!entity) return E_FAIL;
    if (entity->IsSupport()) return E_FAIL;
    if (entity->IsEquipment()) return E_FAIL;
    if (entity->IsOtherEnsType()) return E_FAIL;

    VYRIType_var givenType(type);

    // A retrieval that fails has found no type, whatever it handed back.
    VYRIType_var disciplineType;
    if (FAILED(VYRCkePLMNavPublicServices::RetrieveKnowledgeType(discipline.ConvertToChar(), disciplineType)) ||
        !disciplineType)
        return E_FAIL;

    VYRIType_var chosen = disciplineType;
    if (!!givenType) {
        if (!givenType->IsKindOf(disciplineType)) return E_FAIL;
        chosen = givenType;
    }

    return WriteDiscipline(entity, chosen);
}

// The attribute is set through a volatile string parameter seen as a value. A factory or a
// parameter that cannot be had, or a value query that succeeds without a value, is a failure:
// nothing is written and the caller is not told the reference was typed.
HRESULT VYREEnsFactory::WriteDiscipline(const VYRBaseUnknown_var& reference, const VYRIType_var& type)
{
    if (!type || !reference) return E_INVALIDARG;

    VYRIPsiPLMPropertiesForApplication_var properties(reference);
    if (!properties) return E_FAIL;

    VYRICkeParmFactory_var factory = VYRParmDictionary::GetVolatileFactory();
    if (!factory) return E_FAIL;
    // A type whose name cannot be read would type the reference as nothing.
    VYRUnicodeString typeName = type->GetName();
    if (typeName.IsEmpty()) return E_FAIL;

    VYRICkeParm_var parameter = factory->CreateString(VYREnsNames::Discipline, typeName);
    if (!parameter) return E_FAIL;

    VYRIValue_var value;
    HRESULT hr = VYREnsQuery::Into(parameter, value);
    if (FAILED(hr)) return hr;
    if (!value) return E_FAIL;

    return properties->SetValue(value);
}
