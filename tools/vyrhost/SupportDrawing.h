// A picture of supports as SVG, one panel below the other: for each support, an isometric view of
// its publications with the axes of its part (X, Y, Z), fitted to its elements. Entry points are
// dots, planes small squares with their normals, lines segments (a short one drawn at a visible
// length, its true length written), axis systems three short arrows; advanced sections take their
// colours from one palette, profiled sections from another, the output plane its own. Every element
// is labelled with its port name; labels never overlap each other nor the axis letters, and one set
// away from its element is joined to it by a leader line. What check finds is drawn too: each reason
// rings the elements it names in red, or is listed beside the view when it names none drawn; the
// title says whether the support is valid. A scale bar gives the length in millimetres.
//
// Plain SVG written here, no dependency; each element is a <g class="element" data-port=...> holding
// its shapes and its label, and each label's box is given by data-box="x y width height".
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ObjectRegistry.h"
#include "PortListing.h"
#include "VYRIEnsSupportDefinition.h"

class SupportDrawing {
public:
    // At most this many panels in one picture; beyond it Write refuses and says how to choose.
    static constexpr std::size_t MaxSupports = 50;
    // At most this many elements drawn in one panel; the others are counted beside the view.
    static constexpr std::size_t MaxElements = 400;

    // source names the model or scenario in messages.
    explicit SupportDrawing(std::string source = std::string()) : _Source(std::move(source)) {}

    // Adds a panel for the support registered under id (a reference, instance or occurrence):
    // what its reference's ports point to, and what check finds. Beyond MaxSupports the support
    // is only counted.
    void Add(const ObjectRegistry& registry, const std::string& id);
    // The same, with the object's definition already bound (null when it offers none).
    void Add(const ObjectRegistry& registry, const std::string& id, const VYRIEnsSupportDefinition_var& definition);
    std::size_t Count() const { return _Panels.size() + _Skipped; }
    // Raises HostError when there are more than MaxSupports, or when a support's coordinates are out
    // of the range a picture can show.
    std::string Svg() const;
    // Raises HostError as Svg does, and when the file cannot be written.
    void Write(const std::string& path) const;

private:
    struct Item {
        std::string port;
        std::string role;  // "entry point", ..., or "port" for a port outside the scheme
        int section = -1;  // -1: none
        bool profiled = false;
        bool output = false;
        std::string kind;
        std::vector<VYRMathVector> coordinates;
        std::vector<std::string> reasons;  // the kinds of what check finds on it
    };
    struct Panel {
        std::string id;
        std::string title;
        bool valid = false;
        std::vector<Item> drawn;
        std::size_t notShown = 0;           // elements beyond MaxElements
        std::vector<std::string> notDrawn;  // "NAME: why"
        std::vector<std::string> listed;    // what check finds, "kind: message"
        std::vector<std::string> kinds;     // the kinds of reason found, for the legend
    };

    // The panel's SVG at the height top; sets bottom to where it ends.
    std::string PanelSvg(const Panel& panel, double top, double& bottom) const;

    std::string _Source;
    std::vector<Panel> _Panels;
    std::size_t _Skipped = 0;
};
