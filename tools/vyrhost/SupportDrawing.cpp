#include "SupportDrawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <sstream>

#include "AtomicFile.h"
#include "PublicationName.h"

namespace {

const double Width = 1000;  // of the picture
const double PanelHeight = 600;
const double ViewWidth = 700;  // of each panel's drawing; the legend is to its right
const double Margin = 40;

const char* const SectionColours[] = {"#1f77b4", "#2ca02c", "#9467bd", "#8c564b", "#e377c2", "#17becf", "#bcbd22"};
const char* const OutputColour = "#d62728";
const char* const OtherColour = "#555555";

struct Vec {
    double x = 0, y = 0, z = 0;
};
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec operator*(Vec a, double k) { return {a.x * k, a.y * k, a.z * k}; }
double Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec Cross(Vec a, Vec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double Norm(Vec a) { return std::sqrt(Dot(a, a)); }
Vec Unit(Vec a)
{
    const double n = Norm(a);
    return n > 0 && std::isfinite(n) ? a * (1 / n) : Vec{0, 0, 1};
}
Vec From(const VYRMathVector& v) { return {v.GetX(), v.GetY(), v.GetZ()}; }

struct Point2 {
    double x = 0, y = 0;
};

// The isometric view: X to the lower right, Y to the lower left, Z up.
Point2 Isometric(Vec v)
{
    const double c = std::cos(std::numbers::pi / 6), s = std::sin(std::numbers::pi / 6);
    return {(v.x - v.y) * c, (v.x + v.y) * s - v.z};
}

// Text for an XML attribute or element: markup characters as entities, control characters as
// \u00XX, so that any port name gives well-formed XML.
std::string Xml(const std::string& text)
{
    std::string escaped;
    for (unsigned char c : text) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        case '\'': escaped += "&apos;"; break;
        default:
            if (c < 0x20 || c == 0x7f) {
                char code[8];
                std::snprintf(code, sizeof code, "\\u%04X", c);
                escaped += code;
            } else {
                escaped += static_cast<char>(c);
            }
        }
    }
    return escaped;
}

std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", std::isfinite(value) ? value : 0.0);
    return text;
}

const char* ColourOf(int section, bool output)
{
    if (output) return OutputColour;
    if (section < 1) return OtherColour;
    return SectionColours[(section - 1) % (sizeof SectionColours / sizeof *SectionColours)];
}

// One panel's drawing: world coordinates fitted into the panel's box.
class Canvas {
public:
    Canvas(const std::vector<Vec>& world, double top)
    {
        Point2 low{1e300, 1e300}, high{-1e300, -1e300};
        for (const Vec& v : world) {
            const Point2 p = Isometric(v);
            low = {std::min(low.x, p.x), std::min(low.y, p.y)};
            high = {std::max(high.x, p.x), std::max(high.y, p.y)};
        }
        const double spanX = std::max(high.x - low.x, 1e-9), spanY = std::max(high.y - low.y, 1e-9);
        _Scale = std::min((ViewWidth - 2 * Margin) / spanX, (PanelHeight - 2.5 * Margin) / spanY);
        _OffsetX = Margin + ((ViewWidth - 2 * Margin) - spanX * _Scale) / 2 - low.x * _Scale;
        _OffsetY = top + 1.5 * Margin + ((PanelHeight - 2.5 * Margin) - spanY * _Scale) / 2 - low.y * _Scale;
    }

    Point2 At(Vec v) const
    {
        const Point2 p = Isometric(v);
        return {_OffsetX + p.x * _Scale, _OffsetY + p.y * _Scale};
    }

private:
    double _Scale = 1, _OffsetX = 0, _OffsetY = 0;
};

std::string Line(Point2 a, Point2 b, const char* colour, double width, const char* extra = "")
{
    return "<line x1=\"" + Number(a.x) + "\" y1=\"" + Number(a.y) + "\" x2=\"" + Number(b.x) + "\" y2=\"" +
           Number(b.y) + "\" stroke=\"" + colour + "\" stroke-width=\"" + Number(width) + "\"" + extra + "/>";
}

