#include "ModelFile.h"

#include <cmath>
#include <cstring>
#include <set>
#include <stdexcept>
#include <string_view>

#include "AtomicFile.h"
#include "HostError.h"
#include "JsonWriter.h"
#include "Progress.h"
#include "TextEscape.h"
#include "VYRILinkableObject.h"
#include "VYRIPLMPort.h"
#include "StructureReader.h"
#include "VYRModel.h"
#include "absl/container/flat_hash_map.h"
#include "absl/container/flat_hash_set.h"

namespace {

// Attributes that the module itself writes, saved whenever an object carries them.
const char* const ReferenceAttributes[] = {"V_discipline", "V_Ens_SubType"};
const char* const PortAttributes[] = {"V_Height", "V_Width", "V_Depth", "V_Shape", "V_SectionArrangement"};

// A refusal of the model itself, told apart from a failure to write the file.
class Unsaveable : public std::runtime_error {
public:
    explicit Unsaveable(const std::string& why) : std::runtime_error(why) {}
};

// A port points to an element that a reference written before it holds, and that nothing
// declared: that reference's features, already written, lack it. The save starts again, every
// element found first.
class WrittenTooEarly {};

void Coordinates(JsonWriter& out, double x, double y, double z)
{
    out.BeginArray();
    out.Number(x);
    out.Number(y);
    out.Number(z);
    out.EndArray();
}
void Coordinates(JsonWriter& out, const Vector3& v) { Coordinates(out, v[0], v[1], v[2]); }
void Coordinates(JsonWriter& out, const VYRMathVector& v) { Coordinates(out, v.GetX(), v.GetY(), v.GetZ()); }

void AttributeValue(JsonWriter& out, const VYRModel::Attribute& attribute)
{
    out.BeginObject();
    if (attribute.kind == "Integer") {
        out.Key("integer");
        attribute.hasValue ? out.Integer(attribute.integer) : out.Null();
    } else if (attribute.kind == "Length" || attribute.kind == "Real") {
        out.Key("length");
        attribute.hasValue ? out.Number(attribute.real) : out.Null();
    } else {
        out.Key("string");
        attribute.hasValue ? out.String(attribute.text) : out.Null();
    }
    out.EndObject();
}

// An attribute to write: the name it is written under, and what the object carries under it.
struct CarriedAttribute {
    const std::string* name;
    const VYRModel::Attribute* carried;
};

// The attributes an object carries among those the module writes and those the file declared, in
// that order, each once. The object is asked once. (A name holding a null character, which the
// platform would cut, is refused when the file is read.)
std::vector<CarriedAttribute> CarriedAttributes(const std::vector<VYRModel::Attribute>& carried,
                                                const std::vector<AttributeDescription>& declared,
                                                const std::vector<std::string>& written)
{
    std::vector<CarriedAttribute> names;
    if (carried.empty()) return names;
    auto consider = [&](const std::string& name) {
        for (const CarriedAttribute& taken : names)
            if (*taken.name == name) return;
        for (const VYRModel::Attribute& attribute : carried)
            if (attribute.name == name) {
                names.push_back(CarriedAttribute{&name, &attribute});
                return;
            }
    };
    for (const std::string& name : written) consider(name);
    for (const AttributeDescription& attribute : declared) consider(attribute.name);
    return names;
}

void Attributes(JsonWriter& out, const std::vector<CarriedAttribute>& attributes)
{
    out.BeginObject();
    for (const CarriedAttribute& attribute : attributes) {
        out.Key(*attribute.name);
        AttributeValue(out, *attribute.carried);
    }
    out.EndObject();
}

// A feature entry as it was declared: what the file gave reads back as it was given.
void Declared(JsonWriter& out, const FeatureDescription& feature)
{
    out.BeginObject();
    out.Key("id");
    out.String(feature.id);
    out.Key("kind");
    out.String(feature.kind);
    if (feature.kind == "point") {
        out.Key("at");
        Coordinates(out, feature.origin);
    }
    if (feature.kind == "plane" || feature.kind == "line" || feature.kind == "axis-system") {
        out.Key("origin");
        Coordinates(out, feature.origin);
    }
    if (feature.kind == "plane") {
        out.Key("normal");
        Coordinates(out, feature.vector);
    }
    if (feature.kind == "line") {
        out.Key("direction");
        Coordinates(out, feature.vector);
        out.Key("length");
        out.Number(feature.length);
    }
    if (feature.kind == "reference-plane") {
        out.Key("position");
        out.Integer(feature.position);
    }
    out.EndObject();
}

// A feature that nothing declared, rebuilt from the live geometry of an element the module made
// (or a reference plane of a part), as it is when its port is visited.
struct FoundFeature {
    std::string id;
    const char* kind = nullptr;
    VYRMathVector origin;
    VYRMathVector vector;
    double length = 0.0;
    int position = 0;
};

// Null kind for a kind the builders cannot make or a line that has no length.
FoundFeature Found(const std::string& id, const VYRBaseUnknown_var& element)
{
    FoundFeature found;
    found.id = id;
    std::vector<VYRMathVector> at;
    const std::string kind = VYRModel::FeatureGeometry(element, at);
    if (kind == "Point") {
        found.kind = "point";
        found.origin = at[0];
    } else if (kind == "Plane") {
        found.kind = "plane";
        found.origin = at[0];
        found.vector = at[1];
    } else if (kind == "Axis System") {
        found.kind = "axis-system";
        found.origin = at[0];
    } else if (kind == "Line") {
        const double x = at[1].GetX() - at[0].GetX(), y = at[1].GetY() - at[0].GetY(), z = at[1].GetZ() - at[0].GetZ();
        // hypot neither overflows for a very long line nor vanishes for a very short one.
        const double length = std::hypot(x, y, z);
        if (!(length > 0.0) || !std::isfinite(length)) return found;
        found.kind = "line";
        found.origin = at[0];
        found.vector = VYRMathVector(x / length, y / length, z / length);
        found.length = length;
    }
    return found;
}

void Write(JsonWriter& out, const FoundFeature& feature)
{
    out.BeginObject();
    out.Key("id");
    out.String(feature.id);
    out.Key("kind");
    out.String(feature.kind);
    if (std::strcmp(feature.kind, "point") == 0) {
        out.Key("at");
        Coordinates(out, feature.origin);
    } else if (std::strcmp(feature.kind, "reference-plane") == 0) {
        out.Key("position");
        out.Integer(feature.position);
    } else {
        out.Key("origin");
        Coordinates(out, feature.origin);
        if (std::strcmp(feature.kind, "plane") == 0) {
            out.Key("normal");
            Coordinates(out, feature.vector);
        } else if (std::strcmp(feature.kind, "line") == 0) {
            out.Key("direction");
            Coordinates(out, feature.vector);
            out.Key("length");
            out.Number(feature.length);
        }
    }
    out.EndObject();
}

// A port points through a PLO when what it points to is not the element itself.
bool PointsThroughPLO(const VYRBaseUnknown_var& port, const VYRBaseUnknown_var& element)
{
    VYRIPLMPort_var publication(port);
    VYRILinkableObject_var pointed;
    if (publication) publication->GetPointedObject(pointed);
    return pointed && !ObjectRegistry::Same(pointed, element);
}

// What the session holds now for the structure built from a model, written reference by
// reference as each is visited. A reference's features come after its ports: the declared ones
// its part still holds, then the elements that ports point to and that nothing declared, in the
// order the ports are visited (ports of any reference may point into its part).
class ModelCapture {
public:
    ModelCapture(const ModelDescription& model, const ObjectRegistry& registry) : _Model(model), _Registry(registry)
    {
        const std::size_t count = model.references.size();
        std::size_t features = 0;
        for (const ReferenceDescription& reference : model.references) features += reference.features.size();
        _Objects.reserve(count);
        _HeldFrom.reserve(count + 1);
        _Held.reserve(features);
        _Found.resize(count);
        _Index.reserve(count);
        _Captured.reserve(features);
        for (std::size_t i = 0; i < count; ++i) {
            const ReferenceDescription& reference = model.references[i];
            _Index.emplace(reference.id, i);
            const ObjectRegistry::Entry* recorded = registry.Find(reference.id);
            _Objects.push_back(recorded->object);
            _HeldFrom.push_back(_Held.size());
            VYRBaseUnknown* part = ObjectRegistry::IdentityOf(recorded->part);
            for (const FeatureDescription& declared : reference.features) {
                const VYRBaseUnknown_var& element = registry.Find(declared.id)->object;
                const bool held =
                    declared.kind == "reference-plane" || (part && ObjectRegistry::PartHolding(element) == part);
                _Held.push_back(held);  // else removed from its part by a step
                if (held) _Captured.insert(ObjectRegistry::IdentityOf(element));
            }
        }
        _HeldFrom.push_back(_Held.size());
    }

