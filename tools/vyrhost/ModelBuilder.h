// Builds a checked product structure in the current session with the platform's builders and
// records every object under its id.
#pragma once

#include <string>

#include "ModelDescription.h"
#include "ObjectRegistry.h"

class ModelBuilder {
public:
    ModelBuilder(const std::string& file, ObjectRegistry& registry) : _File(file), _Registry(registry) {}
    // Raises HostError when the platform refuses to build an entry.
    void Build(const ModelDescription& model);

private:
    void BuildReference(const ReferenceDescription& reference);
    void BuildPorts(const ReferenceDescription& reference);
    [[noreturn]] void Fail(const std::string& what) const;

    std::string _File;
    ObjectRegistry& _Registry;
};
