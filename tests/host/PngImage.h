// A PNG picture read with libpng as 8-bit RGBA, for tests that look at what a renderer drew.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class PngImage {
public:
    struct Colour {
        int r = 0, g = 0, b = 0, a = 0;
    };

    static std::optional<PngImage> Read(const std::string& path, std::string& error);
    // "#rrggbb" as a colour.
    static Colour Parse(const std::string& hex);

    int width() const { return _Width; }
    int height() const { return _Height; }
    // The pixel, composed over white; white outside the picture.
    Colour At(int x, int y) const;
    // Whether a pixel within radius of (x, y) is within tolerance of the colour in each channel.
    bool Near(double x, double y, int radius, Colour colour, int tolerance) const;
    // Whether any pixel of the box is not near white.
    bool Inked(double x, double y, double width, double height) const;

private:
    int _Width = 0, _Height = 0;
    std::vector<std::uint8_t> _Pixels;
};
