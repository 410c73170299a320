/*
 * Reads a step's arguments for the step structs in one of three modes, chosen by the constructor:
 * from the parsed document (_Entry), from the fields the parser's events gathered (_Given), or,
 * with _Rules, reading nothing and recording a description of the fields asked for. A reader
 * fetches its value, checks it and returns it or refuses: with the field and the reason in the
 * parsed mode, by throwing Stopped in the events mode. Both reading modes note which fields were
 * asked for, so Finish must come after the last reader; it refuses a step that holds any other
 * field.
 */
#include "StepFields.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <string_view>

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

// {0, 1} gives "0 or 1", {0, 1, 2} gives "0, 1 or 2".
std::string Listed(const std::vector<int>& values)
{
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i)
        text += (i == 0 ? "" : i + 1 == values.size() ? " or " : ", ") + std::to_string(values[i]);
    return text;
}

}  // namespace

// Steps count from 1 and JSON pointers from 0, so step 1 is "/steps/0". The four names in _Known
// may stand in any step without a reader asking for them. The structure, the entry and the set are
// kept as pointers and must outlive this object.
StepFields::StepFields(StructureReader& structure, const json& entry, int index, std::set<std::string>& sections)
    : _Structure(&structure), _Entry(&entry),
      _Pointer("/steps/" + std::to_string(index - 1)), _Known{"do", "on", "expect", "note"}, _Sections(&sections)
{
}

// Unlike the constructor above, this one marks no names: "do", "on", "expect" and "note", where
// given, must be asked for too, or Finish stops the reading.
StepFields::StepFields(StructureReader& structure, std::span<const StepEvents::Field> given,
                       std::set<std::string>& sections)
    : _Structure(&structure), _Given(given), _Sections(&sections)
{
}

// Only _Rules is set, so the readers must return before they touch the structure, the fields or
// the sections; what they return is a placeholder.
StepFields::StepFields(std::vector<FieldRule>& rules) : _Rules(&rules) {}

void StepFields::Describe(const char* field, const std::string& kind, const std::string& need,
                          const std::string& allowed)
{
    // The first description of a field stays. RemoveSectionStep relies on it: OneOf describes
    // "section" as one of two fields, and the call of Section that follows would describe it as
    // required.
    for (const FieldRule& rule : *_Rules)
        if (rule.field == field) return;
    _Rules->push_back({field, kind, need, allowed});
}

// The position found is also the field's bit in _Read: position 3 is bit value 8. StepEvents stops
// at more than 32 fields, which keeps the shifts within 32 bits.
int StepFields::Given(const char* field) const
{
    const std::string_view name(field);
    for (std::size_t i = 0; i < _Given.size(); ++i)
        if (_Given[i].name == name) return static_cast<int>(i);
    return -1;
}

bool StepFields::Has(const char* field) const { return _Entry ? _Entry->contains(field) : Given(field) >= 0; }

void StepFields::Known(const char* field)
{
    if (_Entry) {
        _Known.insert(field);
    } else if (const int at = Given(field); at >= 0) {
        _Read |= 1u << at;
    }
}

// Null means the field is missing; a null in the file comes back as a Value of type Null. In the
// parsed mode the result points to _Member, which the next call overwrites, so a caller must be
// done with it before it reads another field.
const StepEvents::Value* StepFields::Field(const char* field)
{
    if (!_Entry) {
        const int at = Given(field);
        if (at < 0) return nullptr;
        _Read |= 1u << at;
        return &_Given[at].value;
    }
    _Known.insert(field);
    auto found = _Entry->find(field);
    if (found == _Entry->end()) return nullptr;
    // The member as the readers look at it.
    const json& member = *found;
    // Cleared first, so that no text or flag of the field read before remains; a null member needs
    // nothing more.
    _Member = Value();
    switch (member.type()) {
    case json::value_t::null: break;
    case json::value_t::boolean:
        _Member.type = Value::Type::Boolean;
        _Member.flag = member.get<bool>();
        break;
    case json::value_t::number_integer:
        _Member.type = Value::Type::Signed;
        _Member.whole = member.get<std::int64_t>();
        break;
    case json::value_t::number_unsigned:
        _Member.type = Value::Type::Unsigned;
        _Member.natural = member.get<std::uint64_t>();
        break;
    case json::value_t::number_float: _Member.type = Value::Type::Float; break;
    case json::value_t::string:
        _Member.type = Value::Type::String;
        _Member.text = member.get<std::string>();
        break;
    default: _Member.type = Value::Type::Other; break;
    }
    // Whole numbers get a double as well, so Length takes 2 as it takes 2.0.
    if (_Member.IsNumber()) _Member.number = member.get<double>();
    return &_Member;
}