    // Finds every element that ports point to before anything is written (after WrittenTooEarly).
    void FindAll()
    {
        for (std::size_t i = 0; i < _Model.references.size(); ++i) Ports(i, nullptr);
    }

    void Write(JsonWriter& out, Progress::Phase& progress)
    {
        out.BeginObject();
        out.Key("format");
        out.String(ModelFile::Format);
        out.Key("version");
        out.Integer(ModelFile::Version);
        out.Key("types");
        out.BeginArray();
        for (const TypeDescription& type : _Model.types) {
            out.BeginObject();
            out.Key("name");
            out.String(type.name);
            out.Key("parent");
            out.String(type.parent);
            if (!type.package.empty()) {
                out.Key("package");
                out.String(type.package);
            }
            out.EndObject();
        }
        out.EndArray();
        out.Key("references");
        out.BeginArray();
        for (std::size_t i = 0; i < _Model.references.size(); ++i) {
            Reference(out, i);
            progress.Advance();
        }
        out.EndArray();
        out.Key("instances");
        out.BeginArray();
        for (const InstanceDescription& instance : _Model.instances) {
            out.BeginObject();
            out.Key("id");
            out.String(instance.id);
            out.Key("reference");
            out.String(instance.reference);
            if (!instance.parent.empty()) {
                out.Key("parent");
                out.String(instance.parent);
            }
            if (!instance.name.empty()) {
                out.Key("name");
                out.String(instance.name);
            }
            out.EndObject();
        }
        out.EndArray();
        out.Key("occurrences");
        out.BeginArray();
        for (const OccurrenceDescription& occurrence : _Model.occurrences) {
            out.BeginObject();
            out.Key("id");
            out.String(occurrence.id);
            out.Key("path");
            out.BeginArray();
            for (const std::string& id : occurrence.path) out.String(id);
            out.EndArray();
            out.EndObject();
        }
        out.EndArray();
        out.EndObject();
        out.Finish();
    }

private:
    void Reference(JsonWriter& out, std::size_t index)
    {
        const ReferenceDescription& reference = _Model.references[index];
        const VYRBaseUnknown_var& object = _Objects[index];
        out.BeginObject();
        out.Key("id");
        out.String(reference.id);
        out.Key("name");
        out.String(reference.name);
        out.Key("representation");
        out.Boolean(reference.representation);
        static const std::vector<std::string> written(std::begin(ReferenceAttributes), std::end(ReferenceAttributes));
        out.Key("attributes");
        const std::vector<VYRModel::Attribute> carried = VYRModel::AttributeList(object);
        Attributes(out, CarriedAttributes(carried, reference.attributes, written));
        out.Key("ports");
        Ports(index, &out);
        if (!reference.extensions.empty()) {
            out.Key("extensions");
            out.BeginArray();
            for (const ExtensionDescription& extension : reference.extensions) {
                out.BeginObject();
                out.Key("lateType");
                out.String(extension.lateType);
                out.Key("knowledgeType");
                out.String(extension.knowledgeType);
                out.EndObject();
            }
            out.EndArray();
        }
        out.Key("features");
        out.BeginArray();
        for (std::size_t k = 0; k < reference.features.size(); ++k)
            if (_Held[_HeldFrom[index] + k]) Declared(out, reference.features[k]);
        for (const FoundFeature& feature : _Found[index]) ::Write(out, feature);
        out.EndArray();
        out.EndObject();
        _Written = index + 1;
        std::vector<FoundFeature>().swap(_Found[index]);
    }

