// The model file: a product structure saved from a session and reopened in another process. JSON
// with a format name and version; it holds the structure's types, references with their
// attributes, their parts' features (with their geometry) and their ports (with their targets and
// knowledge types), PLM extensions, instances and occurrences.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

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
    // made of it), as a model document. A port pointing to an element that no part of the model
    // holds, or to one that cannot be rebuilt, raises HostError.
    static nlohmann::ordered_json Capture(const ModelDescription& model, const ObjectRegistry& registry);
    // Writes the document whole or not at all (an existing file stays as it was on any failure);
    // raises HostError naming the file and the system's reason.
    static void Write(const std::string& path, const nlohmann::ordered_json& document);
    // Captures and writes: what the run from source made, saved to path. Every refusal names both.
    static void Save(const std::string& source, const std::string& path, const ModelDescription& model,
                     const ObjectRegistry& registry);
};