// Callers count on this not returning: Length, for one, reads value->type right after refusing a
// missing field.
void StepFields::Refuse(const char* field, const std::string& reason) const
{
    if (!_Entry) throw Stopped();
    _Structure->Refuse(_Pointer + "/" + field, reason);
}

// With _Lenient set this returns and the caller goes on with the value, so what follows a call
// must cope with it.
void StepFields::RefuseUnlessLenient(const char* field, const std::string& reason) const
{
    if (!_Lenient) Refuse(field, reason + LenientHint);
}

void StepFields::OnlyFields(const std::set<std::string>& allowed) const
{
    // Read quietly, a field no reader asks for stops the reading at Finish: every field the step's
    // action knows is asked for by its readers.
    if (_Entry) _Structure->OnlyFields(*_Entry, _Pointer, allowed);
}

// "required" is about a missing field only: an explicit null gives the empty id either way.
std::string StepFields::Element(const char* field, bool required, const char* kind)
{
    if (_Rules) {
        Describe(field, "feature id", required ? "required" : "optional",
                 std::string("a feature of kind \"") + kind + "\"" +
                     (std::string(kind) == "plane" ? " or \"reference-plane\"" : "") +
                     " (another kind only where a failure is expected), or null for an empty handle");
        return std::string();
    }
    const Value* value = Field(field);
    if (!value) {
        if (required) Refuse(field, std::string("the id of ") + Article(kind) + " feature (or null) is required");
        return std::string();
    }
    if (value->type == Value::Type::Null) return std::string();
    // Every feature has a kind: none for an id that names no feature.
    const std::string found = value->type == Value::Type::String ? _Structure->FeatureKind(value->text) : std::string();
    if (found.empty()) Refuse(field, "must name a feature of this file (or be null)");
    const std::string& id = value->text;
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
    // StructureReader::Text does not go through Field, so the name is marked here; otherwise
    // Finish would refuse it.
    if (_Entry) {
        Known(field);
        return _Structure->Text(*_Entry, _Pointer, field, required);
    }
    // As StructureReader::Text reads a member.
    const Value* value = Field(field);
    if (!value || value->type == Value::Type::Null) {
        if (required) throw Stopped();
        return std::string();
    }
    if (value->type != Value::Type::String || (required && value->text.empty())) throw Stopped();
    return value->text;
}

// Unlike Text, this keeps a missing or null field (none) apart from "", which comes back as a
// value.
std::optional<std::string> StepFields::OptionalText(const char* field)
{
    if (_Rules) {
        Describe(field, "text", "optional", "");
        return std::nullopt;
    }
    const Value* value = Field(field);
    if (!value || value->type == Value::Type::Null) return std::nullopt;
    if (value->type != Value::Type::String) Refuse(field, "must be a string");
    return value->text;
}

std::string StepFields::KeptText(const char* field, bool required)
{
    std::string text = Text(field, required);
    // The model keeps it, and a model is read back through the platform's builders, which end a
    // text at a null character: a model saved with one would not read back whole.
    if (!_Rules) NoNull(field, text);
    return text;
}

void StepFields::NoNull(const char* field, const std::string& text) const
{
    if (text.find('\0') == std::string::npos) return;
    if (!_Entry) throw Stopped();
    _Structure->NoNull(text, _Pointer + "/" + field);
}

