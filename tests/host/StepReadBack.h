// A STEP file read back with OpenCASCADE's STEP reader (with its names, through an XCAF document):
// each top product with its products below it, each element as the shapes it holds. Lengths are in
// millimetres, the reader's unit. Kept apart from the platform's declarations, whose names clash
// with OpenCASCADE's.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

class StepReadBack {
public:
    using Point = std::array<double, 3>;
    struct Element {
        std::string name;
        std::vector<Point> vertices;  // of a vertex alone
        // Of an edge: its two ends.
        std::vector<std::array<Point, 2>> edges;
        // Of a face on a plane: the plane's origin and normal, and the face's extent in each of its
        // two directions.
        struct Face {
            Point origin, normal;
            double width = 0, height = 0;
        };
        std::vector<Face> faces;
    };
    struct Group {
        std::string name;  // empty for the elements right below the support
        std::vector<Element> elements;
    };
    struct Support {
        std::string name;
        std::vector<Group> groups;
    };

    // The supports of the file, or none with the reader's complaint in error.
    static std::optional<std::vector<Support>> Read(const std::string& path, std::string& error);
};
