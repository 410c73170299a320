// OpenCASCADE's STEP writer on a StepDocument: a point as a vertex, a plane as a square face about
// its origin as wide as its support (so that a CAD tool shows where it cuts the support), a line as
// an edge (one of no length as the vertex of its start), an axis system as the vertex of its
// origin; each in a product named after its port, grouped into a product per section, under a
// product per support. The model's metres are written as millimetres, the unit the file declares.
//
// Built with OpenCASCADE only when VYR_WITH_OCCT is on; without it Available() is false.
#pragma once

#include <string>

#include "StepDocument.h"

class StepWriter {
public:
    static constexpr double MillimetresPerMetre = 1000;
    // Half the width of a plane's face: half the support's largest extent, at least this.
    static constexpr double MinimumHalfWidth = 10;  // millimetres

    static bool Available();
    // The file's text, its header naming fileName; raises HostError, naming source, when
    // OpenCASCADE is missing or refuses an element.
    static std::string Text(const StepDocument& document, const std::string& fileName, const std::string& source);
};
