// What a STEP file of supports holds, in plain values (metres, as the model holds them): each
// support with its groups of elements, each element named after its port. Kept apart from the
// platform's declarations so that OpenCASCADE's headers can be used beside it.
#pragma once

#include <array>
#include <string>
#include <vector>

struct StepDocument {
    struct Element {
        std::string port;
        std::string kind;  // "Point", "Plane", "Line", "Axis System"
        // As the platform gives them: a point or an axis system its position, a plane its origin
        // and normal, a line its start and end.
        std::vector<std::array<double, 3>> coordinates;
    };
    struct Group {
        std::string name;  // "advanced section 1", "profiled section 1"; empty for the support itself
        std::vector<Element> elements;
    };
    struct Support {
        std::string id;
        std::vector<Group> groups;  // the support's own elements first, then its sections in order
    };

    std::vector<Support> supports;
};
