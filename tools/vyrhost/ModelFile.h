// The model file: a product structure saved from a session and reopened in another process. JSON
// with a format name and version; it holds the structure's types, references with their
// attributes, their parts' features (with their geometry) and their ports (with their targets and
// knowledge types), PLM extensions, instances and occurrences.
#pragma once

#include <string>

#include "JsonDocument.h"
#include "ModelDescription.h"
#include "ObjectRegistry.h"

class ModelFile {
public:
    static constexpr const char* Format = "vyrhost-model";
    static constexpr int Version = 1;

    // Checks the whole file; a malformed file, another version, or an id that the file does not
    // define raises HostError (file, line, reason).
    static ModelDescription Read(const JsonDocument& document);

    // What the session holds now for the structure that was built from model (and what the steps
    // made of it), written to path as a model file whole or not at all: each object is written as
    // it is visited, and an existing file stays as it was on any failure. A port pointing to an
    // element that no part of the model holds, or to one that cannot be rebuilt, and a file that
    // cannot be written raise HostError naming source, path and the reason.
    static void Save(const std::string& source, const std::string& path, const ModelDescription& model,
                     const ObjectRegistry& registry);
};