    // The ports of one reference, written when out is given; in any case each element they point
    // to that is not yet captured becomes a feature of the reference whose part holds it.
    void Ports(std::size_t index, JsonWriter* out)
    {
        const ReferenceDescription& reference = _Model.references[index];
        const VYRBaseUnknown_var& object = _Objects[index];
        // The first port declared under each name, when any is.
        absl::flat_hash_map<std::string_view, const PortDescription*> declaredPorts;
        if (out && !reference.ports.empty()) {
            declaredPorts.reserve(reference.ports.size());
            for (const PortDescription& each : reference.ports) declaredPorts.emplace(each.name, &each);
        }
        static const std::vector<std::string> written(std::begin(PortAttributes), std::end(PortAttributes));
        static const std::vector<AttributeDescription> none;
        if (out) out->BeginArray();
        for (const std::string& name : VYRModel::PortNames(object)) {
            VYRBaseUnknown_var element = VYRModel::PublishedElement(object, name.c_str());
            std::string label;
            if (element) label = Capture(reference, name, element);
            if (!out) continue;
            VYRBaseUnknown_var port = VYRModel::PortNamed(object, name.c_str());
            out->BeginObject();
            out->Key("name");
            out->String(name);
            out->Key("knowledgeType");
            out->String(VYRModel::KnowledgeTypeOf(port));
            out->Key("target");
            if (element) {
                out->String(label);
                out->Key("throughPLO");
                out->Boolean(PointsThroughPLO(port, element));
            } else {
                out->Null();
            }
            auto found = declaredPorts.find(std::string_view(name));
            const PortDescription* declared = found == declaredPorts.end() ? nullptr : found->second;
            const std::vector<VYRModel::Attribute> carried = VYRModel::AttributeList(port);
            const std::vector<CarriedAttribute> attributes =
                CarriedAttributes(carried, declared ? declared->attributes : none, written);
            if (!attributes.empty()) {
                out->Key("attributes");
                Attributes(*out, attributes);
            }
            out->EndObject();
        }
        if (out) out->EndArray();
    }

