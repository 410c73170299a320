/*
 * Decodes a PNG file into rows of RGBA bytes with libpng's simplified interface and answers
 * questions about its pixels. Read fills the size and the buffer, which At turns into opaque
 * colours as seen on a white page. Near and Inked both look through At, so they may be asked about
 * places partly or wholly outside the image, which count as white.
 */
#include "PngImage.h"

#include <cmath>
#include <cstdlib>

#include <png.h>

std::optional<PngImage> PngImage::Read(const std::string& path, std::string& error)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        error = path + ": " + image.message;
        return std::nullopt;
    }
    // Set between the two calls, this makes libpng convert any PNG to four bytes a pixel, which
    // the buffer size depends on.
    image.format = PNG_FORMAT_RGBA;
    PngImage read;
    read._Width = static_cast<int>(image.width);
    read._Height = static_cast<int>(image.height);
    read._Pixels.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, read._Pixels.data(), 0, nullptr)) {
        error = path + ": " + image.message;
        png_image_free(&image);
        return std::nullopt;
    }
    return read;
}

PngImage::Colour PngImage::Parse(const std::string& hex)
{
    // "#ff8000" gives 255, 128, 0.
    const long value = std::strtol(hex.c_str() + (hex.empty() || hex[0] != '#' ? 0 : 1), nullptr, 16);
    return {static_cast<int>((value >> 16) & 0xff), static_cast<int>((value >> 8) & 0xff),
            static_cast<int>(value & 0xff), 255};
}

PngImage::Colour PngImage::At(int x, int y) const
{
    if (x < 0 || y < 0 || x >= _Width || y >= _Height) return {255, 255, 255, 255};
    const std::uint8_t* p =
        &_Pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(_Width) + static_cast<std::size_t>(x)) * 4];
    // Blends over white: black with alpha 128 becomes 255 * 127 / 255 = 127.
    auto over = [&](int c) { return (c * p[3] + 255 * (255 - p[3])) / 255; };
    return {over(p[0]), over(p[1]), over(p[2]), 255};
}

bool PngImage::Near(double x, double y, int radius, Colour colour, int tolerance) const
{
    const int cx = static_cast<int>(std::lround(x)), cy = static_cast<int>(std::lround(y));
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const Colour c = At(cx + dx, cy + dy);
            if (std::abs(c.r - colour.r) <= tolerance && std::abs(c.g - colour.g) <= tolerance &&
                std::abs(c.b - colour.b) <= tolerance)
                return true;
        }
    return false;
}

bool PngImage::Inked(double x, double y, double width, double height) const
{
    for (int py = static_cast<int>(y); py <= static_cast<int>(y + height); ++py)
        for (int px = static_cast<int>(x); px <= static_cast<int>(x + width); ++px) {
            const Colour c = At(px, py);
            // One channel below 200 is enough, so pure yellow counts as ink.
            if (c.r < 200 || c.g < 200 || c.b < 200) return true;
        }
    return false;
}
