#pragma once

#include <functional>
#include <vector>

#include "engine/core/Color.h"
#include "engine/resources/Bitmap.h"

namespace atlasgen {

// A signed distance in pixels from a point (pixel coordinates, origin top-left, y down) to a
// shape's edge: negative inside.
using Shape = std::function<float(float x, float y)>;
// The colour of a shape at a point.
using Paint = std::function<engine::Color(float x, float y)>;

// A picture being painted: premultiplied float RGBA, shapes laid over each other with soft,
// anti-aliased edges taken from their distance functions.
class Raster {
public:
    Raster(int width, int height);

    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // Lays `paint` over the pixels inside `shape`, one pixel of soft edge, at `opacity`.
    void Fill(const Shape& shape, const Paint& paint, float opacity = 1.0f);
    void Fill(const Shape& shape, engine::Color colour, float opacity = 1.0f);
    // A soft shadow or glow: full `colour` inside `shape`, fading out over `blur` pixels.
    void Glow(const Shape& shape, engine::Color colour, float blur);
    // Copies `source` with its top-left corner at (x, y); pixels outside stay as they are.
    void Blit(const Raster& source, int x, int y);
    // Repeats the outer pixels of the region (x, y, w, h) `pad` pixels outwards, so a texture
    // filter at the region's edge does not pick up its neighbours.
    void Extrude(int x, int y, int w, int h, int pad);

    // 8-bit straight-alpha pixels.
    engine::Bitmap ToBitmap() const;

private:
    struct Pixel {
        float r = 0, g = 0, b = 0, a = 0;  // premultiplied
    };
    void Over(int x, int y, engine::Color colour, float coverage);
    Pixel& At(int x, int y) { return m_pixels[static_cast<std::size_t>(y) * m_width + x]; }

    int m_width;
    int m_height;
    std::vector<Pixel> m_pixels;
};

} // namespace atlasgen
