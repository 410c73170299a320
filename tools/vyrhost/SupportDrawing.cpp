/*
 * Draws supports as one SVG picture, each in a panel of its own, stacked from top to bottom. Add
 * only collects: it judges the support, sorts the ports of its reference into those drawn, those
 * not drawable and those beyond the limit, and attaches each reason to the elements it names. Svg
 * later walks the stored panels, and each starts where PanelSvg says the one before ended. Within
 * a panel, positions go from metres to values divided by the largest coordinate, then through the
 * isometric projection to pixels. Labels come last, once every shape has claimed its space.
 */
#include "SupportDrawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <sstream>

#include "AtomicFile.h"
#include "HostError.h"
#include "PublicationName.h"
#include "SupportCheck.h"

namespace {

const double Width = 1100;      // of the picture
const double ViewWidth = 740;   // of each panel's view; the legend is to its right
const double ViewTop = 56;      // below the panel's title
const double ViewHeight = 470;  // of each panel's view
// Also the left edge of the scale bar and of the column that takes labels with no room in the
// view.
const double Margin = 40;
// Least height of a panel, and of the whole picture when it holds no panel.
const double MinimumPanel = 600;
const double MinimumLine = 28;  // pixels: a shorter line is drawn this long
const double LabelSize = 11;    // of the labels, in a monospaced font: each character 0.602 em wide
// About 6.62 pixels a character, so 20 characters are taken as 132.4 wide. LabelFont spells its
// font size out as text, so a change of LabelSize must be made there too, or the boxes no longer
// match the labels.
const double LabelAdvance = 0.602 * LabelSize;
const double LabelHeight = 14;
const double RingRadius = 11;      // of the red ring around an element check finds fault with
const std::size_t MaxListed = 24;  // entries of each list beside the view
const std::size_t MaxLinesPerEntry = 4;
// As Glyphs counts them. The longest label is thus 90 * 6.622 + 4, about 600 pixels, which still
// fits between the sides of the 732 pixel wide area that labels are placed in.
const double MaximumLabel = 90;  // characters

// Advanced sections in cool colours, profiled sections in warm ones; red is kept for what check finds.
const char* const AdvancedColours[] = {"#1f5fbf", "#1b9e77", "#0e7c86", "#4a7dff", "#2e7d32", "#3f6e9a"};
const char* const ProfiledColours[] = {"#e6820e", "#8c510a", "#c7a000", "#b35806"};
const char* const OutputColour = "#7b2fbe";
const char* const OtherColour = "#555555";
const char* const FaultColour = "#e8000b";
const char* const ValidColour = "#1a7f37";
// Starts with a space because it is appended straight after another attribute.
const char* const LabelFont = " font-family=\"DejaVu Sans Mono, monospace\" font-size=\"11\"";

// Holds metres in some places and coordinates divided by the panel's unit in others. The type does
// not tell them apart, so the two must not meet in one sum.
struct Vec {
    double x = 0, y = 0, z = 0;
};
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec operator*(Vec a, double k) { return {a.x * k, a.y * k, a.z * k}; }
double Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec Cross(Vec a, Vec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
// The vector at length 1: (0, 3e200, 4e200) is first scaled to (0, 0.75, 1) and then gives (0,
// 0.6, 0.8). A zero vector has no direction and gives Z, so a plane with a zero normal is still
// drawn.
Vec Unit(Vec a)
{
    // Scaled first, so that a long vector's length does not overflow.
    const double largest = std::max({std::abs(a.x), std::abs(a.y), std::abs(a.z)});
    if (!(largest > 0) || !std::isfinite(largest)) return Vec{0, 0, 1};
    a = a * (1 / largest);
    return a * (1 / std::sqrt(Dot(a, a)));
}
// Divided rather than multiplied by the inverse, which a subnormal divisor would make infinite.
Vec Divided(Vec v, double k) { return {v.x / k, v.y / k, v.z / k}; }
Vec From(const VYRMathVector& v) { return {v.GetX(), v.GetY(), v.GetZ()}; }
bool Finite(Vec v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

struct Point2 {
    double x = 0, y = 0;
};
bool Finite(Point2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// x and y are the upper left corner; as in SVG, y grows downwards.
struct Box {
    double x = 0, y = 0, width = 0, height = 0;
    // The comparisons are strict, so boxes that merely share an edge do not meet.
    bool Meets(const Box& other) const
    {
        return x < other.x + other.width && other.x < x + width && y < other.y + other.height && other.y < y + height;
    }
};

// The isometric view: X to the lower right, Y to the lower left, Z up.
Point2 Isometric(Vec v)
{
    const double c = std::cos(std::numbers::pi / 6), s = std::sin(std::numbers::pi / 6);
    // z is subtracted because y grows downwards in the picture. X goes to (0.866, 0.5), Y to
    // (-0.866, 0.5) and Z to (0, -1). Different points can fall together: (1, 1, 1) lands on the
    // origin, which is why a long line or arrow can have no length in the view.
    return {(v.x - v.y) * c, (v.x + v.y) * s - v.z};
}

// Text for an XML attribute or element: markup characters as entities, control characters as
// \u00XX, so that any port name gives well-formed XML.
std::string Xml(const std::string& text)
{
    // Read as unsigned char, so the bytes of a multi-byte UTF-8 character are above 0x7f rather
    // than negative, miss the control character test and pass through unchanged.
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
                // Six characters and the terminator; Glyphs counts the same six.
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

// The characters a text shows once written as Xml writes it.
double Glyphs(const std::string& text)
{
    // Counts what is seen, not what is written: an ampersand is 1 although Xml writes five bytes
    // for it, and a UTF-8 continuation byte (10xxxxxx) is 0, so a multi-byte character counts
    // once.
    double count = 0;
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7f)
            count += 6;
        else if ((c & 0xC0) != 0x80)
            count += 1;
    }
    return count;
}

// The text cut to at most limit characters (as Glyphs counts them), ending in "..." when cut.
std::string Shortened(const std::string& text, double limit)
{
    if (Glyphs(text) <= limit) return text;
    std::string kept;
    double count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const bool starts = (c & 0xC0) != 0x80;
        const double width = c < 0x20 || c == 0x7f ? 6 : starts ? 1 : 0;
        // Stops only at the first byte of a character, so none is cut in half, and keeps 3 places
        // for the dots. With a limit of 90, a text of 91 plain characters becomes its first 87 and
        // "...".
        if (starts && count + width > limit - 3) break;
        kept += text[i];
        count += width;
    }
    return kept + "...";
}

std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// A length given in metres, written in millimetres (metres when that is too large to write).
std::string Length(double metres)
{
    // 0.0125 gives "12.5 mm". 2e6 metres would be 2e9 millimetres, past the limit, and gives
    // "2e+06 m". The test for finite catches a length that overflows when multiplied by 1000.
    char text[48];
    const double millimetres = metres * 1000;
    if (std::isfinite(millimetres) && std::abs(millimetres) < 1e9)
        std::snprintf(text, sizeof text, "%.4g mm", millimetres);
    else
        std::snprintf(text, sizeof text, "%.4g m", metres);
    return text;
}

// The output plane's colour wins over any section number, and a port without a section is grey.
// Colours repeat when a list runs out: advanced section 7 has index 6 % 6 = 0, the colour of
// section 1 again.
const char* ColourOf(int section, bool profiled, bool output)
{
    if (output) return OutputColour;
    if (section < 1) return OtherColour;
    const std::size_t index = static_cast<std::size_t>(section - 1);
    if (profiled) return ProfiledColours[index % std::size(ProfiledColours)];
    return AdvancedColours[index % std::size(AdvancedColours)];
}

// extra goes in unescaped right behind the last attribute, so it must be ready markup that starts
// with a space.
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

std::string Circle(Point2 at, double radius, const char* fill, const char* stroke, double width)
{
    return "<circle cx=\"" + Number(at.x) + "\" cy=\"" + Number(at.y) + "\" r=\"" + Number(radius) + "\" fill=\"" +
           fill + "\" stroke=\"" + stroke + "\" stroke-width=\"" + Number(width) + "\"/>";
}

// A shaft from a to b with a filled head at b.
std::string Arrow(Point2 a, Point2 b, const char* colour, double width)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length = std::hypot(dx, dy);
    std::string text = Line(a, b, colour, width);
    // Two ends on the same pixel give no direction, and the division below would be by zero. A
    // plane whose normal points along the line of sight comes here.
    if (length < 1e-6) return text;
    // The head is 9 pixels long but never more than half the shaft: 9 on an arrow of 40 pixels, 5
    // on one of 10.
    const double ux = dx / length, uy = dy / length, head = std::min(9.0, length * 0.5);
    // The two back corners: from b back along the shaft by the head's length, then 0.45 of that
    // length to either side.
    const Point2 left{b.x - ux * head - uy * head * 0.45, b.y - uy * head + ux * head * 0.45};
    const Point2 right{b.x - ux * head + uy * head * 0.45, b.y - uy * head - ux * head * 0.45};
    return text + Polygon({b, left, right}, colour, 1, colour, 1);
}

// Escapes the text itself, so callers pass it raw; escaping it beforehand would show the entities.
// extra is not escaped. The point is the left end of the baseline, not a corner of the text.
std::string Text(Point2 at, const std::string& text, const char* colour, const std::string& extra = "")
{
    return "<text x=\"" + Number(at.x) + "\" y=\"" + Number(at.y) + "\" fill=\"" + colour + "\"" + extra + ">" +
           Xml(text) + "</text>";
}

// Splits a text into lines of at most width characters, at spaces where it can.
std::vector<std::string> Wrapped(const std::string& text, std::size_t width)
{
    // The width is counted in bytes here, so a line with multi-byte characters comes out shorter
    // than the width.
    std::vector<std::string> lines;
    std::string rest = text;
    while (rest.size() > width) {
        // Looks up to and including position width, so a line may be exactly full: "alpha beta
        // gamma" at width 10 finds the space at 10 and gives "alpha beta" and "gamma".
        std::size_t cut = rest.rfind(' ', width);
        if (cut == std::string::npos || cut == 0) {  // within a word, never within a character
            cut = width;
            while (cut > 1 && (static_cast<unsigned char>(rest[cut]) & 0xC0) == 0x80) --cut;
        }
        lines.push_back(rest.substr(0, cut));
        // The space at the cut is dropped; a cut within a word loses nothing. The cut is at least
        // 1, so the rest shrinks each time and the loop ends.
        rest = rest.substr(rest[cut] == ' ' ? cut + 1 : cut);
    }
    // Pushed even when empty, so the result has at least one line and callers may use back().
    lines.push_back(rest);
    return lines;
}

// The view of one panel: world coordinates, first divided by the largest of them so that no
// difference or projection can overflow, fitted into the panel's view box.
class Canvas {
public:
    // Finds the box around the projected points, then the one scale and the offsets that centre it
    // in the view. The points must already be divided by unit, which is kept only to turn pixels
    // back into metres.
    Canvas(double unit, const std::vector<Vec>& fitted, double top) : _Unit(unit)
    {
        Point2 low{0, 0}, high{0, 0};
        bool first = true;
        for (const Vec& v : fitted) {
            const Point2 p = Isometric(v);
            low = first ? p : Point2{std::min(low.x, p.x), std::min(low.y, p.y)};
            high = first ? p : Point2{std::max(high.x, p.x), std::max(high.y, p.y)};
            first = false;
        }
        // The floor keeps the divisions below from being by zero when all the points fall on one
        // spot or one straight horizontal or vertical line.
        const double spanX = std::max(high.x - low.x, 1e-9), spanY = std::max(high.y - low.y, 1e-9);
        // 740 - 80 - 160 = 500 by 470 - 80 = 390 pixels. The 160 leaves 80 more free on each side.
        const double boxWidth = ViewWidth - 2 * Margin - 160, boxHeight = ViewHeight - 2 * Margin;
        // The smaller ratio serves both directions, so shapes keep their proportions. Spans of 2
        // by 1 give min(250, 390) = 250.
        _Scale = std::min(boxWidth / spanX, boxHeight / spanY);
        // Half the spare room goes before the drawing, and low is moved to its edge. In the
        // example of spans 2 by 1, the width is used up and low.x lands at 120; the height has 390
        // - 250 = 140 to spare, so low.y lands 56 + 40 + 70 = 166 below top.
        _OffsetX = Margin + 80 + (boxWidth - spanX * _Scale) / 2 - low.x * _Scale;
        _OffsetY = top + ViewTop + Margin + (boxHeight - spanY * _Scale) / 2 - low.y * _Scale;
    }

