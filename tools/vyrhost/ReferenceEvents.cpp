/*
 * Keeps a stack of frames, one for each open object or array, to know what the next event means. A
 * key marks the field awaited in the top frame, a scalar is stored according to that field, and a
 * start event pushes a frame. An end event pops it, checks what was gathered and moves the
 * finished part into _Reference, which goes to _Take when its own object closes. The part being
 * read sits in a single _Feature, _Port or _Extension, which is enough because none of them nests
 * in its own kind. Any handler that returns false ends the parse.
 */
#include "ReferenceEvents.h"

#include <algorithm>
#include <climits>
#include <string_view>
#include <unordered_set>

#include "StructureReader.h"

using Field = ReferenceEvents::Field;

namespace {

// The field a key names; None for a key the reader knows nowhere.
Field FieldNamed(std::string_view name)
{
    static const std::pair<std::string_view, Field> fields[] = {
        {"id", Field::Id},
        {"kind", Field::Kind},
        {"name", Field::Name},
        {"target", Field::Target},
        {"knowledgeType", Field::KnowledgeType},
        {"throughPLO", Field::ThroughPLO},
        {"origin", Field::Origin},
        {"normal", Field::Normal},
        {"at", Field::At},
        {"direction", Field::Direction},
        {"length", Field::Length},
        {"position", Field::Position},
        {"representation", Field::Representation},
        {"attributes", Field::Attributes},
        {"features", Field::Features},
        {"ports", Field::Ports},
        {"discipline", Field::Discipline},
        {"extensions", Field::Extensions},
        {"lateType", Field::LateType},
    };
    for (const auto& [known, field] : fields)
        if (known == name) return field;
    // None is zero, so the mask test in key refuses an unknown key without a case of its own.
    return Field::None;
}

// The fields each kind of object may hold. A bit can serve in several masks, as Id does for
// references and features, because the fields seen are kept per frame.
constexpr std::uint32_t ReferenceFields = Field::Id | Field::Name | Field::Representation | Field::Discipline |
                                          Field::Attributes | Field::Features | Field::Ports | Field::Extensions;
constexpr std::uint32_t FeatureFields = Field::Id | Field::Kind | Field::At | Field::Origin | Field::Normal |
                                        Field::Direction | Field::Length | Field::Position;
constexpr std::uint32_t PortFields =
    Field::Name | Field::KnowledgeType | Field::Target | Field::ThroughPLO | Field::Attributes;
constexpr std::uint32_t ExtensionFields = Field::LateType | Field::KnowledgeType;

}  // namespace

bool ReferenceEvents::Open(In in, Field field)
{
    // The parent's awaited field is used up here, so callers must read it first. They pass it by
    // value, since push_back may move the frames and leave their reference to the top one
    // dangling.
    if (!_Frames.empty()) _Frames.back().field = None;
    _Frames.push_back(Frame{in, 0, field});
    return true;
}

bool ReferenceEvents::start_object(std::size_t)
{
    // An object with no frame open is a new reference. The description was moved out when the last
    // one ended, so it and its flags start afresh.
    if (_Frames.empty()) {
        _Reference = ReferenceDescription();
        _NameGiven = _DisciplineGiven = false;
        return Open(In::Reference);
    }
    Frame& top = _Frames.back();
    switch (top.in) {
    case In::Reference:
        if (top.field != Field::Attributes) return false;
        _AttributesOf = &_Reference.attributes;
        return Open(In::Attributes);
    case In::Port:
        if (top.field != Field::Attributes) return false;
        _AttributesOf = &_Port.attributes;
        return Open(In::Attributes);
    case In::Attributes:
        if (top.field != Field::Named) return false;
        return Open(In::Attribute);
    case In::Features: _Feature = FeatureDescription(); return Open(In::Feature);
    case In::Ports: _Port = PortDescription(); return Open(In::Port);
    case In::Extensions: _Extension = ExtensionDescription(); return Open(In::Extension);
    default: return false;
    }
}

