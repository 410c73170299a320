/*
 * Turns a JSON document into a ModelDescription of types, references, instances and occurrences,
 * and refuses the first fault it meets with a JSON pointer to the place. Read does this on the
 * parsed root; or Stream goes first, taking the references one at a time as they are parsed, and
 * Read then adds only what follows them. The order matters: types and references come before
 * instances, instances before occurrences, and port targets last, because each step looks names up
 * in the sets filled earlier. References, features, instances and occurrences share one space of
 * ids. The code after a refusal relies on Refuse not returning.
 */
#include "StructureReader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

#include "Progress.h"
#include "ReferenceEvents.h"
#include "VYRModel.h"
#include "VYRSession.h"

using nlohmann::json;

namespace {

// The member of that name; null when the value is no object or has none. One look-up.
const json* Member(const json& object, const char* field)
{
    if (!object.is_object()) return nullptr;
    auto found = object.find(field);
    return found == object.end() ? nullptr : &*found;
}

// Whether the platform itself defines the knowledge type, as the stand-in answers: a session made
// for the question knows the platform's types only, and its answers are kept. While a session is
// open (the host's tests), that session answers, with the types added to it.
bool PlatformType(const std::string& name)
{
    // An open session may have types added to it, so its answers are not kept: they could be wrong
    // for the next session.
    if (VYRSession::Current()) return !!VYRModel::Type(name.c_str());
    // Keeps refusals as well as finds, so asking for the same name again opens no second session.
    static std::map<std::string, bool> answered;
    if (auto found = answered.find(name); found != answered.end()) return found->second;
    // Must stay alive while the type is looked up on the next line; it ends with this call.
    VYRSession session;
    return answered[name] = !!VYRModel::Type(name.c_str());
}

// A member's pointer: '~' and '/' in its key escaped.
std::string At(const std::string& pointer, const std::string& field)
{
    // The escapes are those of JSON Pointer: the field "a/b~c" under "/types/0" gives
    // "/types/0/a~1b~0c". Each character is replaced in a single pass, so the '~' of an escape
    // just written is not escaped again.
    std::string at = pointer + "/";
    for (char c : field) {
        if (c == '~')
            at += "~0";
        else if (c == '/')
            at += "~1";
        else
            at += c;
    }
    return at;
}
std::string At(const std::string& pointer, std::size_t index) { return pointer + "/" + std::to_string(index); }

// Folds ASCII letters only and does not depend on the locale; bytes of UTF-8 letters pass
// unchanged.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The edit distance between two names, letters compared without their case.
std::size_t Distance(const std::string& a, const std::string& b)
{
    // One row of the usual table is enough. After round i, row[j] is the number of edits from the
    // first i letters of a to the first j letters of b; at the start it is j, the letters to
    // insert into an empty name.
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        // The value up and to the left, which the single row is about to overwrite; it is carried
        // along in this variable.
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            // The cheapest of dropping a letter of a, inserting one of b, or replacing one by the
            // other, which is free when they match. Swapped letters cost two edits: "nmae" is at
            // distance 2 from "name".
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (Lower(a[i - 1]) == Lower(b[j - 1]) ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// Searches the string's whole length, so a null character in the middle is found, where a C string
// function would stop at it.
bool HoldsNull(const std::string& text) { return text.find('\0') != std::string::npos; }

bool HoldsNull(const std::vector<AttributeDescription>& attributes)
{
    for (const AttributeDescription& attribute : attributes)
        if (HoldsNull(attribute.name) || HoldsNull(attribute.text)) return true;
    return false;
}

// Whether a text of the reference that the platform takes as a C string holds a null character.
bool HoldsNull(const ReferenceDescription& reference)
{
    // The reference's id and the ports' targets are not looked at, as the whole reading does not
    // refuse them for a null character either, unless the id serves as the name.
    if (HoldsNull(reference.name) || HoldsNull(reference.attributes)) return true;
    for (const PortDescription& port : reference.ports)
        if (HoldsNull(port.name) || HoldsNull(port.knowledgeType) || HoldsNull(port.attributes)) return true;
    for (const ExtensionDescription& extension : reference.extensions)
        if (HoldsNull(extension.lateType) || HoldsNull(extension.knowledgeType)) return true;
    return false;
}

const char* TypeName(const json& value)
{
    // Signed, unsigned and floating numbers are separate kinds in the library and share the
    // default. The article is part of the text, which goes straight after "must be a string, not
    // ".
    switch (value.type()) {
    case json::value_t::null: return "null";
    case json::value_t::boolean: return "a boolean";
    case json::value_t::string: return "a string";
    case json::value_t::array: return "an array";
    case json::value_t::object: return "an object";
    default: return "a number";
    }
}

}  // namespace

// The length limit bounds the work, which grows with the product of both lengths. The best
// distance starts one above the largest accepted, because the comparison is strict: for "lenght",
// 6 letters, up to 2 edits are accepted, so it starts at 3, and "length" at distance 2 is found.
// On a tie the first name in the set's order stays. An empty result means that nothing was near
// enough.
std::string StructureReader::Nearest(const std::string& name, const std::set<std::string>& known)
{
    // A name differing in case only, else one within a third of its length (at least 2 edits).
    if (name.size() > 256) return std::string();
    std::string nearest;
    std::size_t best = std::max<std::size_t>(2, name.size() / 3) + 1;
    for (const std::string& candidate : known) {
        const std::size_t distance = Distance(name, candidate);
        const bool sameLetters = distance == 0;  // differs in case only
        if (sameLetters) return candidate;
        if (distance < best) {
            best = distance;
            nearest = candidate;
        }
    }
    return nearest;
}

const std::set<std::string>& StructureReader::StructureFields()
{
    // Holds the members that become part of the model. Since "format" and "version" are not among
    // them, a set of root fields given to Stream must add both, or its OnlyFields call would
    // refuse them.
    static const std::set<std::string> fields = {"types", "references", "instances", "occurrences"};
    return fields;
}

// A false result means that nothing was kept and gives no reason; the whole reading can then find
// the fault and its place. Faults in the format, the root's fields or the types are refused from
// here directly.
bool StructureReader::Stream(const char* format, int version, const std::set<std::string>& rootFields,
                             const JsonDocument::Apart& also)
{
    ReferenceEvents events([this](ReferenceDescription&& reference) { return Take(std::move(reference)); });
    if (!_Document.ParseApart({"references", &events}, also, _Streamed)) return Abandon();
    // Non-null is also how Read knows that the references are already in the model.
    _Values = &_Streamed;
    // What the whole reading checks before the references, in its order: refused alike.
    RequireFormat(format, version);
    OnlyFields(_Streamed, "", rootFields);
    ReadTypes();
    // Called for its checks alone, that the member is there and is an array; the references
    // themselves went through Take.
    Array(_Streamed, "", "references", true);
    // A type may be declared after the references that use it, so Take only collects the names and
    // they are looked up once ReadTypes is done. A collected name no longer knows its port, hence
    // no refusal with a pointer here.
    for (const std::string& type : _PortTypes)
        if (!KnownType(type)) return Abandon();
    return true;
}

// Returns false so that Stream can give up in one statement. Instances and occurrences need no
// clearing, since Stream reads neither.
bool StructureReader::Abandon()
{
    // Nothing of it kept for the reading that refuses.
    _Model = ModelDescription();
    _Features.clear();
    _References.clear();
    _Types.clear();
    _PortTypes.clear();
    _Streamed = json();
    // Back to null, so that a later Read goes through the whole document.
    _Values = nullptr;
    return false;
}

// Applies the rules for ids and null characters that ReadReference applies, but answers false
// where that one refuses, as there is no pointer to report here.
bool StructureReader::Take(ReferenceDescription&& reference)
{
    if (Taken(reference.id) || HoldsNull(reference)) return false;
    // Entered before the features are looked at, so a feature carrying its own reference's id
    // counts as taken.
    _References.insert(reference.id);
    for (const FeatureDescription& feature : reference.features) {
        if (Taken(feature.id)) return false;
        _Features.emplace(feature.id, feature.kind);
    }
    for (const PortDescription& port : reference.ports) _PortTypes.insert(port.knowledgeType);
    // Comes last because the move empties the reference, and the loops above still need it.
    _Model.references.push_back(std::move(reference));
    return true;
}

// The model is moved out on both ways, so a reader gives its result once.
ModelDescription StructureReader::Read()
{
    // CheckNamesFromIds is left out on this way, because Take turned away references whose name
    // holds a null character.
    if (_Values) {  // streamed: the references are read
        ReadInstances();
        ReadOccurrences();
        CheckTargets();
        return std::move(_Model);
    }
    // On this way Read checks neither the format nor the root's fields; a caller wanting that has
    // to do it beforehand.
    const json& root = _Document.Root();
    if (!root.is_object()) Refuse("", "the document must be a JSON object");
    ReadTypes();
    const json& references = Array(root, "", "references", true);
    Progress::Phase progress("checking " + _Document.Path(), references.size(), "references");
    _References.reserve(references.size());
    for (std::size_t i = 0; i < references.size(); ++i) {
        ReadReference(references[i], At("/references", i));
        _Document.Release(references[i]);  // described: its values are not read again
        progress.Advance();
    }
    // Waits until the last reference is read, so an id used twice is refused before a null
    // character in a name taken from an id.
    CheckNamesFromIds();
    ReadInstances();
    ReadOccurrences();
    CheckTargets();
    return std::move(_Model);  // handed over, not copied
}

void StructureReader::RequireFormat(const char* format, int version) const
{
    const json& root = Values();
    if (!root.is_object()) Refuse("", "the document must be a JSON object");
    std::string found = Text(root, "", "format", true);
    if (found != format) Refuse("/format", "is \"" + found + "\", expected \"" + format + "\"");
    // A version written as 1.0 is a floating number to the library and is refused like a missing
    // one.
    if (!root.contains("version") || !root["version"].is_number_integer())
        Refuse("/version", "a whole-number format version is required");
    const json& given = root["version"];
    // Compared as a JSON value and not narrowed to int first, so 4294967297 cannot pass for
    // version 1.
    if (given != version)
        Refuse("/version", "format version " + given.dump() + " is not supported (this host reads version " +
                               std::to_string(version) + ")");
}

// The value must already be known to be an object, since key() fails on the iterator of an array;
// callers test that first. Stops at the first unknown field in the object's order. A line with
// "lenght" is answered with the suggestion "length".
void StructureReader::OnlyFields(const json& object, const std::string& pointer,
                                 const std::set<std::string>& allowed) const
{
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (allowed.count(it.key()) != 0) continue;
        const std::string nearest = Nearest(it.key(), allowed);
        Refuse(At(pointer, it.key()),
               nearest.empty() ? std::string("unknown field") : "unknown field (did you mean \"" + nearest + "\"?)");
    }
}

// A field left out and one given as null are treated alike: refused when required, else replaced
// by the fallback. An empty string is different: refused when required, but kept as it is when
// optional, without taking the fallback.
std::string StructureReader::Text(const json& object, const std::string& pointer, const char* field, bool required,
                                  const std::string& otherwise) const
{
    const json* member = Member(object, field);
    if (!member || member->is_null()) {
        if (required) Refuse(At(pointer, field), "a string is required");
        return otherwise;
    }
    const json& value = *member;
    if (!value.is_string()) Refuse(At(pointer, field), std::string("must be a string, not ") + TypeName(value));
    std::string text = value.get<std::string>();
    if (required && text.empty()) Refuse(At(pointer, field), "must not be empty");
    return text;
}

std::string StructureReader::PlatformText(const json& object, const std::string& pointer, const char* field,
                                          bool required, const std::string& otherwise) const
{
    // The check runs on the fallback too, as it is made on whatever text comes back.
    std::string text = Text(object, pointer, field, required, otherwise);
    NoNull(text, At(pointer, field));
    return text;
}

void StructureReader::NoNull(const std::string& text, const std::string& pointer) const
{
    if (HoldsNull(text))
        Refuse(pointer, "must not hold a null character (\\u0000), which the platform reads as its end");
}

// Unlike Text, this does not take null for a field left out: null is refused as no boolean.
bool StructureReader::Flag(const json& object, const std::string& pointer, const char* field, bool otherwise) const
{
    const json* member = Member(object, field);
    if (!member) return otherwise;
    const json& value = *member;
    if (!value.is_boolean()) Refuse(At(pointer, field), std::string("must be true or false, not ") + TypeName(value));
    return value.get<bool>();
}

// Has no fallback, so callers of an optional number test for the field first. Whole numbers are
// accepted and converted.
double StructureReader::Number(const json& object, const std::string& pointer, const char* field) const
{
    const json* member = Member(object, field);
    if (!member || !member->is_number()) Refuse(At(pointer, field), "a number is required");
    return member->get<double>();
}

// Takes integers that fit in 32 bits. 2147483647 passes, 2147483648 is refused as out of range,
// and 3.0 is refused as no whole number because it is held as a floating one.
int StructureReader::Whole(const json& object, const std::string& pointer, const char* field) const
{
    const json* member = Member(object, field);
    if (!member || !member->is_number_integer()) Refuse(At(pointer, field), "a whole number is required");
    const json& value = *member;
    // A number above the largest signed 64-bit value is held unsigned: read as signed it would wrap.
    const bool inRange = value.is_number_unsigned()
                             ? value.get<std::uint64_t>() <= INT32_MAX
                             : value.get<std::int64_t>() >= INT32_MIN && value.get<std::int64_t>() <= INT32_MAX;
    if (!inRange)
        Refuse(At(pointer, field), value.dump() + " is out of range (" + std::to_string(INT32_MIN) + " to " +
                                       std::to_string(INT32_MAX) + ")");
    // Cannot lose anything, as the value was just shown to lie within 32 bits.
    return static_cast<int>(value.get<std::int64_t>());
}

// nonNull is meant for directions, which must have a usable length; positions pass false, since
// the point 0, 0, 0 is a valid place.
Vector3 StructureReader::Vector(const json& object, const std::string& pointer, const char* field, bool nonNull) const
{
    // The pointer is spelled out only for a refusal.
    const auto at = [&] { return At(pointer, field); };
    const json* member = Member(object, field);
    if (!member) Refuse(at(), "three coordinates [x, y, z] are required");
    const json& value = *member;
    if (!value.is_array() || value.size() != 3) Refuse(at(), "must be three coordinates [x, y, z]");
    Vector3 vector{};
    for (std::size_t i = 0; i < 3; ++i) {
        if (!value[i].is_number()) Refuse(At(at(), i), "must be a number");
        vector[i] = value[i].get<double>();
    }
    if (nonNull)
        if (const char* fault = DirectionFault(vector)) Refuse(at(), fault);
    return vector;
}

// Returns null for a usable direction, else the reason, worded to follow a pointer. Components
// that are not zero can still fail: 1e-200 squared underflows to 0, and 1e200 squared overflows to
// infinity. The exact zero vector is tested first so that it gets its own wording.
const char* StructureReader::DirectionFault(const Vector3& vector)
{
    if (vector[0] == 0.0 && vector[1] == 0.0 && vector[2] == 0.0) return "must not be the null vector";
    // The platform takes a direction by its length, the root of the sum of the squares: that sum
    // must neither vanish nor overflow.
    const double norm = std::sqrt(vector[0] * vector[0] + vector[1] * vector[1] + vector[2] * vector[2]);
    if (norm == 0.0) return "is too short to give a direction (its squared length is below the smallest double)";
    if (!std::isfinite(norm)) return "is too long to give a direction (its squared length overflows a double)";
    return nullptr;
}

// The vector must have passed DirectionFault, because it is divided by its length here. An origin
// at x = 1e308 with direction 1, 0, 0 and length 1e308 would end at 2e308, which is infinite, so
// the answer is false. When the file gives no length, the description's own default is used.
bool StructureReader::LineEndsInRange(const FeatureDescription& line)
{
    // The platform puts the end at origin + length times the unit direction: it must be a point.
    const Vector3& d = line.vector;
    const double norm = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    for (std::size_t i = 0; i < 3; ++i)
        if (!std::isfinite(line.origin[i] + d[i] / norm * line.length)) return false;
    return true;
}

const json& StructureReader::Array(const json& object, const std::string& pointer, const char* field,
                                   bool required) const
{
    // Static, because a reference to it is returned for an array left out; callers then loop over
    // nothing.
    static const json none = json::array();
    const json* member = Member(object, field);
    if (!member) {
        if (required) Refuse(At(pointer, field), "an array is required");
        return none;
    }
    const json& value = *member;
    // A null lands here as well: it is refused and not read as an array left out.
    if (!value.is_array()) Refuse(At(pointer, field), std::string("must be an array, not ") + TypeName(value));
    return value;
}

bool StructureReader::IsProduct(const std::string& id) const
{
    return _References.count(id) || _Instances.count(id) || _Occurrences.count(id);
}

// An id may be used once in the whole file, whatever it stands for: a feature cannot share its id
// with an instance, nor with a feature of another reference.
bool StructureReader::Taken(const std::string& id) const { return IsProduct(id) || _Features.count(id) != 0; }

// True for a declared type only once ReadTypes has entered it, so ports are checked after the
// types.
bool StructureReader::KnownType(const std::string& name) const { return PlatformType(name) || _Types.count(name) != 0; }

void StructureReader::Refuse(const std::string& pointer, const std::string& reason) const
{
    _Document.Refuse(pointer, reason);
}

// A parent may be declared further down the file, so the tree is checked after the loop, when each
// declared name can be found.
void StructureReader::ReadTypes()
{
    const json& types = Array(Values(), "", "types", false);
    for (std::size_t i = 0; i < types.size(); ++i) {
        const std::string pointer = At("/types", i);
        const json& entry = types[i];
        if (!entry.is_object()) Refuse(pointer, "a type must be an object");
        static const std::set<std::string> allowed{"name", "parent", "package"};
        OnlyFields(entry, pointer, allowed);
        TypeDescription type;
        type.name = PlatformText(entry, pointer, "name", true);
        type.parent = PlatformText(entry, pointer, "parent", true);
        type.package = PlatformText(entry, pointer, "package", false);
        // Asked before the name is entered, so it catches both a type of the platform and an
        // earlier entry of this file.
        if (KnownType(type.name)) Refuse(At(pointer, "name"), "the type \"" + type.name + "\" is already defined");
        if (type.parent == type.name)
            Refuse(At(pointer, "parent"), "the type \"" + type.name + "\" cannot be its own parent");
        // The entry's index is also its index in _Model.types, as an entry is either added there
        // or refused. CheckTypeTree uses it for both the model and the pointer.
        _Types.emplace(type.name, i);
        _Model.types.push_back(std::move(type));
    }
    CheckTypeTree();
}

// Each declared type's parents, followed up to a type the file does not declare, must not come back
// to a type already on the way. Each type is followed once.
void StructureReader::CheckTypeTree() const
{
    // OnWay marks the types of the walk in progress, Done those of earlier walks. With A under B,
    // B under C and C under A, the walk from A marks all three, then finds A still OnWay and
    // refuses. With A and C both under B, the walk from C stops at B, which is Done, and that is
    // no fault.
    enum class Mark { Unseen, OnWay, Done };
    std::vector<Mark> marks(_Model.types.size(), Mark::Unseen);
    for (std::size_t start = 0; start < _Model.types.size(); ++start) {
        std::vector<std::size_t> way;
        for (std::size_t at = start; marks[at] == Mark::Unseen;) {
            marks[at] = Mark::OnWay;
            way.push_back(at);
            auto parent = _Types.find(_Model.types[at].parent);
            if (parent == _Types.end()) break;
            if (marks[parent->second] == Mark::OnWay)
                Refuse(At(At("/types", parent->second), "parent"), "the type \"" + _Model.types[parent->second].name +
                                                                       "\" derives, through its parents, from itself");
            at = parent->second;
        }
        // Done is set only when the walk has ended; set earlier, a return to a type of the same
        // walk would look like one already cleared.
        for (std::size_t each : way) marks[each] = Mark::Done;
    }
}

// Checks but does not enter the id; each caller adds it to its own set right after or once the
// entry is read.
void StructureReader::NewId(const std::string& id, const std::string& pointer, const char* kind)
{
    if (Taken(id)) Refuse(pointer, std::string("the id \"") + id + "\" is used twice (here for a " + kind + ")");
}

void StructureReader::ReadReference(const json& entry, const std::string& pointer)
{
    if (!entry.is_object()) Refuse(pointer, "a reference must be an object");
    static const std::set<std::string> allowed{"id",         "name",     "representation", "discipline",
                                               "attributes", "features", "ports",          "extensions"};
    OnlyFields(entry, pointer, allowed);
    ReferenceDescription reference;
    reference.id = Text(entry, pointer, "id", true);
    NewId(reference.id, At(pointer, "id"), "reference");
    // Entered before the features are read, so that none of them can take the id of the reference
    // holding it.
    _References.insert(reference.id);
    // A name left out is the id's: one holding a null character is refused once every id is read.
    reference.name = Text(entry, pointer, "name", false, reference.id);
    // A name that was given is checked at once, so that the refusal points at "name" and not at
    // "id".
    if (const json* name = Member(entry, "name"); name && !name->is_null()) NoNull(reference.name, At(pointer, "name"));
    reference.representation = Flag(entry, pointer, "representation", true);
    reference.attributes = ReadAttributes(entry, pointer);
    // The discipline has a field of its own in the file but becomes a string attribute, placed
    // after the listed ones. Given as null or empty, it still counts as an attribute with a value,
    // the empty text.
    if (entry.contains("discipline")) {
        AttributeDescription discipline;
        discipline.name = "V_discipline";
        discipline.kind = "string";
        discipline.hasValue = true;
        discipline.text = PlatformText(entry, pointer, "discipline", false);
        reference.attributes.push_back(std::move(discipline));
    }

    const json& features = Array(entry, pointer, "features", false);
    for (std::size_t i = 0; i < features.size(); ++i)
        reference.features.push_back(
            ReadFeature(features[i], At(At(pointer, "features"), i), reference.representation));

    const json& ports = Array(entry, pointer, "ports", false);
    // Port names need to differ within one reference only; the set starts empty for the next one.
    std::set<std::string> portNames;
    for (std::size_t i = 0; i < ports.size(); ++i) {
        const std::string at = At(At(pointer, "ports"), i);
        PortDescription port = ReadPort(ports[i], at);
        if (!portNames.insert(port.name).second)
            Refuse(At(at, "name"), "the reference already has a port named \"" + port.name + "\"");
        reference.ports.push_back(std::move(port));
    }

    const json& extensions = Array(entry, pointer, "extensions", false);
    for (std::size_t i = 0; i < extensions.size(); ++i) {
        const std::string at = At(At(pointer, "extensions"), i);
        if (!extensions[i].is_object()) Refuse(at, "an extension must be an object");
        static const std::set<std::string> allowed{"lateType", "knowledgeType"};
        OnlyFields(extensions[i], at, allowed);
        std::string lateType = PlatformText(extensions[i], at, "lateType", true);
        reference.extensions.push_back({std::move(lateType), PlatformText(extensions[i], at, "knowledgeType", true)});
    }
    // Added once complete. Its place in the model matches its place in the file, which the later
    // checks use to rebuild pointers.
    _Model.references.push_back(std::move(reference));
}

FeatureDescription StructureReader::ReadFeature(const json& entry, const std::string& pointer, bool hasPart)
{
    if (!entry.is_object()) Refuse(pointer, "a feature must be an object");
    // Features live in the part that a representation brings, so a single feature is refused when
    // "representation" is false.
    if (!hasPart) Refuse(pointer, "a reference without representation has no part to hold features");
    FeatureDescription feature;
    feature.id = Text(entry, pointer, "id", true);
    NewId(feature.id, At(pointer, "id"), "feature");
    feature.kind = Text(entry, pointer, "kind", true);
    // Entered as soon as the kind is read; a feature found faulty further down ends the reading
    // anyway.
    _Features[feature.id] = feature.kind;
    if (feature.kind == "point") {
        static const std::set<std::string> allowed{"id", "kind", "at"};
        OnlyFields(entry, pointer, allowed);
        feature.origin = Vector(entry, pointer, "at", false);
    } else if (feature.kind == "plane") {
        static const std::set<std::string> allowed{"id", "kind", "origin", "normal"};
        OnlyFields(entry, pointer, allowed);
        feature.origin = Vector(entry, pointer, "origin", false);
        feature.vector = Vector(entry, pointer, "normal", true);
    } else if (feature.kind == "line") {
        static const std::set<std::string> allowed{"id", "kind", "origin", "direction", "length"};
        OnlyFields(entry, pointer, allowed);
        feature.origin = Vector(entry, pointer, "origin", false);
        feature.vector = Vector(entry, pointer, "direction", true);
        if (entry.contains("length")) {
            feature.length = Number(entry, pointer, "length");
            // Zero is refused along with negative lengths.
            if (!(feature.length > 0.0)) Refuse(At(pointer, "length"), "must be a positive length");
        }
        // Runs after the direction has been checked, which the division inside needs. The refusal
        // points at the length when the file gives one, else at the whole feature, as origin or
        // direction is then the cause.
        if (!LineEndsInRange(feature))
            Refuse(entry.contains("length") ? At(pointer, "length") : pointer,
                   "puts the line's end beyond the range of a double");
    } else if (feature.kind == "axis-system") {
        static const std::set<std::string> allowed{"id", "kind", "origin"};
        OnlyFields(entry, pointer, allowed);
        feature.origin = Vector(entry, pointer, "origin", false);
    } else if (feature.kind == "reference-plane") {
        static const std::set<std::string> allowed{"id", "kind", "position"};
        OnlyFields(entry, pointer, allowed);
        feature.position = Whole(entry, pointer, "position");
        if (feature.position < 1 || feature.position > 3)
            Refuse(At(pointer, "position"), "must be 1 (XY), 2 (YZ) or 3 (ZX)");
    } else {
        Refuse(At(pointer, "kind"),
               "\"" + feature.kind + "\" is no kind of feature (point, plane, line, axis-system, reference-plane)");
    }
    return feature;
}

PortDescription StructureReader::ReadPort(const json& entry, const std::string& pointer)
{
    if (!entry.is_object()) Refuse(pointer, "a port must be an object");
    static const std::set<std::string> allowed{"name", "knowledgeType", "target", "throughPLO", "attributes"};
    OnlyFields(entry, pointer, allowed);
    PortDescription port;
    port.name = PlatformText(entry, pointer, "name", true);
    // A port without a type gets this default, which then has to pass the same test as a type
    // given in the file.
    port.knowledgeType = PlatformText(entry, pointer, "knowledgeType", false, "RZMPort");
    if (!KnownType(port.knowledgeType))
        Refuse(At(pointer, "knowledgeType"),
               "\"" + port.knowledgeType + "\" is no knowledge type of the platform or of this file");
    // Not looked up yet: the target may be a feature of a reference further down. CheckTargets
    // does it at the end.
    port.target = Text(entry, pointer, "target", false);
    port.throughPLO = Flag(entry, pointer, "throughPLO", true);
    port.attributes = ReadAttributes(entry, pointer);
    return port;
}

// An attribute is an object with exactly one member, whose key is the kind: "mass" holding
// "integer" with 5 becomes an attribute of kind integer with the value 5. With null in place of 5
// the attribute keeps its name and kind but has no value.
std::vector<AttributeDescription> StructureReader::ReadAttributes(const json& object, const std::string& pointer)
{
    std::vector<AttributeDescription> attributes;
    if (!object.contains("attributes")) return attributes;
    const std::string at = At(pointer, "attributes");
    const json& all = object["attributes"];
    if (!all.is_object()) Refuse(at, "must be an object of attribute names");
    for (auto it = all.begin(); it != all.end(); ++it) {
        const std::string where = At(at, it.key());
        NoNull(it.key(), where);
        const json& value = it.value();
        if (!value.is_object() || value.size() != 1)
            Refuse(where, "must be {\"string\": ...}, {\"integer\": ...} or {\"length\": ...} (null for no value)");
        AttributeDescription attribute;
        attribute.name = it.key();
        attribute.kind = value.begin().key();
        const json& held = value.begin().value();
        attribute.hasValue = !held.is_null();
        const std::string valueAt = At(where, attribute.kind);
        if (attribute.kind == "string") {
            if (attribute.hasValue && !held.is_string()) Refuse(valueAt, "must be a string or null");
            if (attribute.hasValue) attribute.text = held.get<std::string>();
            NoNull(attribute.text, valueAt);
        } else if (attribute.kind == "integer") {
            if (attribute.hasValue && !held.is_number_integer()) Refuse(valueAt, "must be a whole number or null");
            // Read through Whole for its 32-bit range check; the test above only supplies a
            // wording that mentions null.
            if (attribute.hasValue) attribute.integer = Whole(value, where, "integer");
        } else if (attribute.kind == "length") {
            if (attribute.hasValue && !held.is_number()) Refuse(valueAt, "must be a number (metres) or null");
            if (attribute.hasValue) attribute.length = held.get<double>();
        } else {
            Refuse(valueAt, "\"" + attribute.kind + "\" is no kind of attribute (string, integer, length)");
        }
        attributes.push_back(std::move(attribute));
    }
    return attributes;
}

// Runs when the references are complete, so an instance may name any of them, whatever their
// order. An empty parent means that the instance is not aggregated under a reference.
void StructureReader::ReadInstances()
{
    const json& instances = Array(Values(), "", "instances", false);
    for (std::size_t i = 0; i < instances.size(); ++i) {
        const std::string pointer = At("/instances", i);
        const json& entry = instances[i];
        if (!entry.is_object()) Refuse(pointer, "an instance must be an object");
        static const std::set<std::string> allowed{"id", "reference", "parent", "name"};
        OnlyFields(entry, pointer, allowed);
        InstanceDescription instance;
        instance.id = Text(entry, pointer, "id", true);
        NewId(instance.id, At(pointer, "id"), "instance");
        instance.reference = Text(entry, pointer, "reference", true);
        if (!_References.count(instance.reference))
            Refuse(At(pointer, "reference"), "\"" + instance.reference + "\" is no reference of this file");
        instance.parent = Text(entry, pointer, "parent", false);
        if (!instance.parent.empty() && !_References.count(instance.parent))
            Refuse(At(pointer, "parent"), "\"" + instance.parent + "\" is no reference of this file");
        // An empty parent cannot match here, because the reference is required and not empty.
        // Longer loops are left to CheckAggregation.
        if (instance.parent == instance.reference)
            Refuse(At(pointer, "parent"),
                   "an instance of \"" + instance.reference + "\" cannot be aggregated under that reference itself");
        instance.name = PlatformText(entry, pointer, "name", false);
        // The index gives ReadOccurrences the full description from an id alone.
        _Instances.emplace(instance.id, i);
        _Model.instances.push_back(std::move(instance));
    }
    CheckAggregation();
}

// A reference aggregated, through instances, under itself would make an endless structure. The
// references are walked depth first from child to parent, each once.
void StructureReader::CheckAggregation() const
{
    // Keyed by the child, since the walk climbs from a reference to the parents of its instances.
    // Instances without a parent lead nowhere and are left out.
    std::map<std::string, std::vector<std::size_t>> under;  // a reference's instances that have a parent
    for (std::size_t i = 0; i < _Model.instances.size(); ++i)
        if (!_Model.instances[i].parent.empty()) under[_Model.instances[i].reference].push_back(i);
    enum class Mark { OnWay, Done };
    std::map<std::string, Mark> marks;
    // With i1 placing B under A and i2 placing A under B, the walk starts at A, climbs through i2
    // to B, then through i1 meets A, still OnWay, and refuses at the parent of i1.
    for (const auto& [start, ignored] : under) {
        if (marks.count(start)) continue;
        // Each frame: a reference and the next of its instances to follow.
        std::vector<std::pair<std::string, std::size_t>> way = {{start, 0}};
        marks[start] = Mark::OnWay;
        while (!way.empty()) {
            // Both names refer into the last frame, so neither may be used after emplace_back
            // below, which can move the frames.
            auto& [reference, next] = way.back();
            auto instances = under.find(reference);
            // A reference is finished when it has no parents to climb to or when its instances
            // have all been followed.
            if (instances == under.end() || next == instances->second.size()) {
                marks[reference] = Mark::Done;
                way.pop_back();
                continue;
            }
            // Advanced before going up, so the frame goes on with its next instance when the walk
            // returns to it.
            const std::size_t instance = instances->second[next++];
            const std::string& parent = _Model.instances[instance].parent;
            auto mark = marks.find(parent);
            if (mark != marks.end() && mark->second == Mark::OnWay)
                Refuse(At(At("/instances", instance), "parent"), "the instances aggregate \"" + parent +
                                                                     "\", through \"" + _Model.instances[instance].id +
                                                                     "\", under itself");
            // A parent already Done was cleared by an earlier climb and is not walked again, which
            // keeps the work small when many references share parents.
            if (mark == marks.end()) {
                marks[parent] = Mark::OnWay;
                way.emplace_back(parent, 0);
            }
        }
    }
}

void StructureReader::ReadOccurrences()
{
    const json& occurrences = Array(Values(), "", "occurrences", false);
    for (std::size_t i = 0; i < occurrences.size(); ++i) {
        const std::string pointer = At("/occurrences", i);
        const json& entry = occurrences[i];
        if (!entry.is_object()) Refuse(pointer, "an occurrence must be an object");
        static const std::set<std::string> allowed{"id", "path"};
        OnlyFields(entry, pointer, allowed);
        OccurrenceDescription occurrence;
        occurrence.id = Text(entry, pointer, "id", true);
        NewId(occurrence.id, At(pointer, "id"), "occurrence");
        _Occurrences.insert(occurrence.id);
        const json& path = Array(entry, pointer, "path", true);
        if (path.empty()) Refuse(At(pointer, "path"), "an occurrence needs at least one instance");
        std::set<std::string> seen;
        for (std::size_t k = 0; k < path.size(); ++k) {
            const std::string at = At(At(pointer, "path"), k);
            // The type is tested first, since get on a value that is no string would throw the
            // library's own exception instead of a refusal with a pointer.
            if (!path[k].is_string() || !_Instances.count(path[k].get<std::string>()))
                Refuse(at, "must name an instance of this file");
            const std::string id = path[k].get<std::string>();
            if (!seen.insert(id).second) Refuse(at, "the instance \"" + id + "\" comes twice in the path");
            // Each instance is aggregated under the reference of the one before it.
            if (k > 0) {
                // The path runs from the outside in: if i1 is an instance of A, then i2 may follow
                // it only when its parent is A. The first instance has nothing before it, so its
                // parent is not looked at. The previous id is the back of the path, because ids
                // are appended only after this check.
                const InstanceDescription& outer = _Model.instances[_Instances.at(occurrence.path.back())];
                const InstanceDescription& inner = _Model.instances[_Instances.at(id)];
                if (inner.parent != outer.reference)
                    Refuse(at, "the instance \"" + id + "\" is not aggregated under \"" + outer.reference +
                                   "\", the reference of \"" + outer.id + "\" before it");
            }
            occurrence.path.push_back(id);
        }
        _Model.occurrences.push_back(std::move(occurrence));
    }
}

// A name equal to the id was either left out or written the same. A written one has already passed
// NoNull, so a refusal here concerns a name taken from the id and points at "id".
void StructureReader::CheckNamesFromIds() const
{
    for (std::size_t i = 0; i < _Model.references.size(); ++i)
        if (_Model.references[i].name == _Model.references[i].id)
            NoNull(_Model.references[i].id, At(At("/references", i), "id"));
}

void StructureReader::CheckTargets() const
{
    // A port's place is rebuilt from its indexes: the description keeps no pointers.
    for (std::size_t i = 0; i < _Model.references.size(); ++i) {
        const std::vector<PortDescription>& ports = _Model.references[i].ports;
        for (std::size_t k = 0; k < ports.size(); ++k) {
            // An empty target means that the port has none. The look-up covers the features of the
            // whole file, so a port may aim at a feature of another reference.
            if (ports[k].target.empty() || _Features.count(ports[k].target)) continue;
            Refuse(At(At(At(At("/references", i), "ports"), k), "target"),
                   "\"" + ports[k].target + "\" is no feature of this file");
        }
    }
}