    // v in the divided coordinates.
    Point2 At(Vec v) const
    {
        const Point2 p = Isometric(v);
        return {_OffsetX + p.x * _Scale, _OffsetY + p.y * _Scale};
    }
    // Metres per pixel.
    double MetresPerPixel() const { return _Unit / _Scale; }
    bool Finite() const
    {
        return std::isfinite(_Scale) && _Scale > 0 && std::isfinite(_OffsetX) && std::isfinite(_OffsetY);
    }

private:
    // _Unit is the metres in one divided coordinate and _Scale the pixels in one. The offsets are
    // the pixel at which the part's origin lands.
    double _Unit = 1, _Scale = 1, _OffsetX = 0, _OffsetY = 0;
};

// Places label boxes apart from each other and from the obstacles: near the anchor first, then
// farther out in eight directions, else in a column below the view.
class Labels {
public:
    Labels(Box bounds, double columnTop) : _Bounds(bounds), _ColumnY(columnTop) {}

    // Seen only by labels placed afterwards, so each obstacle must be known before the first
    // Place.
    void Obstacle(const Box& box) { _Taken.push_back(box); }

    // Gives the box found and claims it, so the order of calls decides which label gets the nearer
    // place. It does not fail: when nothing near the anchor fits, the column takes the label.
    Box Place(Point2 anchor, double width)
    {
        static const double distances[] = {8, 22, 40, 62, 90, 125, 165, 210};
        // Right or left, then down or up, a negative y being up. The corners are tried before the
        // sides, and all eight at one distance before the next distance.
        static const double directions[][2] = {{1, -1}, {1, 1}, {-1, -1}, {-1, 1}, {1, 0}, {-1, 0}, {0, -1}, {0, 1}};
        for (double distance : distances)
            for (const auto& d : directions) {
                Box box{anchor.x + d[0] * distance, anchor.y + d[1] * distance, width, LabelHeight};
                // A box extends right and down from its corner, so it is moved back by its size
                // when it lies left of or above the anchor, and by half when centred on it. For an
                // anchor at (100, 100) and a width of 60 the first try has its corner at (108,
                // 78).
                if (d[0] < 0) box.x -= width;
                if (d[0] == 0) box.x -= width / 2;
                if (d[1] < 0) box.y -= LabelHeight;
                if (d[1] == 0) box.y -= LabelHeight / 2;
                if (Fits(box)) return Taken(box);
            }
        // The bounds do not apply here, so a very wide label is still placed. The boxes taken are
        // finite in number, so stepping down ends at a free row.
        Box box{Margin, _ColumnY, width, LabelHeight};
        while (!Free(box)) box.y += LabelHeight + 2;
        _ColumnY = box.y + LabelHeight + 2;
        return Taken(box);
    }
    // The row for the next label in the column; the column's top while no label has gone there.
    double ColumnBottom() const { return _ColumnY; }

private:
    bool Free(const Box& box) const
    {
        return std::none_of(_Taken.begin(), _Taken.end(), [&](const Box& other) { return box.Meets(other); });
    }
    // Wholly within the bounds, edges included, and clear of everything taken.
    bool Fits(const Box& box) const
    {
        return box.x >= _Bounds.x && box.y >= _Bounds.y && box.x + box.width <= _Bounds.x + _Bounds.width &&
               box.y + box.height <= _Bounds.y + _Bounds.height && Free(box);
    }
    Box Taken(const Box& box)
    {
        _Taken.push_back(box);
        return box;
    }