bool ReferenceEvents::start_array(std::size_t)
{
    if (_Frames.empty()) return false;
    const Frame& top = _Frames.back();
    if (top.in == In::Reference) {
        if (top.field == Field::Features) return Open(In::Features);
        if (top.field == Field::Ports) return Open(In::Ports);
        if (top.field == Field::Extensions) return Open(In::Extensions);
        return false;
    }
    // The coordinate fields share one bit test and one buffer; end_array copies the buffer to the
    // vector of the field kept in the frame.
    if (top.in == In::Feature && (top.field & (Field::At | Field::Origin | Field::Normal | Field::Direction))) {
        _CoordinateCount = 0;
        return Open(In::Coordinates, top.field);  // the frame keeps which field it fills
    }
    return false;
}

bool ReferenceEvents::key(string_t& name)
{
    Frame& top = _Frames.back();
    // Attribute names are free, so no mask applies and a repeated name passes here;
    // SortedAndUnique finds it when the owner closes. The entry is appended before its value
    // comes, so back() is the attribute being filled.
    if (top.in == In::Attributes) {
        AttributeDescription attribute;
        attribute.name = std::move(name);
        _AttributesOf->push_back(std::move(attribute));
        top.field = Field::Named;
        return true;
    }
    if (top.in == In::Attribute) {
        // One member only, whose key is the attribute's kind.
        if (top.seen != 0 || (name != "string" && name != "integer" && name != "length")) return false;
        // Here seen is a mere flag, tested only against zero: a second member is refused above,
        // and an empty object in end_object.
        top.seen = 1;
        _AttributesOf->back().kind = std::move(name);
        top.field = Field::Kind;
        return true;
    }
    // Keys come only inside objects, and after the kinds tested here and above only an extension
    // is left.
    const std::uint32_t allowed = top.in == In::Reference ? ReferenceFields
                                  : top.in == In::Feature ? FeatureFields
                                  : top.in == In::Port    ? PortFields
                                                          : ExtensionFields;
    const Field field = FieldNamed(name);
    // The first test refuses unknown and misplaced keys alike, such as "origin" in a port; the
    // second refuses a key given twice in one object.
    if (!(allowed & field) || (top.seen & field)) return false;
    top.seen |= field;
    top.field = field;
    return true;
}

// The parser reports 5 as unsigned and -5 as signed, so both types are taken. 5.0 is a float and
// is refused, as is 2147483648, one beyond the range; whole is then left as it was.
bool ReferenceEvents::Whole(const Value& value, int& whole)
{
    if (value.type == Type::Unsigned && value.natural <= INT32_MAX) {
        whole = static_cast<int>(value.natural);
        return true;
    }
    if (value.type == Type::Signed && value.whole >= INT32_MIN && value.whole <= INT32_MAX) {
        whole = static_cast<int>(value.whole);
        return true;
    }
    return false;
}

