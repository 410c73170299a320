#include "StepFields.h"

#include <climits>
#include <cmath>
#include <cstdint>

using nlohmann::json;

namespace {

const char* const LenientHint = "; a step that tests the module's refusal states the failure it expects (\"expect\")";

// Whether a feature of that kind is taken where the kind asked for is wanted.
bool KindFits(const std::string& asked, const std::string& kind)
{
    return kind == asked || (asked == "plane" && kind == "reference-plane");
}

std::string Article(const std::string& noun)
{
    return (noun.empty() || std::string("aeiou").find(noun[0]) == std::string::npos ? "a " : "an ") + noun;
}

std::string Listed(const std::vector<int>& values)
{
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i)
        text += (i == 0 ? "" : i + 1 == values.size() ? " or " : ", ") + std::to_string(values[i]);
    return text;
}

}  // namespace

StepFields::StepFields(StructureReader& structure, const json& entry, const std::string& pointer,
                       std::set<std::string>& sections, bool lenient)
    : _Structure(&structure), _Entry(&entry), _Pointer(pointer), _Sections(&sections),
      _Lenient(lenient), _Known{"do", "on", "expect", "note"}
{
}

StepFields::StepFields(std::vector<FieldRule>& rules) : _Rules(&rules) {}

void StepFields::Describe(const char* field, const std::string& kind, const std::string& need,
                          const std::string& allowed)
{
    for (const FieldRule& rule : *_Rules)
        if (rule.field == field) return;
    _Rules->push_back({field, kind, need, allowed});
}

const json* StepFields::Field(const char* field)
{
    _Known.insert(field);
    auto found = _Entry->find(field);
    return found == _Entry->end() ? nullptr : &*found;
}

void StepFields::Refuse(const char* field, const std::string& reason) const
{
    _Structure->Refuse(_Pointer + "/" + field, reason);
}

void StepFields::RefuseUnlessLenient(const char* field, const std::string& reason) const
{
    if (!_Lenient) Refuse(field, reason + LenientHint);
}

std::string StepFields::Element(const char* field, bool required, const char* kind)
{
    if (_Rules) {
        Describe(field, "feature id", required ? "required" : "optional",
                 std::string("a feature of kind \"") + kind + "\"" +
                     (std::string(kind) == "plane" ? " or \"reference-plane\"" : "") +
                     " (another kind only where a failure is expected), or null for an empty handle");
        return std::string();
    }
    const json* value = Field(field);
    if (!value) {
        if (required) Refuse(field, std::string("the id of ") + Article(kind) + " feature (or null) is required");
        return std::string();
    }
    if (value->is_null()) return std::string();
    if (!value->is_string() || !_Structure->IsFeature(value->get<std::string>()))
        Refuse(field, "must name a feature of this file (or be null)");
    const std::string id = value->get<std::string>();
    const std::string found = _Structure->FeatureKind(id);
    if (!KindFits(kind, found))
        RefuseUnlessLenient(field, "\"" + id + "\" is " + Article(found) + ", but " + Article(kind) + " is asked for");
    return id;
}

std::string StepFields::Text(const char* field, bool required)
{
    if (_Rules) {
        Describe(field, "text", required ? "required" : "optional", required ? "not empty" : "");
        return std::string();
    }
    Field(field);
    return _Structure->Text(*_Entry, _Pointer, field, required);
}

std::optional<std::string> StepFields::OptionalText(const char* field)
{
    if (_Rules) {
        Describe(field, "text", "optional", "");
        return std::nullopt;
    }
    const json* value = Field(field);
    if (!value || value->is_null()) return std::nullopt;
    if (!value->is_string()) Refuse(field, "must be a string");
    return value->get<std::string>();
}

std::string StepFields::KnowledgeType(const char* field)
{
    if (_Rules) {
        Describe(field, "knowledge type", "optional", "a type of the platform or of the file's \"types\"");
        return std::string();
    }
    const std::string type = Text(field, false);
    if (!type.empty() && !_Structure->KnownType(type))
        Refuse(field, "\"" + type + "\" is no knowledge type of the platform or of this file");
    return type;
}

std::optional<double> StepFields::Length(const char* field)
{
    if (_Rules) {
        Describe(field, "length", "required", "a number in metres; null (no value) only where a failure is expected");
        return 0.0;
    }
    const json* value = Field(field);
    if (!value) Refuse(field, "a length in metres (or null) is required");
    if (value->is_null()) {
        RefuseUnlessLenient(field, "is null, a length without value, which the module refuses");
        return std::nullopt;
    }
    if (!value->is_number() || !std::isfinite(value->get<double>()))
        Refuse(field, "must be a length in metres or null");
    return value->get<double>();
}

int StepFields::Integer(const char* field, const std::vector<int>& allowed)
{
    if (_Rules) {
        Describe(field, "whole number", "required",
                 Listed(allowed) + "; any other int only where a failure is expected");
        return 0;
    }
    const json* value = Field(field);
    if (!value || !value->is_number_integer()) Refuse(field, "a whole number is required (" + Listed(allowed) + ")");
    const bool inRange = value->is_number_unsigned()
                             ? value->get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX)
                             : value->get<std::int64_t>() >= INT_MIN && value->get<std::int64_t>() <= INT_MAX;
    if (!inRange) Refuse(field, "is out of range (a whole number from -2147483648 to 2147483647)");
    const int number = static_cast<int>(value->get<std::int64_t>());
    bool listed = allowed.empty();
    for (int each : allowed) listed = listed || each == number;
    if (!listed)
        RefuseUnlessLenient(field, std::to_string(number) + " is not taken by the module (" + Listed(allowed) + ")");
    return number;
}

std::string StepFields::NewSection(const char* field)
{
    if (_Rules) {
        Describe(field, "new id", "optional", "an id not used elsewhere in the file; names the new section");
        return std::string();
    }
    const std::string id = Text(field, false);
    if (id.empty()) return id;
    _Structure->NewId(id, _Pointer + "/" + field, "section");
    _Sections->insert(id);
    return id;
}

std::string StepFields::Section(const char* field)
{
    if (_Rules) {
        Describe(field, "section id", "required", "an id an earlier step gave with \"as\", or null");
        return std::string();
    }
    const json* value = Field(field);
    if (!value || value->is_null()) return std::string();
    const std::string id = _Structure->Text(*_Entry, _Pointer, field, true);
    if (!_Sections->count(id)) Refuse(field, "\"" + id + "\" is no section made by an earlier step (\"as\")");
    return id;
}

bool StepFields::OneOf(const char* first, const char* second, const std::string& reason)
{
    if (_Rules) {
        Describe(first, "section id", std::string("one of \"") + first + "\" and \"" + second + "\"",
                 "an id an earlier step gave with \"as\", or null");
        Describe(second, "text", std::string("one of \"") + first + "\" and \"" + second + "\"",
                 "a port name of the reference");
        return true;
    }
    const bool hasFirst = _Entry->contains(first);
    if (hasFirst == _Entry->contains(second)) _Structure->Refuse(_Pointer, reason);
    _Known.insert(first);
    _Known.insert(second);
    return hasFirst;
}

void StepFields::Finish() const { _Structure->OnlyFields(*_Entry, _Pointer, _Known); }
