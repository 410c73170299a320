// The ports of a reference as VYRIPLMPorts::ListPorts gives them, each with the geometric element
// behind it (reached through the pointed object's mediator), that element's kind and coordinates.
#pragma once

#include <string>
#include <vector>

#include "VYRILinkableObject.h"
#include "VYRIPLMPort.h"
#include "VYRMathVector.h"

class PortListing {
public:
    struct Port {
        std::string name;
        VYRIPLMPort_var port;
        VYRILinkableObject_var pointed;          // what the port points to; null for nothing
        VYRILinkableObject_var element;          // the geometric element behind it; null for none
        std::string kind;                        // "Point", "Plane", "Line", "Axis System", ...; empty for none
        std::vector<VYRMathVector> coordinates;  // as VYRModel::FeatureGeometry gives them
        bool throughPLO = false;                 // the port points to a PLO of the element, not to the element
    };

    // What is read of each port beyond its name, the port, what it points to, the element and its
    // kind; what is not asked for is left empty (no coordinates) or false.
    struct Asked {
        bool coordinates = true;
        bool throughPLO = true;
    };

    // Empty when the reference has no ports or they cannot be listed.
    static std::vector<Port> Of(const VYRBaseUnknown_var& reference, Asked asked);
    static std::vector<Port> Of(const VYRBaseUnknown_var& reference) { return Of(reference, Asked()); }
};
