/*
 * Paints shapes into a buffer of premultiplied float pixels and turns the result into an 8-bit
 * bitmap. Fill and Glow sample a distance function at each pixel centre, turn it into a coverage
 * and hand it to Over, which blends onto what is there, so later calls lie on top. Blit and
 * Extrude overwrite pixels instead, and Extrude reads the region's own pixels, so the region has
 * to be painted first. ToBitmap leaves the buffer as it is.
 */
#include "tools/atlasgen/Raster.h"

#include <algorithm>
#include <cmath>

namespace atlasgen {
namespace {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.0f)); }

} // namespace

Raster::Raster(int width, int height)
    : m_width(width), m_height(height), m_pixels(static_cast<std::size_t>(width) * height)
{
}

void Raster::Over(int x, int y, engine::Color colour, float coverage)
{
    // The incoming colour is straight, so it is multiplied by its final alpha here. White at half
    // coverage over opaque black gives 0.5 in each colour and alpha 0.5 + 1 * 0.5 = 1.
    const float a = Clamp01(colour.a * coverage);
    if (a <= 0)
        return;
    // At has no bounds check, so callers pass coordinates inside the raster.
    Pixel& p = At(x, y);
    const float keep = 1.0f - a;
    p.r = colour.r * a + p.r * keep;
    p.g = colour.g * a + p.g * keep;
    p.b = colour.b * a + p.b * keep;
    p.a = a + p.a * keep;
}

void Raster::Fill(const Shape& shape, const Paint& paint, float opacity)
{
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) {
            const float px = static_cast<float>(x) + 0.5f;
            const float py = static_cast<float>(y) + 0.5f;
            // The edge lies in the middle of a one-pixel ramp: a distance of -0.5 gives full
            // coverage, 0 gives half and 0.5 gives none.
            const float coverage = Clamp01(0.5f - shape(px, py));
            if (coverage > 0)
                Over(x, y, paint(px, py), coverage * opacity);
        }
}

void Raster::Fill(const Shape& shape, engine::Color colour, float opacity)
{
    Fill(shape, [colour](float, float) { return colour; }, opacity);
}

void Raster::Glow(const Shape& shape, engine::Color colour, float blur)
{
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) {
            const float d = shape(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            // `blur` is a divisor and must be above zero. With blur 6, a distance of 3 gives t =
            // 0.5 and a coverage of 0.5; at the edge and inside t is 1.
            const float t = Clamp01(1.0f - d / blur);
            if (t > 0)
                Over(x, y, colour, t * t * (3.0f - 2.0f * t));  // smooth fall-off
        }
}

void Raster::Blit(const Raster& source, int x, int y)
{
    for (int sy = 0; sy < source.m_height; ++sy)
        for (int sx = 0; sx < source.m_width; ++sx) {
            const int tx = x + sx;
            const int ty = y + sy;
            // The source may hang over any side; what falls outside is dropped.
            if (tx >= 0 && ty >= 0 && tx < m_width && ty < m_height)
                At(tx, ty) = source.m_pixels[static_cast<std::size_t>(sy) * source.m_width + sx];
        }
}

void Raster::Extrude(int x, int y, int w, int h, int pad)
{
    for (int ty = y - pad; ty < y + h + pad; ++ty)
        for (int tx = x - pad; tx < x + w + pad; ++tx) {
            if (tx < 0 || ty < 0 || tx >= m_width || ty >= m_height)
                continue;
            if (tx >= x && tx < x + w && ty >= y && ty < y + h)
                continue;
            // The source pixel is the nearest one inside the region, which this loop never writes,
            // so the order of the loop does not matter. With x = 10, w = 4 and pad = 2, columns 8
            // and 9 copy column 10, and 14 and 15 copy 13.
            At(tx, ty) = At(std::clamp(tx, x, x + w - 1), std::clamp(ty, y, y + h - 1));
        }
}

engine::Bitmap Raster::ToBitmap() const
{
    // Straight colours; fully transparent pixels take the colour of their neighbours (a few
    // pixels deep), so filtering at a soft edge blends toward the shape's colour, not black.
    struct Straight {
        float r = 0, g = 0, b = 0;
        bool known = false;
    };
    std::vector<Straight> colours(m_pixels.size());
    // A pixel with alpha 0 has no colour to divide back out and stays unknown.
    for (std::size_t i = 0; i < m_pixels.size(); ++i)
        if (m_pixels[i].a > 0)
            colours[i] = {m_pixels[i].r / m_pixels[i].a, m_pixels[i].g / m_pixels[i].a, m_pixels[i].b / m_pixels[i].a,
                          true};
    constexpr int kBleedPasses = 4;
    for (int pass = 0; pass < kBleedPasses; ++pass) {
        // Each pass reads `colours` and writes `next`, so colour spreads one pixel per pass; in
        // place it would run along with the scan.
        std::vector<Straight> next = colours;
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x) {
                Straight& out = next[static_cast<std::size_t>(y) * m_width + x];
                if (out.known)
                    continue;
                float r = 0, g = 0, b = 0;
                int count = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= m_width || ny >= m_height)
                            continue;
                        const Straight& n = colours[static_cast<std::size_t>(ny) * m_width + nx];
                        if (n.known) {
                            r += n.r, g += n.g, b += n.b;
                            ++count;
                        }
                    }
                if (count > 0)
                    out = {r / static_cast<float>(count), g / static_cast<float>(count), b / static_cast<float>(count), true};
            }
        colours = std::move(next);
    }
    engine::Bitmap image(m_width, m_height);
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * m_width + x;
            const Straight& c = colours[i];
            // Alpha is the painted one, so a pixel that borrowed its colour stays invisible.
            image.SetPixel(x, y, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(m_pixels[i].a));
        }
    return image;
}

} // namespace atlasgen
