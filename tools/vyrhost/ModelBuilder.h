// Builds a checked product structure in the current session with the platform's builders and
// records every object under its id.
#pragma once

#include <string>
#include <vector>

#include "ModelDescription.h"
#include "ObjectRegistry.h"

class ModelBuilder {
public:
    ModelBuilder(const std::string& file, ObjectRegistry& registry) : _File(file), _Registry(registry) {}
    // Raises HostError when the platform refuses to build an entry.
    void Build(const ModelDescription& model);
    // Builds only what one reference needs: it with its ports, and each reference whose features its
    // ports point to. Every other entry is recorded by its id alone, without an object, so that the
    // labels of the elements built are those of the whole structure.
    void BuildFor(const ModelDescription& model, const std::string& referenceId);

private:
    // Which references to build, and which of them with their ports; empty: every one.
    struct Selection {
        std::vector<bool> built;
        std::vector<bool> withPorts;
    };
    void Build(const ModelDescription& model, const Selection& selection);
    void BuildReference(const ReferenceDescription& reference);
    void BuildPorts(const ReferenceDescription& reference);
    void Record(const ReferenceDescription& reference);
    [[noreturn]] void Fail(const std::string& what) const;

    std::string _File;
    ObjectRegistry& _Registry;
};
