/*
 * Turns a checked model description into live platform objects and files each one in the registry
 * under its id. Both public entry points end in the same private Build, which goes through types,
 * references with their features, ports, instances and occurrences in that order. Later steps get
 * the objects of earlier ones from the registry by id, so the order must hold. Entries outside a
 * partial selection are still added, with a null object, which keeps their ids and references
 * available to lookups. A null result from a builder for a reference, feature, port, instance or
 * occurrence ends the build with HostError.
 */
#include "ModelBuilder.h"

#include <string_view>
#include <unordered_set>

#include "HostError.h"
#include "Progress.h"
#include "TextEscape.h"
#include "VYRMathVector.h"
#include "VYRModel.h"

namespace {

VYRMathVector Math(const Vector3& v) { return VYRMathVector(v[0], v[1], v[2]); }

// Any kind other than "integer" and "length" is written as a string. An attribute without a value
// is first set like the others, an integer from its default 0 for instance, and then emptied,
// because the first call is what gives it its kind.
void SetAttribute(const VYRBaseUnknown_var& object, const AttributeDescription& attribute)
{
    const char* name = attribute.name.c_str();
    if (attribute.kind == "integer")
        VYRModel::SetInteger(object, name, attribute.integer);
    else if (attribute.kind == "length")
        VYRModel::SetLength(object, name, attribute.length);
    else
        VYRModel::SetString(object, name, attribute.text.c_str());
    if (!attribute.hasValue) VYRModel::SetNoValue(object, name);  // keeps the kind just set
}

}  // namespace

void ModelBuilder::Build(const ModelDescription& model) { Build(model, Selection{}); }

void ModelBuilder::BuildFor(const ModelDescription& model, const std::string& referenceId)
{
    const std::size_t count = model.references.size();
    Selection selection{std::vector<bool>(count, false), std::vector<bool>(count, false)};
    // The views point into the model's own strings, so the model must stay unchanged while this
    // set is in use.
    std::unordered_set<std::string_view> targets;
    for (std::size_t i = 0; i < count; ++i) {
        const ReferenceDescription& reference = model.references[i];
        if (reference.id != referenceId) continue;
        selection.built[i] = selection.withPorts[i] = true;
        for (const PortDescription& port : reference.ports)
            if (!port.target.empty()) targets.insert(port.target);
    }
    // Goes one step only: a reference picked here is built without its ports, so what those point
    // to is not followed. If A has a port on a feature of B, and B one on a feature of C, asking
    // for A gives built {1,1,0} and withPorts {1,0,0}.
    for (std::size_t i = 0; i < count && !targets.empty(); ++i)
        for (const FeatureDescription& feature : model.references[i].features)
            if (targets.count(feature.id)) selection.built[i] = true;
    Build(model, selection);
}

void ModelBuilder::Build(const ModelDescription& model, const Selection& selection)
{
    // For a partial build both vectors need one flag per reference, as the loops below index them
    // by the reference's position.
    const bool whole = selection.built.empty();
    std::size_t features = 0;
    for (const ReferenceDescription& reference : model.references) features += reference.features.size();
    const std::size_t references = model.references.size();
    _Registry.Reserve(references + features + model.instances.size() + model.occurrences.size(), features, references);
    for (const TypeDescription& type : model.types)
        VYRModel::AddType(type.name.c_str(), type.parent.c_str(),
                          type.package.empty() ? nullptr : type.package.c_str());
    // Each reference advances the progress twice, once per loop, whether it is built or skipped: 3
    // references make 6 steps.
    Progress::Phase progress("building " + _File, 2 * model.references.size(), "references and their ports");
    for (std::size_t i = 0; i < model.references.size(); ++i) {
        if (whole || selection.built[i])
            BuildReference(model.references[i]);
        else
            Record(model.references[i]);
        progress.Advance();
    }
    // Ports last: a port may point to a feature of another reference's part.
    for (std::size_t i = 0; i < model.references.size(); ++i) {
        if (whole || selection.withPorts[i]) BuildPorts(model.references[i]);
        progress.Advance();
    }

    for (const InstanceDescription& instance : model.instances) {
        if (!whole) {
            _Registry.Add(instance.id, ObjectRegistry::Kind::Instance, VYRBaseUnknown_var(), instance.reference);
            continue;
        }
        // Stays null for an instance without a parent. A named parent must stand earlier in the
        // list, since its entry is dereferenced without a check.
        VYRBaseUnknown_var parent;
        if (!instance.parent.empty()) parent = _Registry.Find(instance.parent)->object;
        VYRBaseUnknown_var built = VYRModel::Instance(_Registry.Find(instance.reference)->object, parent,
                                                      instance.name.empty() ? nullptr : instance.name.c_str());
        if (!built) Fail("the instance \"" + instance.id + "\"");
        _Registry.Add(instance.id, ObjectRegistry::Kind::Instance, built, instance.reference);
    }
    for (const OccurrenceDescription& occurrence : model.occurrences) {
        // The path runs from the outermost instance inwards, so an occurrence is filed under the
        // reference of its innermost one. The path must not be empty, and its instances must
        // already be recorded, which is why occurrences come last.
        const std::string_view reference = _Registry.Find(occurrence.path.back())->reference;
        if (!whole) {
            _Registry.Add(occurrence.id, ObjectRegistry::Kind::Occurrence, VYRBaseUnknown_var(), reference);
            continue;
        }
        std::vector<VYRBaseUnknown_var> path;
        for (const std::string& id : occurrence.path) path.push_back(_Registry.Find(id)->object);
        VYRBaseUnknown_var built = VYRModel::Occurrence(path);
        if (!built) Fail("the occurrence \"" + occurrence.id + "\"");
        _Registry.Add(occurrence.id, ObjectRegistry::Kind::Occurrence, built, reference);
    }
}