    // The label of the element a port points to; one not yet captured becomes a feature of the
    // reference whose part holds it.
    std::string Capture(const ReferenceDescription& reference, const std::string& name,
                        const VYRBaseUnknown_var& element)
    {
        ObjectRegistry::Placement place = _Registry.PlaceOf(element);
        if (place.owner.empty())
            throw Unsaveable("the port \"" + name + "\" of \"" + reference.id +
                             "\" points to an element that no part of the model holds");
        VYRBaseUnknown* identity = ObjectRegistry::IdentityOf(element);
        if (_Captured.count(identity)) return place.label;
        FoundFeature feature;
        if (place.referencePlane != 0) {
            feature.id = place.label;
            feature.kind = "reference-plane";
            feature.position = place.referencePlane;
        } else {
            feature = Found(place.label, element);
        }
        if (!feature.kind)
            throw Unsaveable("the port \"" + name + "\" of \"" + reference.id + "\" points to " + place.label +
                             ", an element of a kind the model cannot hold");
        const std::size_t owner = _Index.at(place.owner);
        if (owner < _Written) throw WrittenTooEarly();
        _Found[owner].push_back(std::move(feature));
        _Captured.insert(identity);
        return place.label;
    }

    const ModelDescription& _Model;
    const ObjectRegistry& _Registry;
    std::vector<VYRBaseUnknown_var> _Objects;                   // the references, by index
    absl::flat_hash_map<std::string_view, std::size_t> _Index;  // references by id
    std::vector<bool> _Held;                                    // declared features still held, in order
    std::vector<std::size_t> _HeldFrom;                         // by reference: its first in _Held
    std::vector<std::vector<FoundFeature>> _Found;              // by the reference whose part holds them
    // The elements of every feature written or to be. An element's label is its own (a declared
    // feature's id, or a label no other element and no id has), so this tells as the labels would.
    absl::flat_hash_set<const VYRBaseUnknown*> _Captured;
    std::size_t _Written = 0;  // references written so far
};

}  // namespace

ModelDescription ModelFile::Read(const JsonDocument& document)
{
    std::set<std::string> allowed = StructureReader::StructureFields();
    allowed.insert({"format", "version"});
    if (StructureReader streamed(document); streamed.Stream(Format, Version, allowed)) return streamed.Read();
    StructureReader reader(document);  // whole, for the refusal
    reader.RequireFormat(Format, Version);
    reader.OnlyFields(document.Root(), "", allowed);
    return reader.Read();
}

void ModelFile::Save(const std::string& source, const std::string& path, const ModelDescription& model,
                     const ObjectRegistry& registry)
{
    auto save = [&](bool findFirst) {
        ModelCapture capture(model, registry);
        if (findFirst) capture.FindAll();
        Progress::Phase progress("saving " + path, model.references.size(), "references");
        AtomicFile::Write(path, [&](AtomicFile::Output& output) {
            JsonWriter out([&output](std::string_view text) { output.Put(text); });
            capture.Write(out, progress);
        });
    };
    try {
        try {
            save(false);
        } catch (const WrittenTooEarly&) {
            save(true);
        }
    } catch (const Unsaveable& refusal) {
        throw HostError(TextEscape::Of(source + ": the model cannot be saved to " + path + ": " + refusal.what()));
    } catch (const HostError& error) {
        throw HostError(TextEscape::Of(source + ": the model cannot be saved: " + error.what()));
    }
}
