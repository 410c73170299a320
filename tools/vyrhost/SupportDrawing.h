// A picture of supports as SVG: for each support, an isometric view of its publications with the
// axes of its part (X, Y, Z), entry points as dots, planes as small squares with their normals,
// lines as segments, axis systems as three short arrows, the output plane highlighted, each element
// labelled with its port name and section number, and a legend. Plain SVG written here, no
// dependency; each element is a <g class="element" data-port=...> holding its label.
#pragma once

#include <string>
#include <vector>

#include "ObjectRegistry.h"
#include "PortListing.h"

class SupportDrawing {
public:
    // Adds a panel for the support registered under id (a reference, instance or occurrence):
    // what its reference's ports point to.
    void Add(const ObjectRegistry& registry, const std::string& id);
    std::string Svg() const;
    // Raises HostError when the file cannot be written.
    void Write(const std::string& path) const;

private:
    struct Item {
        std::string port;
        std::string role;  // "entry point", ..., or "port" for a port outside the scheme
        int section = -1;  // -1: none
        bool output = false;
        std::string kind;
        std::vector<VYRMathVector> coordinates;
    };
    struct Panel {
        std::string title;
        std::vector<Item> drawn;
        std::vector<std::string> notDrawn;  // "NAME: why"
    };

    std::vector<Panel> _Panels;
};