std::string Polygon(const std::vector<Point2>& points, const char* fill, double opacity, const char* stroke,
                    double width)
{
    std::string text = "<polygon points=\"";
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i) text += ' ';
        text += Number(points[i].x) + "," + Number(points[i].y);
    }
    return text + "\" fill=\"" + fill + "\" fill-opacity=\"" + Number(opacity) + "\" stroke=\"" + stroke +
           "\" stroke-width=\"" + Number(width) + "\"/>";
}

// A shaft from a to b with a filled head at b.
std::string Arrow(Point2 a, Point2 b, const char* colour, double width)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length = std::hypot(dx, dy);
    std::string text = Line(a, b, colour, width);
    if (length < 1e-6) return text;
    const double ux = dx / length, uy = dy / length, head = std::min(9.0, length * 0.5);
    const Point2 left{b.x - ux * head - uy * head * 0.45, b.y - uy * head + ux * head * 0.45};
    const Point2 right{b.x - ux * head + uy * head * 0.45, b.y - uy * head - ux * head * 0.45};
    return text + Polygon({b, left, right}, colour, 1, colour, 1);
}

std::string Text(Point2 at, const std::string& text, const char* colour, const char* extra = "")
{
    return "<text x=\"" + Number(at.x) + "\" y=\"" + Number(at.y) + "\" fill=\"" + colour + "\"" + extra + ">" +
           Xml(text) + "</text>";
}

// Places labels next to their anchors, each moved down until it overlaps no label placed before.
class Labels {
public:
    Point2 Place(Point2 anchor, const std::string& text)
    {
        const double width = 6.6 * static_cast<double>(text.size()), height = 14;
        Point2 at{anchor.x + 9, anchor.y - 6};
        for (int tries = 0; tries < 60 && Overlaps(at, width, height); ++tries) at.y += height;
        _Boxes.push_back({at.x, at.y - height + 3, width, height});
        return at;
    }

private:
    bool Overlaps(Point2 at, double width, double height) const
    {
        const double top = at.y - height + 3;
        for (const auto& box : _Boxes)
            if (at.x < box[0] + box[2] && box[0] < at.x + width && top < box[1] + box[3] && box[1] < top + height)
                return true;
        return false;
    }
    std::vector<std::array<double, 4>> _Boxes;
};

}  // namespace

void SupportDrawing::Add(const ObjectRegistry& registry, const std::string& id)
{
    Panel panel;
    const ObjectRegistry::Entry* entry = registry.Find(id);
    const ObjectRegistry::Entry* reference = entry ? registry.Find(entry->reference) : nullptr;
    panel.title = "Support " + id + (reference && reference->id != id ? " (reference " + reference->id + ")" : "");
    if (reference) {
        for (const PortListing::Port& port : PortListing::Of(reference->object)) {
            const PublicationName name(port.name);
            Item item;
            item.port = port.name;
            item.role = PublicationName::Describe(name.role());
            item.section = name.number();
            item.output = name.role() == PublicationName::Role::OutputPlane;
            item.kind = port.kind;
            item.coordinates = port.coordinates;
            if (!port.element)
                panel.notDrawn.push_back(port.name + ": points to nothing");
            else if (port.kind == "Point" || port.kind == "Plane" || port.kind == "Line" || port.kind == "Axis System")
                panel.drawn.push_back(item);
            else
                panel.notDrawn.push_back(port.name + ": points to a " +
                                         (port.kind.empty() ? "kind not drawn" : port.kind));
        }
    }
    _Panels.push_back(panel);
}

