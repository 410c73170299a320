// Reads the product structure of a scenario or a model file and checks all of it: the shape of
// every entry, unique ids, and that every id an entry names (a port's target, an instance's
// reference, an occurrence's path) is defined in the file. Refusals name the line and the reason.
#pragma once

#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "absl/container/flat_hash_map.h"
#include "absl/container/flat_hash_set.h"

#include "JsonDocument.h"
#include "ModelDescription.h"

class StructureReader {
public:
    // The fields of the document's root that hold the structure.
    static const std::set<std::string>& StructureFields();

    explicit StructureReader(const JsonDocument& document) : _Document(document) {}
    // Reads the structure straight from the parser's events, its references never built into
    // values, and checks the root as RequireFormat and OnlyFields do. False when the file holds
    // what this reading does not take (anything the reader would refuse among the references):
    // then a reader of its own over the document reads it again whole, which refuses. Read then
    // reads the rest. also: another array of the root whose elements go to a handler of their own
    // (read empty in Values()); that handler stopping the parse makes Stream false as well.
    bool Stream(const char* format, int version, const std::set<std::string>& rootFields,
                const JsonDocument::Apart& also = JsonDocument::Apart());
    // The description, handed over: Read is called once, and the checks of ids below still answer.
    ModelDescription Read();
    // The root's values: the document's, or once streamed all of them but the references'.
    const nlohmann::json& Values() const { return _Values ? *_Values : _Document.Root(); }

    // Why a direction cannot be one (the null vector, or a length that vanishes or overflows);
    // null when it can.
    static const char* DirectionFault(const Vector3& direction);
    // Whether a line's end, its origin plus its length along its unit direction, is a point.
    static bool LineEndsInRange(const FeatureDescription& line);

    // Checks "format" and "version" of the root; refuses any other.
    void RequireFormat(const char* format, int version) const;
    // The known name nearest to name (its case aside, or within a few letters); empty for none.
    static std::string Nearest(const std::string& name, const std::set<std::string>& known);
    // Refuses a field of the object at pointer that is not among the allowed, naming the nearest.
    void OnlyFields(const nlohmann::json& object, const std::string& pointer,
                    const std::set<std::string>& allowed) const;

    // Typed field readers: required fields raise a refusal when absent or of another type.
    std::string Text(const nlohmann::json& object, const std::string& pointer, const char* field, bool required,
                     const std::string& otherwise = std::string()) const;
    // A text the platform takes as a C string: refused when it holds a null character, where the
    // platform would cut it.
    std::string PlatformText(const nlohmann::json& object, const std::string& pointer, const char* field, bool required,
                             const std::string& otherwise = std::string()) const;
    void NoNull(const std::string& text, const std::string& pointer) const;
    bool Flag(const nlohmann::json& object, const std::string& pointer, const char* field, bool otherwise) const;
    double Number(const nlohmann::json& object, const std::string& pointer, const char* field) const;
    int Whole(const nlohmann::json& object, const std::string& pointer, const char* field) const;
    Vector3 Vector(const nlohmann::json& object, const std::string& pointer, const char* field, bool nonNull) const;
    const nlohmann::json& Array(const nlohmann::json& object, const std::string& pointer, const char* field,
                                bool required) const;

    // Whether the name is a knowledge type the platform defines or the file declares.
    bool KnownType(const std::string& name) const;
    [[noreturn]] void Refuse(const std::string& pointer, const std::string& reason) const;

    const ModelDescription& Description() const { return _Model; }  // empty once Read has handed it over
    bool IsFeature(const std::string& id) const { return _Features.count(id) != 0; }
    // The kind of the feature of that id ("point", "plane", ...); empty for none.
    std::string FeatureKind(const std::string& id) const
    {
        auto found = _Features.find(id);
        return found == _Features.end() ? std::string() : found->second;
    }
    bool IsReference(const std::string& id) const { return _References.count(id) != 0; }
    bool IsProduct(const std::string& id) const;  // a reference, an instance or an occurrence
    bool Taken(const std::string& id) const;      // a product object or a feature
    // Takes a new id; refuses one already used in the file.
    void NewId(const std::string& id, const std::string& pointer, const char* kind);

private:
    // A reference described from the parser's events: its ids taken; false for one already used.
    bool Take(ReferenceDescription&& reference);
    bool Abandon();  // false
    void ReadTypes();
    void ReadReference(const nlohmann::json& entry, const std::string& pointer);
    FeatureDescription ReadFeature(const nlohmann::json& entry, const std::string& pointer, bool hasPart);
    PortDescription ReadPort(const nlohmann::json& entry, const std::string& pointer);
    std::vector<AttributeDescription> ReadAttributes(const nlohmann::json& object, const std::string& pointer);
    void ReadInstances();
    void ReadOccurrences();
    void CheckTargets() const;
    void CheckNamesFromIds() const;  // a reference named after its id: the id must hold no null character
    void CheckTypeTree() const;
    void CheckAggregation() const;

    const JsonDocument& _Document;
    ModelDescription _Model;
    // Looked up by id only, never walked: hashed. Together they hold every id read so far.
    absl::flat_hash_map<std::string, std::string> _Features;  // by id, its kind
    absl::flat_hash_set<std::string> _References;
    absl::flat_hash_map<std::string, std::size_t> _Instances;  // by id, their place in the model
    std::unordered_map<std::string, std::size_t> _Types;       // the declared ones
    absl::flat_hash_set<std::string> _Occurrences;
    nlohmann::json _Streamed;                    // the root's values when streamed, the references' aside
    const nlohmann::json* _Values = nullptr;     // set: streamed
    std::unordered_set<std::string> _PortTypes;  // streamed: the knowledge types the ports name
};
