// What an operation that fails must leave of a support as it found it, read once for the tests of
// every unit and for the fault sweep.
#pragma once

#include <initializer_list>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "VYRBaseUnknown_var.h"
#include "VYRFaultGate.h"
#include "VYRILinkableObject.h"
#include "VYRIPLMPort.h"
#include "VYRModel.h"
#include "VYRTestHandles.h"

namespace vyrtest {

// One port as an operation must leave it: its name, the identity of what it points to, its
// knowledge type and the values of the section attributes it carries.
struct PortState {
    std::string name;
    const void* target = nullptr;
    std::string knowledgeType;
    std::string attributes;  // "V_Depth=Length:0.1 ..." for the attributes carried
    bool operator==(const PortState& other) const = default;
};

// What an operation that fails must leave as it found it: the support's ports in listing order,
// the support's own attributes, and the number of features of its part.
struct SupportState {
    std::vector<PortState> ports;
    std::string attributes;
    int features = 0;
    bool operator==(const SupportState& other) const = default;
    // The first difference from another state, in words (empty when none).
    std::string DifferenceFrom(const SupportState& other) const;
};

// The values of the named attributes the object carries, as text.
inline std::string AttributesOf(const VYRBaseUnknown_var& object, std::initializer_list<const char*> names)
{
    std::ostringstream text;
    for (const char* name : names) {
        const std::string kind = VYRModel::AttributeKind(object, name);
        if (kind.empty()) continue;
        text << name << '=' << kind << ':';
        if (!VYRModel::HasValue(object, name))
            text << "(none)";
        else if (kind == "String")
            text << VYRModel::GetString(object, name);
        else if (kind == "Integer")
            text << VYRModel::GetInteger(object, name);
        else
            text << VYRModel::GetReal(object, name);
        text << ' ';
    }
    return text.str();
}

// The state of a support reference and of its part, read past the fault gate.
inline SupportState StateOf(const VYRBaseUnknown_var& reference, const VYRBaseUnknown_var& part)
{
    VYRFaultGate::Suspension unseen;
    SupportState state;
    for (const std::string& name : VYRModel::PortNames(reference)) {
        VYRBaseUnknown_var held = VYRModel::PortNamed(reference, name.c_str());
        VYRIPLMPort_var port(held);
        VYRILinkableObject_var pointed;
        if (port) port->GetPointedObject(pointed);
        state.ports.push_back(
            {name, Identity(pointed.Ptr()).Ptr(), VYRModel::KnowledgeTypeOf(held),
             AttributesOf(held, {"V_Depth", "V_Height", "V_Width", "V_Shape", "V_SectionArrangement"})});
    }
    state.attributes = AttributesOf(reference, {"V_discipline", "V_Ens_SubType"});
    state.features = VYRModel::FeatureCount(part);
    return state;
}

inline std::string SupportState::DifferenceFrom(const SupportState& other) const
{
    if (ports.size() != other.ports.size()) return "another number of ports";
    for (size_t i = 0; i < ports.size(); ++i) {
        const PortState& mine = ports[i];
        const PortState& theirs = other.ports[i];
        if (mine.name != theirs.name) return "port " + theirs.name + " now " + mine.name;
        if (mine.target != theirs.target) return "port " + mine.name + " points elsewhere";
        if (mine.knowledgeType != theirs.knowledgeType) return "port " + mine.name + " of type " + mine.knowledgeType;
        if (mine.attributes != theirs.attributes) return "port " + mine.name + " holds " + mine.attributes;
    }
    if (attributes != other.attributes) return "the support holds " + attributes;
    if (features != other.features) return "another number of features in the part";
    return std::string();
}

inline SupportState StateOf(const VYRBaseUnknown_var& reference)
{
    return StateOf(reference, VYRModel::PartOf(reference));
}

inline std::ostream& operator<<(std::ostream& out, const SupportState& state)
{
    for (const PortState& port : state.ports)
        out << port.name << " -> " << port.target << " (" << port.knowledgeType << ") " << port.attributes << "; ";
    return out << state.attributes << state.features << " features";
}

}  // namespace vyrtest
