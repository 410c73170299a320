#include "StepFields.h"

#include <climits>
#include <cmath>
#include <cstdint>

using nlohmann::json;

StepFields::StepFields(StructureReader& structure, const json& entry, const std::string& pointer,
                       std::set<std::string>& sections)
    : _Structure(structure), _Entry(entry), _Pointer(pointer), _Sections(sections), _Known{"do", "on", "expect", "note"}
{
}

const json* StepFields::Field(const char* field)
{
    _Known.insert(field);
    auto found = _Entry.find(field);
    return found == _Entry.end() ? nullptr : &*found;
}

void StepFields::Refuse(const char* field, const std::string& reason) const
{
    _Structure.Refuse(_Pointer + "/" + field, reason);
}

std::string StepFields::Element(const char* field, bool required)
{
    const json* value = Field(field);
    if (!value) {
        if (required) Refuse(field, "a feature id (or null) is required");
        return std::string();
    }
    if (value->is_null()) return std::string();
    if (!value->is_string() || !_Structure.IsFeature(value->get<std::string>()))
        Refuse(field, "must name a feature of this file (or be null)");
    return value->get<std::string>();
}

std::string StepFields::Text(const char* field, bool required)
{
    Field(field);
    return _Structure.Text(_Entry, _Pointer, field, required);
}

std::optional<std::string> StepFields::OptionalText(const char* field)
{
    const json* value = Field(field);
    if (!value || value->is_null()) return std::nullopt;
    if (!value->is_string()) Refuse(field, "must be a string");
    return value->get<std::string>();
}

std::string StepFields::KnowledgeType(const char* field)
{
    const std::string type = Text(field, false);
    if (!type.empty() && !_Structure.KnownType(type))
        Refuse(field, "\"" + type + "\" is no knowledge type of the platform or of this file");
    return type;
}

std::optional<double> StepFields::Length(const char* field)
{
    const json* value = Field(field);
    if (!value) Refuse(field, "a length in metres (or null) is required");
    if (value->is_null()) return std::nullopt;
    if (!value->is_number() || !std::isfinite(value->get<double>()))
        Refuse(field, "must be a length in metres or null");
    return value->get<double>();
}

int StepFields::Integer(const char* field)
{
    const json* value = Field(field);
    if (!value || !value->is_number_integer()) Refuse(field, "a whole number is required");
    const bool inRange = value->is_number_unsigned()
                             ? value->get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX)
                             : value->get<std::int64_t>() >= INT_MIN && value->get<std::int64_t>() <= INT_MAX;
    if (!inRange) Refuse(field, "is out of range (a whole number from -2147483648 to 2147483647)");
    return static_cast<int>(value->get<std::int64_t>());
}

std::string StepFields::NewSection(const char* field)
{
    const std::string id = Text(field, false);
    if (id.empty()) return id;
    _Structure.NewId(id, _Pointer + "/" + field, "section");
    _Sections.insert(id);
    return id;
}

std::string StepFields::Section(const char* field)
{
    const json* value = Field(field);
    if (!value || value->is_null()) return std::string();
    const std::string id = _Structure.Text(_Entry, _Pointer, field, true);
    if (!_Sections.count(id)) Refuse(field, "\"" + id + "\" is no section made by an earlier step (\"as\")");
    return id;
}

bool StepFields::OneOf(const char* first, const char* second, const std::string& reason)
{
    const bool hasFirst = _Entry.contains(first);
    if (hasFirst == _Entry.contains(second)) _Structure.Refuse(_Pointer, reason);
    _Known.insert(first);
    _Known.insert(second);
    return hasFirst;
}

void StepFields::Finish() const { _Structure.OnlyFields(_Entry, _Pointer, _Known); }
