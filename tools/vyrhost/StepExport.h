// Supports in 3D as one STEP file (ISO 10303-21, AP214), written by OpenCASCADE's STEP writer
// (StepWriter): each support one product, holding one product per section and, outside any
// section, its output plane and the ports outside the scheme. Each element is a product named
// after its port. Ports that point to nothing or to an element that is not drawn in 3D are left out.
#pragma once

#include <string>

#include "ObjectRegistry.h"
#include "StepDocument.h"

class StepExport {
public:
    // At most this many supports in one file: OpenCASCADE's writer holds the whole file in memory,
    // about 0.5 MB per support, and slows down with its size. Beyond it Write refuses and says how
    // to choose.
    static constexpr std::size_t MaxSupports = 1000;

    explicit StepExport(std::string source = std::string()) : _Source(std::move(source)) {}

    // Adds the support registered under id (a reference, instance or occurrence); beyond
    // MaxSupports the support is only counted.
    void Add(const ObjectRegistry& registry, const std::string& id);
    std::size_t Count() const { return _Document.supports.size() + _Skipped; }
    const StepDocument& Document() const { return _Document; }
    // Writes the file whole or not at all (AtomicFile); raises HostError on any failure, and when
    // this build has no OpenCASCADE.
    void Write(const std::string& path) const;

private:
    std::string _Source;
    StepDocument _Document;
    std::size_t _Skipped = 0;
};
