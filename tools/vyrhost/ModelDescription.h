// A product structure as a file describes it, checked whole before anything is built: knowledge
// types, references with their parts' features, ports and attributes, PLM extensions, instances
// and occurrences. An entry keeps what the file gave, not where: a message about one finds its
// place again from its indexes in the description.
#pragma once

#include <array>
#include <string>
#include <vector>

using Vector3 = std::array<double, 3>;

struct AttributeDescription {
    std::string name;
    std::string kind;  // "string", "integer" or "length"
    bool hasValue = false;
    std::string text;
    int integer = 0;
    double length = 0.0;
};

struct TypeDescription {
    std::string name;
    std::string parent;
    std::string package;  // empty: the parent's
};

struct FeatureDescription {
    std::string id;
    std::string kind;  // "point", "plane", "line", "axis-system", "reference-plane"
    Vector3 origin{};  // a point's position, a plane's, line's or axis system's origin
    Vector3 vector{};  // a plane's normal, a line's direction
    double length = 1.0;
    int position = 0;  // a reference plane's: 1 XY, 2 YZ, 3 ZX
};

struct PortDescription {
    std::string name;
    std::string knowledgeType = "RZMPort";
    std::string target;  // a feature's id; empty: the port points to nothing
    bool throughPLO = true;
    std::vector<AttributeDescription> attributes;
};

struct ExtensionDescription {
    std::string lateType;
    std::string knowledgeType;
};

struct ReferenceDescription {
    std::string id;
    std::string name;
    bool representation = true;
    std::vector<AttributeDescription> attributes;
    std::vector<FeatureDescription> features;
    std::vector<PortDescription> ports;
    std::vector<ExtensionDescription> extensions;
};

struct InstanceDescription {
    std::string id;
    std::string reference;
    std::string parent;  // empty: a new root reference aggregates it
    std::string name;    // empty: the platform's default
};

struct OccurrenceDescription {
    std::string id;
    std::vector<std::string> path;  // instance ids, outermost first
};

struct ModelDescription {
    std::vector<TypeDescription> types;
    std::vector<ReferenceDescription> references;
    std::vector<InstanceDescription> instances;
    std::vector<OccurrenceDescription> occurrences;
};