std::string SupportDrawing::Svg() const
{
    const double height = PanelHeight * static_cast<double>(std::max<std::size_t>(_Panels.size(), 1));
    std::ostringstream svg;
    svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << Number(Width) << "\" height=\"" << Number(height)
        << "\" viewBox=\"0 0 " << Number(Width) << " " << Number(height)
        << "\" font-family=\"DejaVu Sans, Arial, sans-serif\" font-size=\"12\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";

    for (std::size_t index = 0; index < _Panels.size(); ++index) {
        const Panel& panel = _Panels[index];
        const double top = PanelHeight * static_cast<double>(index);

        // The extent of the support, for the axes and the size of the glyphs.
        std::vector<Vec> world = {{0, 0, 0}};
        for (const Item& item : panel.drawn)
            for (const VYRMathVector& v : item.coordinates) world.push_back(From(v));
        double extent = 0;
        for (const Vec& v : world) extent = std::max({extent, std::abs(v.x), std::abs(v.y), std::abs(v.z)});
        if (!(extent > 0) || !std::isfinite(extent)) extent = 1;
        const double glyph = extent * 0.12;
        const double axis = extent * 1.4;
        std::vector<Vec> fitted = world;
        for (const Vec& end : {Vec{axis, 0, 0}, Vec{0, axis, 0}, Vec{0, 0, axis}}) fitted.push_back(end);
        const Canvas canvas(fitted, top);
        Labels labels;

        svg << "<g class=\"panel\">\n";
        if (index > 0) svg << Line({0, top}, {Width, top}, "#cccccc", 1) << '\n';
        svg << Text({Margin / 2, top + 24}, panel.title, "#000000", " font-size=\"16\" font-weight=\"bold\"") << '\n';

        svg << "<g class=\"axes\">\n";
        const char* names[] = {"X", "Y", "Z"};
        const Vec ends[] = {{axis, 0, 0}, {0, axis, 0}, {0, 0, axis}};
        for (int i = 0; i < 3; ++i) {
            const Point2 origin = canvas.At({0, 0, 0}), end = canvas.At(ends[i]);
            const double length = std::max(std::hypot(end.x - origin.x, end.y - origin.y), 1e-9);
            const Point2 label{end.x + (end.x - origin.x) / length * 14 - 4,
                               end.y + (end.y - origin.y) / length * 14 + 4};
            svg << Arrow(origin, end, "#999999", 1) << Text(label, names[i], "#666666", " font-weight=\"bold\"")
                << '\n';
        }
        svg << "</g>\n";

        for (const Item& item : panel.drawn) {
            const char* colour = ColourOf(item.section, item.output);
            std::string label = item.port;
            if (item.output)
                label += " (output plane)";
            else if (item.section > 0)
                label += " (section " + std::to_string(item.section) + ")";
            svg << "<g class=\"element\" data-port=\"" << Xml(item.port) << "\" data-kind=\"" << Xml(item.kind)
                << "\" data-role=\"" << item.role << "\"";
            if (item.section > 0) svg << " data-section=\"" << item.section << "\"";
            svg << ">\n";
            const Vec origin = From(item.coordinates.at(0));
            Point2 anchor = canvas.At(origin);
            if (item.kind == "Point") {
                svg << "<circle cx=\"" << Number(anchor.x) << "\" cy=\"" << Number(anchor.y) << "\" r=\"5\" fill=\""
                    << colour << "\" stroke=\"#000000\" stroke-width=\"0.5\"/>\n";
            } else if (item.kind == "Plane" && item.coordinates.size() >= 2) {
                const Vec normal = Unit(From(item.coordinates[1]));
                const Vec helper = std::abs(normal.z) < 0.9 ? Vec{0, 0, 1} : Vec{1, 0, 0};
                const Vec u = Unit(Cross(normal, helper)) * glyph, v = Unit(Cross(normal, u)) * glyph;
                svg << Polygon({canvas.At(origin + u + v), canvas.At(origin + u - v), canvas.At(origin - u - v),
                                canvas.At(origin - u + v)},
                               colour, item.output ? 0.35 : 0.12, colour, item.output ? 3 : 1.2)
                    << '\n'
                    << Arrow(anchor, canvas.At(origin + normal * (glyph * 1.4)), colour, item.output ? 2.5 : 1.5)
                    << '\n';
                anchor = canvas.At(origin + u + v);
            } else if (item.kind == "Line" && item.coordinates.size() >= 2) {
                const Point2 end = canvas.At(From(item.coordinates[1]));
                // Ends marked, so that a short line stays visible beside the other elements.
                svg << Line(anchor, end, colour, 3, " stroke-linecap=\"round\"");
                for (const Point2& at : {anchor, end})
                    svg << "<circle cx=\"" << Number(at.x) << "\" cy=\"" << Number(at.y)
                        << "\" r=\"2.5\" fill=\"#ffffff\" stroke=\"" << colour << "\" stroke-width=\"1.5\"/>";
                svg << '\n';
                anchor = {(anchor.x + end.x) / 2, (anchor.y + end.y) / 2};
            } else if (item.kind == "Axis System") {
                const Vec directions[] = {{glyph, 0, 0}, {0, glyph, 0}, {0, 0, glyph}};
                for (int i = 0; i < 3; ++i) {
                    const Point2 end = canvas.At(origin + directions[i]);
                    svg << Arrow(anchor, end, colour, 1.8)
                        << Text({end.x + 2, end.y + 4}, std::string(1, static_cast<char>('x' + i)), colour,
                                " font-size=\"10\"")
                        << '\n';
                }
            }
            svg << Text(labels.Place(anchor, label), label, colour, " class=\"label\"") << '\n' << "</g>\n";
        }

        // The legend, with what could not be drawn below it.
        const double left = ViewWidth + 10;
        double y = top + 60;
        svg << "<g class=\"legend\">\n"
            << "<rect x=\"" << Number(left - 10) << "\" y=\"" << Number(y - 22) << "\" width=\""
            << Number(Width - ViewWidth - 10) << "\" height=\"190\" fill=\"#f7f7f7\" stroke=\"#cccccc\"/>\n"
            << Text({left, y - 6}, "Legend", "#000000", " font-weight=\"bold\"") << '\n';
        y += 14;
        svg << "<circle cx=\"" << Number(left + 10) << "\" cy=\"" << Number(y - 4) << "\" r=\"5\" fill=\""
            << SectionColours[0] << "\"/>" << Text({left + 30, y}, "entry point", "#000000") << '\n';
        y += 22;
        svg << Polygon({{left + 3, y - 10}, {left + 17, y - 10}, {left + 17, y + 2}, {left + 3, y + 2}},
                       SectionColours[0], 0.12, SectionColours[0], 1.2)
            << Arrow({left + 10, y - 4}, {left + 22, y - 14}, SectionColours[0], 1.5)
            << Text({left + 30, y}, "entry or base plane, with its normal", "#000000") << '\n';
        y += 22;
        svg << Line({left + 2, y - 4}, {left + 20, y - 4}, SectionColours[0], 3)
            << Text({left + 30, y}, "entry line", "#000000") << '\n';
        y += 22;
        svg << Arrow({left + 6, y}, {left + 20, y}, SectionColours[0], 1.8)
            << Arrow({left + 6, y}, {left + 6, y - 14}, SectionColours[0], 1.8)
            << Text({left + 30, y}, "axis system (profiled section)", "#000000") << '\n';
        y += 22;
        svg << Polygon({{left + 3, y - 10}, {left + 17, y - 10}, {left + 17, y + 2}, {left + 3, y + 2}}, OutputColour,
                       0.35, OutputColour, 3)
            << Text({left + 30, y}, "output plane", "#000000") << '\n';
        y += 22;
        svg << Text({left, y}, "colour: one per section number", "#000000") << '\n';
        y += 16;
        svg << Text({left, y}, "label: port name (section)", "#000000") << '\n';
        y += 36;
        if (!panel.notDrawn.empty()) {
            svg << Text({left, y}, "Not drawn", "#000000", " font-weight=\"bold\"") << '\n';
            for (const std::string& line : panel.notDrawn) {
                y += 16;
                svg << Text({left, y}, line, OtherColour, " class=\"not-drawn\"") << '\n';
            }
        }
        svg << "</g>\n</g>\n";
    }
    svg << "</svg>\n";
    return svg.str();
}

void SupportDrawing::Write(const std::string& path) const { AtomicFile::Write(path, Svg()); }
