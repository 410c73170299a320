// The ports of a reference as VYRIPLMPorts::ListPorts gives them, each with the geometric element
// behind it (reached through the pointed object's mediator), that element's kind and coordinates.
#pragma once

#include <string>
#include <vector>

#include "VYRBaseUnknown_var.h"
#include "VYRMathVector.h"

class PortListing {
public:
    struct Port {
        std::string name;
        VYRBaseUnknown_var port;
        VYRBaseUnknown_var pointed;              // what the port points to; null for nothing
        VYRBaseUnknown_var element;              // the geometric element behind it; null for none
        std::string kind;                        // "Point", "Plane", "Line", "Axis System", ...; empty for none
        std::vector<VYRMathVector> coordinates;  // as VYRModel::FeatureGeometry gives them
        bool throughPLO = false;                 // the port points to a PLO of the element, not to the element
    };

    // Empty when the reference has no ports or they cannot be listed.
    static std::vector<Port> Of(const VYRBaseUnknown_var& reference);
};
