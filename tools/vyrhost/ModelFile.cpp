#include "ModelFile.h"

#include <cmath>
#include <map>
#include <set>
#include <unordered_map>

#include "AtomicFile.h"
#include "HostError.h"
#include "TextEscape.h"
#include "VYRILinkableObject.h"
#include "VYRIPLMPort.h"
#include "StructureReader.h"
#include "VYRModel.h"

using json = nlohmann::ordered_json;

namespace {

// Attributes that the module itself writes, saved whenever an object carries them.
const char* const ReferenceAttributes[] = {"V_discipline", "V_Ens_SubType"};
const char* const PortAttributes[] = {"V_Height", "V_Width", "V_Depth", "V_Shape", "V_SectionArrangement"};

json Coordinates(const VYRMathVector& v) { return json::array({v.GetX(), v.GetY(), v.GetZ()}); }

json AttributeValue(const VYRBaseUnknown_var& object, const std::string& name)
{
    const std::string kind = VYRModel::AttributeKind(object, name.c_str());
    const bool has = VYRModel::HasValue(object, name.c_str());
    if (kind == "Integer") return {{"integer", has ? json(VYRModel::GetInteger(object, name.c_str())) : json(nullptr)}};
    if (kind == "Length" || kind == "Real")
        return {{"length", has ? json(VYRModel::GetReal(object, name.c_str())) : json(nullptr)}};
    return {{"string", has ? json(VYRModel::GetString(object, name.c_str())) : json(nullptr)}};
}

// The attributes an object carries among those the file declared and those the module writes.
json Attributes(const VYRBaseUnknown_var& object, const std::vector<AttributeDescription>& declared,
                const std::vector<std::string>& written)
{
    std::vector<std::string> names = written;
    for (const AttributeDescription& attribute : declared) names.push_back(attribute.name);
    json attributes = json::object();
    for (const std::string& name : names) {
        if (attributes.contains(name) || !VYRModel::HasAttribute(object, name.c_str())) continue;
        attributes[name] = AttributeValue(object, name);
    }
    return attributes;
}

// A feature entry as it was declared: what the file gave reads back as it was given.
json Declared(const FeatureDescription& feature)
{
    auto coordinates = [](const Vector3& v) { return json::array({v[0], v[1], v[2]}); };
    json entry = {{"id", feature.id}, {"kind", feature.kind}};
    if (feature.kind == "point") entry["at"] = coordinates(feature.origin);
    if (feature.kind == "plane" || feature.kind == "line" || feature.kind == "axis-system")
        entry["origin"] = coordinates(feature.origin);
    if (feature.kind == "plane") entry["normal"] = coordinates(feature.vector);
    if (feature.kind == "line") {
        entry["direction"] = coordinates(feature.vector);
        entry["length"] = feature.length;
    }
    if (feature.kind == "reference-plane") entry["position"] = feature.position;
    return entry;
}

// A feature entry rebuilt from the live geometry of an element the module made; null for a kind
// the builders cannot make or a line that has no length.
json Feature(const std::string& id, const VYRBaseUnknown_var& element)
{
    std::vector<VYRMathVector> at;
    const std::string kind = VYRModel::FeatureGeometry(element, at);
    if (kind == "Point") return {{"id", id}, {"kind", "point"}, {"at", Coordinates(at[0])}};
    if (kind == "Plane")
        return {{"id", id}, {"kind", "plane"}, {"origin", Coordinates(at[0])}, {"normal", Coordinates(at[1])}};
    if (kind == "Axis System") return {{"id", id}, {"kind", "axis-system"}, {"origin", Coordinates(at[0])}};
    if (kind == "Line") {
        const double x = at[1].GetX() - at[0].GetX(), y = at[1].GetY() - at[0].GetY(), z = at[1].GetZ() - at[0].GetZ();
        // hypot neither overflows for a very long line nor vanishes for a very short one.
        const double length = std::hypot(x, y, z);
        if (!(length > 0.0) || !std::isfinite(length)) return nullptr;
        return {{"id", id},
                {"kind", "line"},
                {"origin", Coordinates(at[0])},
                {"direction", json::array({x / length, y / length, z / length})},
                {"length", length}};
    }
    return nullptr;
}

// A port points through a PLO when what it points to is not the element itself.
bool PointsThroughPLO(const VYRBaseUnknown_var& port, const VYRBaseUnknown_var& element)
{
    VYRIPLMPort_var publication(port);
    VYRILinkableObject_var pointed;
    if (publication) publication->GetPointedObject(pointed);
    return pointed && !ObjectRegistry::Same(pointed, element);
}

}  // namespace

ModelDescription ModelFile::Read(const JsonDocument& document)
{
    StructureReader reader(document);
    reader.RequireFormat(Format, Version);
    std::set<std::string> allowed = StructureReader::StructureFields();
    allowed.insert({"format", "version"});
    reader.OnlyFields(document.Root(), "", allowed);
    return reader.Read();
}

