// What the builders' introspection tells of PLM data: the kind of an attribute. It reads the
// objects directly, past the fault gate.
#include "VYRModel.h"
#include "plm/VYRMemIdentity.h"
#include "plm/VYRMemPort.h"
#include "plm/VYRMemReference.h"

std::string VYRModel::AttributeKind(const VYRBaseUnknown_var& object, const char* attribute)
{
    if (!attribute) return std::string();
    VYRMemAttributes* attributes = nullptr;
    if (VYRMemReference* reference = VYRMemIdentity::As<VYRMemReference>(object.Ptr())) {
        attributes = &reference->Attributes();
    } else if (VYRMemPort* port = VYRMemIdentity::As<VYRMemPort>(object.Ptr())) {
        attributes = &port->Attributes();
    }
    const VYRMemValueData* value = attributes ? attributes->Find(attribute) : nullptr;
    if (!value) return std::string();
    switch (value->GetKind()) {
    case VYRMemValueData::String: return "String";
    case VYRMemValueData::Integer: return "Integer";
    case VYRMemValueData::Length: return "Length";
    case VYRMemValueData::Real: return "Real";
    }
    return std::string();
}
