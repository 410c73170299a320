// What the builders' introspection tells of PLM data: the kind of an attribute, and every
// attribute an object carries. It reads the objects directly, past the fault gate.
#include "VYRModel.h"
#include "plm/VYRMemIdentity.h"
#include "plm/VYRMemPort.h"
#include "plm/VYRMemReference.h"

namespace {

// The attributes of a reference or a port; null for any other object.
const VYRMemAttributes* CarriedBy(const VYRBaseUnknown_var& object)
{
    if (VYRMemReference* reference = VYRMemIdentity::As<VYRMemReference>(object.Ptr())) return &reference->Attributes();
    if (VYRMemPort* port = VYRMemIdentity::As<VYRMemPort>(object.Ptr())) return &port->Attributes();
    return nullptr;
}

const char* KindName(VYRMemValueData::Kind kind)
{
    switch (kind) {
    case VYRMemValueData::String: return "String";
    case VYRMemValueData::Integer: return "Integer";
    case VYRMemValueData::Length: return "Length";
    case VYRMemValueData::Real: return "Real";
    }
    return "";
}

}  // namespace

std::string VYRModel::AttributeKind(const VYRBaseUnknown_var& object, const char* attribute)
{
    if (!attribute) return std::string();
    const VYRMemAttributes* attributes = CarriedBy(object);
    const VYRMemValueData* value = attributes ? attributes->Find(attribute) : nullptr;
    return value ? KindName(value->GetKind()) : std::string();
}

std::vector<VYRModel::Attribute> VYRModel::AttributeList(const VYRBaseUnknown_var& object)
{
    std::vector<Attribute> list;
    const VYRMemAttributes* attributes = CarriedBy(object);
    if (!attributes) return list;
    attributes->ForEach([&list](const std::string& name, const VYRMemValueData& value) {
        Attribute& attribute = list.emplace_back();
        attribute.name = name;
        attribute.kind = KindName(value.GetKind());
        attribute.hasValue = value.HasValue();
        if (!attribute.hasValue) return;
        switch (value.GetKind()) {
        case VYRMemValueData::String: attribute.text = value.AsString(); break;
        case VYRMemValueData::Integer: attribute.integer = value.AsInteger(); break;
        case VYRMemValueData::Length:
        case VYRMemValueData::Real: attribute.real = value.AsReal(); break;
        }
    });
    return list;
}