    Box _Bounds;
    double _ColumnY;
    // Obstacles and placed labels alike; nothing is ever removed.
    std::vector<Box> _Taken;
};

// The point of the box nearest to p.
Point2 Nearest(const Box& box, Point2 p)
{
    // A point inside the box is its own nearest point, at distance 0.
    return {std::clamp(p.x, box.x, box.x + box.width), std::clamp(p.y, box.y, box.y + box.height)};
}

std::string BoxData(const Box& box)
{
    return Number(box.x) + " " + Number(box.y) + " " + Number(box.width) + " " + Number(box.height);
}

}  // namespace

void SupportDrawing::Add(const ObjectRegistry& registry, const std::string& id)
{
    const ObjectRegistry::Entry* entry = registry.Find(id);
    // An unknown id leaves a null object to bind from, so it still gets a panel, with the verdict
    // Judge reaches on it.
    Add(registry, id, VYRIEnsSupportDefinition_var(entry ? entry->object : VYRBaseUnknown_var()));
}

void SupportDrawing::Add(const ObjectRegistry& registry, const std::string& id,
                         const VYRIEnsSupportDefinition_var& definition)
{
    // Supports beyond the limit are only counted, without being judged. Svg refuses to draw when
    // the count is not 0, so none is left out unnoticed.
    if (_Panels.size() >= MaxSupports) {
        ++_Skipped;
        return;
    }
    Panel panel;
    panel.id = id;
    const ObjectRegistry::Entry* entry = registry.Find(id);
    // The ports are those of the reference, which may be the object itself; the title names it
    // only when it is another. Without a reference the panel has no elements, only the reasons of
    // the verdict.
    const ObjectRegistry::Entry* reference = entry ? registry.Find(entry->reference) : nullptr;
    panel.title =
        "Support " + id + (reference && reference->id != id ? " (reference " + std::string(reference->id) + ")" : "");

    const SupportCheck::Verdict verdict = SupportCheck::Judge(registry, id, definition);
    panel.valid = verdict.valid;
    if (reference) {
        for (const PortListing::Port& port : PortListing::Of(reference->object)) {
            const PublicationName name(port.name);
            Item item;
            item.port = port.name;
            item.role = PublicationName::Describe(name.role());
            item.section = name.number();
            item.profiled = name.role() == PublicationName::Role::ProfiledSection;
            item.output = name.role() == PublicationName::Role::OutputPlane;
            item.kind = port.kind;
            item.coordinates = port.coordinates;
            // PanelSvg reads coordinates[0] of every drawn item, and coordinates[1] of planes (the
            // normal) and lines (the far end), without checking. This test is what makes that
            // hold, so a new kind needs its count of coordinates here.
            const bool drawable = (port.kind == "Point" && !item.coordinates.empty()) ||
                                  (port.kind == "Plane" && item.coordinates.size() >= 2) ||
                                  (port.kind == "Line" && item.coordinates.size() >= 2) ||
                                  (port.kind == "Axis System" && !item.coordinates.empty());
            // The order matters: a port that points to nothing is reported as such whatever its
            // kind, and only elements that could have been drawn count towards the limit and
            // notShown.
            if (!port.element)
                panel.notDrawn.push_back(port.name + ": points to nothing");
            else if (!drawable)
                panel.notDrawn.push_back(port.name + ": points to a " +
                                         (port.kind.empty() ? "kind not drawn" : port.kind));
            else if (panel.drawn.size() >= MaxElements)
                ++panel.notShown;
            else
                panel.drawn.push_back(item);
        }
    }
    // Each reason on the elements it names, else in the list beside the view.
    for (const SupportCheck::Reason& reason : verdict.reasons) {
        // Made a string so that the searches below compare the text and not the pointer.
        const std::string kind = reason.kind;
        if (std::find(panel.kinds.begin(), panel.kinds.end(), kind) == panel.kinds.end()) panel.kinds.push_back(kind);
        // Stays false when none of the ports named is among the drawn ones, as with a port that
        // points to nothing. The reason is then found only in the list, without the "(ringed)"
        // prefix.
        bool marked = false;
        for (Item& item : panel.drawn)
            for (const std::string& port : reason.ports)
                if (port == item.port) {
                    // Two reasons of one kind on the same port are noted once on the element,
                    // though both are listed beside the view.
                    if (std::find(item.reasons.begin(), item.reasons.end(), kind) == item.reasons.end())
                        item.reasons.push_back(kind);
                    marked = true;
                }
        panel.listed.push_back(std::string(marked ? "(ringed) " : "") + kind + ": " + reason.message);
    }
    _Panels.push_back(panel);
}