bool ReferenceEvents::Scalar(const Value& value)
{
    if (_Frames.empty()) return false;
    Frame& top = _Frames.back();
    const Field field = top.field;
    // The awaited field is cleared once copied, but a coordinates frame keeps its own: every
    // number of the array belongs to it, and end_array still needs it.
    if (top.in != In::Coordinates) top.field = None;
    const bool text = value.type == Type::String;
    const bool someText = text && !value.text->empty();
    const bool number = value.type == Type::Signed || value.type == Type::Unsigned || value.type == Type::Float;
    switch (top.in) {
    case In::Reference:
        if (field == Field::Id && someText) {
            _Reference.id = std::move(*value.text);
        } else if (field == Field::Name && (text || value.type == Type::Null)) {
            // An empty name counts as given, a null one does not; FinishReference then uses the id
            // instead.
            _NameGiven = text;
            if (text) _Reference.name = std::move(*value.text);
        } else if (field == Field::Representation && value.type == Type::Boolean) {
            _Reference.representation = value.flag;
        } else if (field == Field::Discipline && (text || value.type == Type::Null)) {
            // Unlike a null name, a null discipline counts as given and becomes an attribute with
            // empty text.
            _DisciplineGiven = true;
            _Discipline = text ? std::move(*value.text) : std::string();
        } else {
            return false;
        }
        return true;
    case In::Feature:
        if (field == Field::Id && someText) {
            _Feature.id = std::move(*value.text);
        } else if (field == Field::Kind && someText) {
            _Feature.kind = std::move(*value.text);
        } else if (field == Field::Length && number) {
            _Feature.length = value.number;
        } else if (field == Field::Position) {
            return Whole(value, _Feature.position);
        } else {
            return false;
        }
        return true;
    case In::Coordinates:
        // A fourth number is refused before it could be written past the end of the vector.
        if (!number || _CoordinateCount == 3) return false;
        _Coordinates[_CoordinateCount++] = value.number;
        return true;
    case In::Port:
        if (field == Field::Name && someText) {
            _Port.name = std::move(*value.text);
        } else if (field == Field::KnowledgeType && (text || value.type == Type::Null)) {
            // A null is accepted and leaves the value of the fresh PortDescription, as if the key
            // were absent.
            if (text) _Port.knowledgeType = std::move(*value.text);
        } else if (field == Field::Target && (text || value.type == Type::Null)) {
            if (text) _Port.target = std::move(*value.text);
        } else if (field == Field::ThroughPLO && value.type == Type::Boolean) {
            _Port.throughPLO = value.flag;
        } else {
            return false;
        }
        return true;
    case In::Extension:
        // The key mask admits only lateType and knowledgeType here, so testing for one of them
        // settles which is meant.
        if (!someText) return false;
        (field == Field::LateType ? _Extension.lateType : _Extension.knowledgeType) = std::move(*value.text);
        return true;
    case In::Attribute: {
        AttributeDescription& attribute = _AttributesOf->back();
        // Null is valid for each attribute kind: the kind stays known and hasValue tells that
        // nothing was given.
        attribute.hasValue = value.type != Type::Null;
        if (!attribute.hasValue) return true;
        if (attribute.kind == "string" && text) {
            attribute.text = std::move(*value.text);
            return true;
        }
        if (attribute.kind == "integer") return Whole(value, attribute.integer);
        if (attribute.kind == "length" && number) {
            attribute.length = value.number;
            return true;
        }
        return false;
    }
    default: return false;
    }
}

bool ReferenceEvents::end_array()
{
    // Copied, not referenced, because pop_back destroys the frame.
    const Frame closed = _Frames.back();
    _Frames.pop_back();
    if (closed.in != In::Coordinates) return true;
    // Scalar has already refused a fourth number, so this leaves exactly three.
    if (_CoordinateCount != 3) return false;
    switch (closed.field) {
    case Field::At: _At = _Coordinates; break;
    case Field::Origin: _Origin = _Coordinates; break;
    case Field::Normal: _Normal = _Coordinates; break;
    // Only direction remains, as start_array opens coordinates for no other field.
    default: _Direction = _Coordinates; break;
    }
    return true;
}

bool ReferenceEvents::end_object()
{
    const Frame closed = _Frames.back();
    _Frames.pop_back();
    switch (closed.in) {
    case In::Reference: return FinishReference(closed.seen);
    case In::Attribute: return closed.seen != 0;
    case In::Feature: return FinishFeature(closed.seen);
    case In::Port: return FinishPort(closed.seen);
    case In::Extension:
        if ((closed.seen & ExtensionFields) != ExtensionFields) return false;
        _Reference.extensions.push_back(std::move(_Extension));
        return true;
    default: return true;  // the attributes, sorted with their owner
    }
}