std::string StepFields::KnowledgeType(const char* field)
{
    if (_Rules) {
        Describe(field, "knowledge type", "optional", "a type of the platform or of the file's \"types\"");
        return std::string();
    }
    const std::string type = Text(field, false);
    // The platform looks a type up by its name up to a null character: another type's, maybe.
    NoNull(field, type);
    // An empty type passes: it means that none was given.
    if (!type.empty() && !_Structure->KnownType(type))
        Refuse(field, "\"" + type + "\" is no knowledge type of the platform or of this file");
    return type;
}

// The sign is not checked: zero and negative lengths are returned. A null gives none, and only
// when _Lenient is set.
std::optional<double> StepFields::Length(const char* field)
{
    if (_Rules) {
        Describe(field, "length", "required", "a number in metres; null (no value) only where a failure is expected");
        return 0.0;
    }
    const Value* value = Field(field);
    if (!value) Refuse(field, "a length in metres (or null) is required");
    if (value->type == Value::Type::Null) {
        RefuseUnlessLenient(field, "is null, a length without value, which the module refuses");
        return std::nullopt;
    }
    if (!value->IsNumber() || !std::isfinite(value->number)) Refuse(field, "must be a length in metres or null");
    return value->number;
}

// Three checks in turn: whole, within int, listed. With {0, 1}, 2.0 is refused because it was
// parsed as a float, 3000000000 because it exceeds int, both even when lenient; 7 passes only when
// lenient.
int StepFields::Integer(const char* field, const std::vector<int>& allowed)
{
    if (_Rules) {
        Describe(field, "whole number", "required",
                 Listed(allowed) + "; any other int only where a failure is expected");
        return 0;
    }
    const Value* value = Field(field);
    if (!value || !value->IsWhole()) Refuse(field, "a whole number is required (" + Listed(allowed) + ")");
    // An unsigned value sits in natural and leaves whole at 0, so the type decides which member is
    // compared.
    const bool inRange = value->type == Value::Type::Unsigned ? value->natural <= static_cast<std::uint64_t>(INT_MAX)
                                                              : value->whole >= INT_MIN && value->whole <= INT_MAX;
    if (!inRange) Refuse(field, "is out of range (a whole number from -2147483648 to 2147483647)");
    const int number = static_cast<int>(value->type == Value::Type::Unsigned ? static_cast<std::int64_t>(value->natural)
                                                                             : value->whole);
    // An empty list allows every int.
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
    // A later step names a section by its id: the id is another step's section's as little as
    // another object's.
    const bool again = _Sections->count(id) != 0;
    if (!_Entry) {
        if (again || _Structure->Taken(id)) throw Stopped();
    } else {
        const std::string at = _Pointer + "/" + field;
        _Structure->NewId(id, at, "section");
        if (again) _Structure->Refuse(at, "the id \"" + id + "\" is used twice (here for a section)");
    }
    // Added only once the id has passed. Section looks ids up in this set, so steps must be read
    // in file order for a step to name only sections made before it.
    _Sections->insert(id);
    return id;
}

std::string StepFields::Section(const char* field)
{
    if (_Rules) {
        Describe(field, "section id", "required", "an id an earlier step gave with \"as\", or null");
        return std::string();
    }
    const Value* value = Field(field);
    if (!value || value->type == Value::Type::Null) return std::string();
    // The null case is gone by now, so "required" here refuses an empty text and a value that is
    // no string.
    const std::string id = Text(field, true);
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
    const bool hasFirst = Has(first);
    // Equal answers mean both fields or neither. A field given as null counts as present, so
    // "section": null still chooses the section. The refusal points to the whole step, as no
    // single field is at fault.
    if (hasFirst == Has(second)) {
        if (!_Entry) throw Stopped();
        _Structure->Refuse(_Pointer, reason);
    }
    Known(first);
    Known(second);
    return hasFirst;
}

void StepFields::Finish() const
{
    if (_Entry) {
        // Every given field must have its bit set: with 5 fields the mask is 32 - 1 = 31. Shifting
        // a 32-bit value by 32 is undefined, hence the separate case for 32 fields.
        _Structure->OnlyFields(*_Entry, _Pointer, _Known);
    } else if (_Read != (_Given.size() == 32 ? ~0u : (1u << _Given.size()) - 1)) {
        throw Stopped();  // a field no reader asked for
    }
}