// top is the pixel row the panel starts at; bottom receives the row the next one may start at. The
// steps depend on each other: extent, canvas, shapes with their obstacles, labels, scale bar,
// legend. Throws HostError when the elements cannot be shown in finite numbers.
std::string SupportDrawing::PanelSvg(const Panel& panel, double top, double& bottom) const
{
    // The extent of the support, in coordinates divided by the largest of them.
    double unit = 0;
    for (const Item& item : panel.drawn)
        for (std::size_t i = 0; i < item.coordinates.size(); ++i) {
            const Vec v = From(item.coordinates[i]);
            if (!Finite(v))
                throw HostError(_Source + ": the support " + panel.id + " cannot be drawn: the element of its port \"" +
                                item.port + "\" lies out of the range of numbers a picture can show");
            // Its length would pass for a size: a normal of length 1 on a support that reaches
            // 0.05 metres would make the unit 1 instead of 0.05.
            if (item.kind == "Plane" && i == 1) continue;  // a normal, not a position
            unit = std::max({unit, std::abs(v.x), std::abs(v.y), std::abs(v.z)});
        }
    // No elements, or all of them at the origin.
    if (!(unit > 0)) unit = 1;
    // The part's origin is always included, since the axes are drawn from it. A support far from
    // its origin therefore appears small.
    std::vector<Vec> positions = {{0, 0, 0}};
    for (const Item& item : panel.drawn)
        for (std::size_t i = 0; i < item.coordinates.size(); ++i)
            if (!(item.kind == "Plane" && i == 1)) positions.push_back(Divided(From(item.coordinates[i]), unit));
    Vec low = positions[0], high = positions[0];
    for (const Vec& v : positions) {
        low = {std::min(low.x, v.x), std::min(low.y, v.y), std::min(low.z, v.z)};
        high = {std::max(high.x, v.x), std::max(high.y, v.y), std::max(high.z, v.z)};
    }
    double size = std::max({high.x - low.x, high.y - low.y, high.z - low.z});
    if (!(size > 0)) size = 1;
    // Half the side of a plane's square and the length of an axis system's arrows, and the length
    // of the part's axes, in divided coordinates. They follow the support's size, so a small part
    // and a large one look alike.
    const double glyph = size * 0.08, axis = size * 0.3;

    std::vector<Vec> fitted = positions;
    for (const Vec& end : {Vec{axis, 0, 0}, Vec{0, axis, 0}, Vec{0, 0, axis}}) fitted.push_back(end);
    for (const Item& item : panel.drawn) {
        const Vec origin = Divided(From(item.coordinates[0]), unit);
        if (item.kind == "Plane") {
            // The square's corners lie 1.41 glyphs from the plane's origin and the tip of its
            // normal 1.4. The normal may point anywhere, so about that much is reserved both ways
            // along each axis.
            for (const Vec& d : {Vec{glyph, 0, 0}, Vec{0, glyph, 0}, Vec{0, 0, glyph}}) {
                fitted.push_back(origin + d * 1.5);
                fitted.push_back(origin - d * 1.5);
            }
        } else if (item.kind == "Axis System") {
            for (const Vec& d : {Vec{glyph, 0, 0}, Vec{0, glyph, 0}, Vec{0, 0, glyph}}) fitted.push_back(origin + d);
        }
    }
    const Canvas canvas(unit, fitted, top);
    // The way from divided coordinates to pixels for everything drawn from the part. It throws
    // rather than let an infinite or undefined number into the SVG.
    auto at = [&](Vec v) {
        const Point2 p = canvas.At(v);
        if (!canvas.Finite() || !Finite(p))
            throw HostError(_Source + ": the support " + panel.id +
                            " cannot be drawn: its elements lie out of the range a picture can show");
        return p;
    };

    const double viewBottom = top + ViewTop + ViewHeight;
    // Labels may start 8 pixels above the view; the column for those without room begins 8 below
    // it.
    Labels labels({4, top + ViewTop - 8, ViewWidth - 8, ViewHeight + 8}, viewBottom + 8);
    labels.Obstacle({0, top, ViewWidth, ViewTop - 12});  // the title
    std::ostringstream svg;
    svg << "<g class=\"panel\" data-support=\"" << Xml(panel.id) << "\" data-valid=\""
        << (panel.valid ? "true" : "false") << "\">\n";
    if (top > 0) svg << Line({0, top}, {Width, top}, "#cccccc", 1) << '\n';
    svg << Text({Margin / 2, top + 26}, panel.title + (panel.valid ? ": valid" : ": not valid"),
                panel.valid ? ValidColour : FaultColour, " class=\"title\" font-size=\"16\" font-weight=\"bold\"")
        << '\n';

    // The axes of the part, their letters kept clear of every label.
    svg << "<g class=\"axes\">\n";
    const char* names[] = {"X", "Y", "Z"};
    const Vec ends[] = {{axis, 0, 0}, {0, axis, 0}, {0, 0, axis}};
    const Point2 origin = at({0, 0, 0});
    for (int i = 0; i < 3; ++i) {
        const Point2 end = at(ends[i]);
        // Keeps the divisions for the letter's place from being by zero.
        const double length = std::max(std::hypot(end.x - origin.x, end.y - origin.y), 1e-9);
        // 12 pixels past the arrow's tip, in the arrow's direction.
        const Point2 letter{end.x + (end.x - origin.x) / length * 12, end.y + (end.y - origin.y) / length * 12};
        const Box box{letter.x - 6, letter.y - 8, 12, 16};
        labels.Obstacle(box);
        svg << Arrow(origin, end, "#999999", 1)
            << Text({letter.x - 4, letter.y + 5}, names[i], "#666666",
                    " class=\"axis-letter\" font-weight=\"bold\" data-box=\"" + BoxData(box) + "\"")
            << '\n';
    }
    svg << "</g>\n";

    // The shapes first, so that every dot and ring is known before a label is placed.
    struct Drawn {
        // Markup held back until all the obstacles are known; the label is placed and written in
        // the second loop.
        std::string shapes;
        Point2 anchor;
        std::string label;
        const char* colour;
    };
    // One entry for each item of panel.drawn, in the same order; the loop that writes them pairs
    // the two by index.
    std::vector<Drawn> drawn;
    for (const Item& item : panel.drawn) {
        Drawn d;
        d.colour = ColourOf(item.section, item.profiled, item.output);
        d.label = item.port;
        std::string note;
        if (item.output)
            note = "output plane";
        else if (item.profiled && item.section > 0)
            note = "profiled section " + std::to_string(item.section);
        else if (item.section > 0)
            note = "section " + std::to_string(item.section);
        std::ostringstream shapes;
        const Vec start = Divided(From(item.coordinates[0]), unit);
        d.anchor = at(start);
        std::vector<Point2> outline = {d.anchor};  // the shape's points, whose box labels keep clear of
        if (item.kind == "Point") {
            shapes << Circle(d.anchor, 5, d.colour, "#000000", 0.5) << '\n';
            labels.Obstacle({d.anchor.x - 6, d.anchor.y - 6, 12, 12});
        } else if (item.kind == "Plane") {
            const Vec normal = Unit(From(item.coordinates[1]));
            // Any direction not parallel to the normal will do, since the cross product with a
            // parallel one is zero. Z serves unless the normal is close to it, then X. For a
            // normal (0, 0, 1) this gives u along Y and v along -X.
            const Vec helper = std::abs(normal.z) < 0.9 ? Vec{0, 0, 1} : Vec{1, 0, 0};
            const Vec u = Unit(Cross(normal, helper)) * glyph, v = Unit(Cross(normal, u)) * glyph;
            // The corners go round the square in turn; another order would make the polygon cross
            // itself.
            const std::vector<Point2> square = {at(start + u + v), at(start + u - v), at(start - u - v),
                                                at(start - u + v)};
            const Point2 tip = at(start + normal * (glyph * 1.4));
            shapes << Polygon(square, d.colour, item.output ? 0.3 : 0.12, d.colour, item.output ? 3 : 1.2) << '\n'
                   << Arrow(d.anchor, tip, d.colour, item.output ? 2.5 : 1.5) << '\n';
            outline.insert(outline.end(), square.begin(), square.end());
            outline.push_back(tip);
        } else if (item.kind == "Line") {
            const Vec endWorld = From(item.coordinates[1]);
            const Vec startWorld = From(item.coordinates[0]);
            Point2 end = at(Divided(endWorld, unit));
            double dx = end.x - d.anchor.x, dy = end.y - d.anchor.y;
            const double pixels = std::hypot(dx, dy);
            // Judged by pixels, so a long line seen end-on counts as short too.
            const bool shortLine = !(pixels >= MinimumLine);
            if (shortLine) {  // drawn at a visible length along its direction, its true length written
                // With no direction left in the view, the line is drawn to the right.
                if (!(pixels > 1e-9)) dx = 1, dy = 0;
                // A line of 3 by 4 pixels is 5 long, so k is 28 / 5 = 5.6 and it is drawn 16.8 by
                // 22.4.
                const double k = MinimumLine / std::hypot(dx, dy);
                end = {d.anchor.x + dx * k, d.anchor.y + dy * k};
            }
            // Subtracted in divided coordinates and multiplied by the unit only afterwards, so
            // neither the difference nor its square overflows on the way.
            const Vec delta = Divided(endWorld, unit) - Divided(startWorld, unit);
            const double metres = std::sqrt(Dot(delta, delta)) * unit;
            note += std::string(note.empty() ? "" : ", ") + Length(metres) + (shortLine ? ", drawn longer" : "");
            // The end as drawn, after any lengthening, so labels also keep clear of the added
            // part.
            outline.push_back(end);
            shapes << Line(d.anchor, end, d.colour, 3, " stroke-linecap=\"round\"");
            shapes << Circle(end, 2.5, "#ffffff", d.colour, 1.5) << '\n';
        } else if (item.kind == "Axis System") {
            const Vec directions[] = {{glyph, 0, 0}, {0, glyph, 0}, {0, 0, glyph}};
            for (int i = 0; i < 3; ++i) {
                const Point2 end = at(start + directions[i]);
                outline.push_back(end);
                shapes << Arrow(d.anchor, end, d.colour, 1.8) << '\n';
            }
        }
        if (item.kind != "Point") {
            Box box{outline[0].x, outline[0].y, 0, 0};
            for (const Point2& p : outline) {
                // Taken before x and y move, because width and height still count from the old
                // corner.
                const double right = std::max(box.x + box.width, p.x), lower = std::max(box.y + box.height, p.y);
                box.x = std::min(box.x, p.x);
                box.y = std::min(box.y, p.y);
                box.width = right - box.x;
                box.height = lower - box.y;
            }
            labels.Obstacle({box.x - 2, box.y - 2, box.width + 4, box.height + 4});
        }
        if (!item.reasons.empty()) {
            // The ring reaches farther than a point's own box, so it needs a claim of its own.
            labels.Obstacle(
                {d.anchor.x - RingRadius - 2, d.anchor.y - RingRadius - 2, 2 * RingRadius + 4, 2 * RingRadius + 4});
            std::string kinds;
            for (const std::string& kind : item.reasons) kinds += (kinds.empty() ? "" : ", ") + kind;
            note += std::string(note.empty() ? "" : "; ") + kinds;
        }
        if (!note.empty()) d.label += " (" + note + ")";
        // Cut after the note is added, so a long port name loses the end of its note first. The
        // full reasons remain in the list beside the view.
        d.label = Shortened(d.label, MaximumLabel);
        d.shapes = shapes.str();
        drawn.push_back(std::move(d));
    }

    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const Item& item = panel.drawn[i];
        const Drawn& d = drawn[i];
        const bool faulty = !item.reasons.empty();
        std::string reasons;
        // Separated by spaces for the attribute, where the label uses commas.
        for (const std::string& kind : item.reasons) reasons += (reasons.empty() ? "" : " ") + kind;
        svg << "<g class=\"element\" data-port=\"" << Xml(item.port) << "\" data-kind=\"" << Xml(item.kind)
            << "\" data-role=\"" << item.role << "\" data-colour=\"" << d.colour << "\" data-anchor=\""
            << Number(d.anchor.x) << " " << Number(d.anchor.y) << "\"";
        if (item.section > 0) svg << " data-section=\"" << item.section << "\"";
        if (item.profiled) svg << " data-profiled=\"true\"";
        if (faulty) svg << " data-reasons=\"" << reasons << "\"";
        svg << ">\n" << d.shapes;
        if (faulty)
            svg << "<circle class=\"fault\" cx=\"" << Number(d.anchor.x) << "\" cy=\"" << Number(d.anchor.y)
                << "\" r=\"" << Number(RingRadius) << "\" fill=\"none\" stroke=\"" << FaultColour
                << "\" stroke-width=\"3\"/>\n";
        // The 4 is the padding, 2 pixels on either side; the text is written at box.x + 2 to
        // match.
        const Box box = labels.Place(d.anchor, Glyphs(d.label) * LabelAdvance + 4);
        const Point2 near = Nearest(box, d.anchor);
        // A label at the first distance, 8 pixels off diagonally, is 11.3 away and needs no
        // leader; from the second distance on it gets one.
        if (std::hypot(near.x - d.anchor.x, near.y - d.anchor.y) > 12)
            svg << Line(d.anchor, near, "#888888", 0.8, " class=\"leader\" stroke-dasharray=\"3 2\"") << '\n';
        svg << Text({box.x + 2, box.y + 11}, d.label, faulty ? FaultColour : d.colour,
                    std::string(" class=\"label\"") + LabelFont + " data-box=\"" + BoxData(box) + "\"")
            << '\n'
            << "</g>\n";
    }

    // The scale bar: a round length of 60 to 150 pixels.
    const double perPixel = canvas.MetresPerPixel();
    // The largest power of ten not above 60 pixels' worth, then the first of 1, 2, 5 and 10 times
    // it that reaches 60. At 0.002 metres a pixel, 60 pixels are 0.12, the power is 0.1 (50
    // pixels, too short), and 0.2 gives a bar of 100 pixels. The widest step, from 2 to 5, keeps
    // the bar within 150.
    double bar = std::pow(10.0, std::floor(std::log10(perPixel * 60)));
    for (double step : {1.0, 2.0, 5.0, 10.0})
        if (bar * step / perPixel >= 60) {
            bar *= step;
            break;
        }
    const double barPixels = bar / perPixel;
    const double barY = viewBottom - 6;
    if (std::isfinite(barPixels) && barPixels > 0) {
        svg << "<g class=\"scale\" data-metres=\"" << bar << "\">\n"
            << Line({Margin, barY}, {Margin + barPixels, barY}, "#000000", 2) << '\n'
            << Line({Margin, barY - 5}, {Margin, barY + 5}, "#000000", 1.5)
            << Line({Margin + barPixels, barY - 5}, {Margin + barPixels, barY + 5}, "#000000", 1.5) << '\n'
            << Text({Margin + barPixels + 8, barY + 4}, Length(bar), "#000000") << '\n'
            << "</g>\n";
    }

    // The legend: the shapes, the colours, what check found and what could not be drawn.
    const double left = ViewWidth + 10;
    // The baseline of the next legend text; every entry moves it on, and at the end it gives the
    // height of the legend.
    double y = top + ViewTop + 10;
    // Collected apart because the background must be written before the text, or it would cover
    // it, while its height is known only once the text is laid out.
    std::ostringstream legend;
    legend << Text({left, y}, "Legend (lengths in mm, isometric view)", "#000000", " font-weight=\"bold\"") << '\n';
    y += 22;
    legend << Circle({left + 10, y - 4}, 5, AdvancedColours[0], "#000000", 0.5)
           << Text({left + 30, y}, "entry point", "#000000") << '\n';
    y += 20;
    legend << Polygon({{left + 3, y - 10}, {left + 17, y - 10}, {left + 17, y + 2}, {left + 3, y + 2}},
                      AdvancedColours[0], 0.12, AdvancedColours[0], 1.2)
           << Arrow({left + 10, y - 4}, {left + 22, y - 14}, AdvancedColours[0], 1.5)
           << Text({left + 30, y}, "entry or base plane, with its normal", "#000000") << '\n';
    y += 20;
    legend << Line({left + 2, y - 4}, {left + 20, y - 4}, AdvancedColours[0], 3)
           << Text({left + 30, y}, "entry line (a short one drawn longer)", "#000000") << '\n';
    y += 20;
    legend << Arrow({left + 6, y}, {left + 20, y}, ProfiledColours[0], 1.8)
           << Arrow({left + 6, y}, {left + 6, y - 14}, ProfiledColours[0], 1.8)
           << Text({left + 30, y}, "axis system of a profiled section", "#000000") << '\n';
    y += 20;
    legend << Polygon({{left + 3, y - 10}, {left + 17, y - 10}, {left + 17, y + 2}, {left + 3, y + 2}}, OutputColour,
                      0.3, OutputColour, 3)
           << Text({left + 30, y}, "output plane", "#000000") << '\n';
    y += 20;
    for (std::size_t i = 0; i < 3; ++i)
        legend << "<rect x=\"" << Number(left + 2 + 7 * static_cast<double>(i)) << "\" y=\"" << Number(y - 10)
               << "\" width=\"6\" height=\"12\" fill=\"" << AdvancedColours[i] << "\"/>";
    legend << Text({left + 30, y}, "advanced sections 1, 2, 3, ...", "#000000") << '\n';
    y += 20;
    for (std::size_t i = 0; i < 3; ++i)
        legend << "<rect x=\"" << Number(left + 2 + 7 * static_cast<double>(i)) << "\" y=\"" << Number(y - 10)
               << "\" width=\"6\" height=\"12\" fill=\"" << ProfiledColours[i] << "\"/>";
    legend << Text({left + 30, y}, "profiled sections 1, 2, 3, ...", "#000000") << '\n';
    y += 20;
    legend << Circle({left + 10, y - 4}, 7, "none", FaultColour, 3)
           << Text({left + 30, y}, "found by check:", FaultColour) << '\n';
    y += 16;
    if (panel.kinds.empty()) {
        legend << Text({left + 30, y}, "nothing (the support is valid)", ValidColour, " class=\"kinds\"") << '\n';
    } else {
        std::string kinds;
        for (const std::string& kind : panel.kinds) kinds += (kinds.empty() ? "" : ", ") + kind;
        for (const std::string& line : Wrapped(kinds, 48)) {
            legend << Text({left + 30, y}, line, FaultColour, " class=\"kinds\"") << '\n';
            y += 15;
        }
        // Takes back the step after the last line, so the gap below is the same as after a single
        // line.
        y -= 15;
    }
    y += 28;
    // Writes a heading and its entries, moving y down past them; an empty list takes no space.
    auto list = [&](const char* heading, const std::vector<std::string>& lines, const char* colour, const char* cls) {
        if (lines.empty()) return;
        legend << Text({left, y}, heading, "#000000", " font-weight=\"bold\"") << '\n';
        std::size_t shown = 0;
        for (const std::string& entry : lines) {
            // Of 30 entries, 24 are shown, followed by "... and 6 more".
            if (shown == MaxListed) {
                y += 15;
                legend << Text({left, y}, "... and " + std::to_string(lines.size() - shown) + " more", colour) << '\n';
                break;
            }
            ++shown;
            bool first = true;
            std::vector<std::string> lines = Wrapped(entry, 52);
            if (lines.size() > MaxLinesPerEntry) {
                lines.resize(MaxLinesPerEntry);
                // 49 characters leave room for three dots within the 52 of a line. Shortened adds
                // dots only when it cuts, so they are added here when the last line was short
                // enough to stay whole.
                const std::string last = Shortened(lines.back(), 49);
                lines.back() = last.size() >= 3 && last.compare(last.size() - 3, 3, "...") == 0 ? last : last + "...";
            }
            for (const std::string& line : lines) {
                y += 15;
                // Continuation lines are indented by 12 pixels, so that each entry's start stands
                // out.
                legend << Text({left + (first ? 0 : 12), y}, line, colour,
                               std::string(" class=\"") + cls + "\" font-size=\"11\"")
                       << '\n';
                first = false;
            }
        }
        y += 26;
    };
    list("Found by check", panel.listed, FaultColour, "reason");
    // A copy, since the panel is const and the line on the elements not shown belongs only to the
    // picture.
    std::vector<std::string> notDrawn = panel.notDrawn;
    if (panel.notShown > 0)
        notDrawn.push_back(std::to_string(panel.notShown) + " more elements: a panel draws at most " +
                           std::to_string(MaxElements));
    list("Not drawn", notDrawn, OtherColour, "not-drawn");

    // The panel grows with whichever reaches lowest, the labels' column or the legend, and is
    // never under the minimum.
    bottom = std::max({top + MinimumPanel, labels.ColumnBottom() + 10, y + 10});
    svg << "<g class=\"legend\">\n"
        << "<rect x=\"" << Number(left - 10) << "\" y=\"" << Number(top + ViewTop - 12) << "\" width=\""
        << Number(Width - ViewWidth - 10) << "\" height=\"" << Number(y - (top + ViewTop - 12)) << "\" fill=\"#f7f7f7\""
        << " stroke=\"#cccccc\"/>\n"
        << legend.str() << "</g>\n</g>\n";
    return svg.str();
}

std::string SupportDrawing::Svg() const
{
    // Refused as a whole rather than drawn in part.
    if (_Skipped > 0)
        throw HostError(_Source + ": " + std::to_string(Count()) + " supports to draw, more than the " +
                        std::to_string(MaxSupports) + " one picture holds: choose one with --support ID");
    std::string panels;
    double top = 0;
    for (const Panel& panel : _Panels) {
        // Set by PanelSvg; the next panel starts there, so panels of different heights do not
        // overlap.
        double bottom = top;
        panels += PanelSvg(panel, top, bottom);
        top = bottom;
    }
    // With no panels top is still 0, and the picture is blank at the minimum height.
    const double height = std::max(top, MinimumPanel);
    std::ostringstream svg;
    svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << Number(Width) << "\" height=\"" << Number(height)
        << "\" viewBox=\"0 0 " << Number(Width) << " " << Number(height)
        << "\" font-family=\"DejaVu Sans, Arial, sans-serif\" font-size=\"12\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n"
        << panels << "</svg>\n";
    return svg.str();
}

// The picture is complete before AtomicFile is called, so when Svg throws nothing is written to
// path.
void SupportDrawing::Write(const std::string& path) const { AtomicFile::Write(path, Svg()); }