// Adds the same ids in the same order as BuildReference, only without objects; the two must stay
// in step.
void ModelBuilder::Record(const ReferenceDescription& reference)
{
    _Registry.Add(reference.id, ObjectRegistry::Kind::Reference, VYRBaseUnknown_var(), reference.id);
    for (const FeatureDescription& feature : reference.features)
        _Registry.Add(feature.id, ObjectRegistry::Kind::Feature, VYRBaseUnknown_var(), reference.id);
}

void ModelBuilder::BuildReference(const ReferenceDescription& reference)
{
    VYRBaseUnknown_var built = reference.representation ? VYRModel::Reference(reference.name.c_str())
                                                        : VYRModel::BareReference(reference.name.c_str());
    if (!built) Fail("the reference \"" + reference.id + "\"");
    const ObjectRegistry::Entry* added =
        _Registry.Add(reference.id, ObjectRegistry::Kind::Reference, built, reference.id);
    for (const AttributeDescription& attribute : reference.attributes) SetAttribute(built, attribute);
    for (const ExtensionDescription& extension : reference.extensions)
        if (!VYRModel::Extension(built, extension.lateType.c_str(), extension.knowledgeType.c_str()))
            Fail("the extension " + extension.lateType + " of \"" + reference.id + "\"");

    // The registry found the part as it recorded the reference (unless the id was taken).
    const VYRBaseUnknown_var part = added ? added->part : VYRModel::PartOf(built);
    for (const FeatureDescription& feature : reference.features) {
        // Stays null when the kind matches none of the branches, so an unknown kind ends in the
        // same failure as a refused feature.
        VYRBaseUnknown_var element;
        if (feature.kind == "point")
            element = VYRModel::Point(part, Math(feature.origin));
        else if (feature.kind == "plane")
            element = VYRModel::Plane(part, Math(feature.origin), Math(feature.vector));
        else if (feature.kind == "line")
            element = VYRModel::Line(part, Math(feature.origin), Math(feature.vector), feature.length);
        else if (feature.kind == "axis-system")
            element = VYRModel::AxisSystem(part, Math(feature.origin));
        else if (feature.kind == "reference-plane")
            element = VYRModel::ReferencePlane(part, feature.position);
        if (!element) Fail("the feature \"" + feature.id + "\"");
        _Registry.Add(feature.id, ObjectRegistry::Kind::Feature, element, reference.id);
    }
}

void ModelBuilder::BuildPorts(const ReferenceDescription& reference)
{
    // Only references that were really built may come here, because a merely recorded one would
    // give a null owner.
    VYRBaseUnknown_var owner = _Registry.Find(reference.id)->object;
    for (const PortDescription& port : reference.ports) {
        VYRBaseUnknown_var built;
        if (port.target.empty()) {
            built = VYRModel::EmptyPort(owner, port.name.c_str(), port.knowledgeType.c_str());
        } else {
            // The target's object is there because every selected reference's features were built
            // in the earlier loop, and BuildFor also selects the references that hold the targets.
            built = VYRModel::Publish(owner, port.name.c_str(), _Registry.Find(port.target)->object, port.throughPLO,
                                      port.knowledgeType.c_str());
        }
        if (!built) Fail("the port \"" + port.name + "\" of \"" + reference.id + "\"");
        for (const AttributeDescription& attribute : port.attributes) SetAttribute(built, attribute);
    }
}

// Does not return, so callers go on to use the object without a further check. Nothing here undoes
// what was built or recorded before the failure.
void ModelBuilder::Fail(const std::string& what) const
{
    throw HostError(TextEscape::Of(_File + ": the platform could not build " + what));
}