// Attributes read back in the order of their names, as the reader's values hold them; a name
// twice is a key twice.
bool ReferenceEvents::SortedAndUnique(std::vector<AttributeDescription>& attributes)
{
    std::sort(attributes.begin(), attributes.end(),
              [](const AttributeDescription& a, const AttributeDescription& b) { return a.name < b.name; });
    // Sorting has put equal names side by side, so comparing neighbours is enough: b, a, b becomes
    // a, b, b.
    return std::adjacent_find(attributes.begin(), attributes.end(),
                              [](const AttributeDescription& a, const AttributeDescription& b) {
                                  return a.name == b.name;
                              }) == attributes.end();
}

// Runs at the object's end because the kind may come after the fields it governs. The coordinate
// vectors are not reset between features, so each branch must check seen before copying one;
// otherwise a plane without an origin would take that of an earlier feature.
bool ReferenceEvents::FinishFeature(std::uint32_t seen)
{
    if (!(seen & Field::Id) || !(seen & Field::Kind)) return false;
    constexpr std::uint32_t named = Field::Id | Field::Kind;
    FeatureDescription& feature = _Feature;
    if (feature.kind == "point") {
        if (seen != (named | Field::At)) return false;
        feature.origin = _At;
    } else if (feature.kind == "plane") {
        if (seen != (named | Field::Origin | Field::Normal)) return false;
        feature.origin = _Origin;
        feature.vector = _Normal;
        if (StructureReader::DirectionFault(feature.vector)) return false;
    } else if (feature.kind == "line") {
        constexpr std::uint32_t needed = named | Field::Origin | Field::Direction;
        // Length is optional, so an exact comparison will not do: the first test asks for the
        // needed fields, the second refuses extras, such as "at".
        if ((seen & needed) != needed || (seen & ~(needed | Field::Length)) != 0) return false;
        feature.origin = _Origin;
        feature.vector = _Direction;
        if (StructureReader::DirectionFault(feature.vector)) return false;
        if ((seen & Field::Length) && !(feature.length > 0.0)) return false;
        if (!StructureReader::LineEndsInRange(feature)) return false;
    } else if (feature.kind == "axis-system") {
        if (seen != (named | Field::Origin)) return false;
        feature.origin = _Origin;
    } else if (feature.kind == "reference-plane") {
        if (seen != (named | Field::Position) || feature.position < 1 || feature.position > 3) return false;
    } else {
        return false;
    }
    _Reference.features.push_back(std::move(feature));
    return true;
}

bool ReferenceEvents::FinishPort(std::uint32_t seen)
{
    if (!(seen & Field::Name) || !SortedAndUnique(_Port.attributes)) return false;
    _Reference.ports.push_back(std::move(_Port));
    return true;
}

bool ReferenceEvents::FinishReference(std::uint32_t seen)
{
    ReferenceDescription& reference = _Reference;
    if (!(seen & Field::Id) || !SortedAndUnique(reference.attributes)) return false;
    // Covers both an absent and a null name.
    if (!_NameGiven) reference.name = reference.id;
    // Appended after the sort, so the discipline stands last and not in name order.
    if (_DisciplineGiven) {
        AttributeDescription discipline;
        discipline.name = "V_discipline";
        discipline.kind = "string";
        discipline.hasValue = true;
        discipline.text = std::move(_Discipline);
        reference.attributes.push_back(std::move(discipline));
    }
    // Can only be tested here, since "representation" may follow the features in the text.
    if (!reference.representation && !reference.features.empty()) return false;
    // Port names unique within the reference.
    const std::vector<PortDescription>& ports = reference.ports;
    // Up to 16 ports take at most 120 comparisons and no allocation; beyond that a hash set avoids
    // quadratic growth.
    if (ports.size() <= 16) {
        for (std::size_t i = 0; i < ports.size(); ++i)
            for (std::size_t k = i + 1; k < ports.size(); ++k)
                if (ports[i].name == ports[k].name) return false;
    } else {
        // The views point into the ports' own names, so the set must be gone before the reference
        // is moved away below.
        std::unordered_set<std::string_view> names;
        names.reserve(ports.size());
        for (const PortDescription& port : ports)
            if (!names.insert(port.name).second) return false;
    }
    return _Take(std::move(reference));
}