json ModelFile::Capture(const ModelDescription& model, const ObjectRegistry& registry)
{
    // Features by the reference whose part holds them: the declared ones still held, then the
    // elements that ports point to and that nothing declared (the module's lines, reference planes).
    std::map<std::string, json> features;
    std::set<std::string> captured;
    for (const ReferenceDescription& reference : model.references) {
        features[reference.id] = json::array();
        VYRBaseUnknown* part = ObjectRegistry::IdentityOf(VYRModel::PartOf(registry.Find(reference.id)->object));
        for (const FeatureDescription& declared : reference.features) {
            VYRBaseUnknown_var element = registry.Find(declared.id)->object;
            const bool held =
                declared.kind == "reference-plane" || (part && ObjectRegistry::PartHolding(element) == part);
            if (!held) continue;  // removed from its part by a step
            features[reference.id].push_back(Declared(declared));
            captured.insert(declared.id);
        }
    }

    json references = json::array();
    for (const ReferenceDescription& reference : model.references) {
        VYRBaseUnknown_var object = registry.Find(reference.id)->object;
        json ports = json::array();
        std::unordered_map<std::string, const PortDescription*> declaredPorts;
        for (const PortDescription& each : reference.ports) declaredPorts.emplace(each.name, &each);
        for (const std::string& name : VYRModel::PortNames(object)) {
            VYRBaseUnknown_var port = VYRModel::PortNamed(object, name.c_str());
            VYRBaseUnknown_var element = VYRModel::PublishedElement(object, name.c_str());
            json saved = {{"name", name}, {"knowledgeType", VYRModel::KnowledgeTypeOf(port)}};
            auto found = declaredPorts.find(name);
            const PortDescription* declared = found == declaredPorts.end() ? nullptr : found->second;
            if (element) {
                const ObjectRegistry::Placement place = registry.PlaceOf(element);
                const std::string& label = place.label;
                if (place.owner.empty())
                    throw HostError("the port \"" + name + "\" of \"" + reference.id +
                                    "\" points to an element that no part of the model holds");
                if (!captured.count(label)) {
                    json feature;
                    if (place.referencePlane != 0)
                        feature = {{"id", label}, {"kind", "reference-plane"}, {"position", place.referencePlane}};
                    else
                        feature = Feature(label, element);
                    if (feature.is_null())
                        throw HostError("the port \"" + name + "\" of \"" + reference.id + "\" points to " + label +
                                        ", an element of a kind the model cannot hold");
                    features[place.owner].push_back(feature);
                    captured.insert(label);
                }
                saved["target"] = label;
                saved["throughPLO"] = PointsThroughPLO(port, element);
            } else {
                saved["target"] = nullptr;
            }
            std::vector<std::string> written(std::begin(PortAttributes), std::end(PortAttributes));
            json attributes =
                Attributes(port, declared ? declared->attributes : std::vector<AttributeDescription>{}, written);
            if (!attributes.empty()) saved["attributes"] = attributes;
            ports.push_back(saved);
        }

        json saved = {{"id", reference.id}, {"name", reference.name}, {"representation", reference.representation}};
        std::vector<std::string> written(std::begin(ReferenceAttributes), std::end(ReferenceAttributes));
        saved["attributes"] = Attributes(object, reference.attributes, written);
        saved["ports"] = ports;
        if (!reference.extensions.empty()) {
            json extensions = json::array();
            for (const ExtensionDescription& extension : reference.extensions)
                extensions.push_back({{"lateType", extension.lateType}, {"knowledgeType", extension.knowledgeType}});
            saved["extensions"] = extensions;
        }
        references.push_back(saved);
    }
    for (std::size_t i = 0; i < model.references.size(); ++i)
        references[i]["features"] = features[model.references[i].id];

    json document = {{"format", Format}, {"version", Version}};
    json types = json::array();
    for (const TypeDescription& type : model.types) {
        json saved = {{"name", type.name}, {"parent", type.parent}};
        if (!type.package.empty()) saved["package"] = type.package;
        types.push_back(saved);
    }
    document["types"] = types;
    document["references"] = references;
    json instances = json::array();
    for (const InstanceDescription& instance : model.instances) {
        json saved = {{"id", instance.id}, {"reference", instance.reference}};
        if (!instance.parent.empty()) saved["parent"] = instance.parent;
        if (!instance.name.empty()) saved["name"] = instance.name;
        instances.push_back(saved);
    }
    document["instances"] = instances;
    json occurrences = json::array();
    for (const OccurrenceDescription& occurrence : model.occurrences)
        occurrences.push_back({{"id", occurrence.id}, {"path", occurrence.path}});
    document["occurrences"] = occurrences;
    return document;
}

void ModelFile::Write(const std::string& path, const json& document)
{
    AtomicFile::Write(path, document.dump(2) + "\n");
}

void ModelFile::Save(const std::string& source, const std::string& path, const ModelDescription& model,
                     const ObjectRegistry& registry)
{
    json document;
    try {
        document = Capture(model, registry);
    } catch (const HostError& error) {
        throw HostError(TextEscape::Of(source + ": the model cannot be saved to " + path + ": " + error.what()));
    }
    try {
        Write(path, document);
    } catch (const HostError& error) {
        throw HostError(TextEscape::Of(source + ": the model cannot be saved: " + error.what()));
    }
}
