#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/resources/Asset.h"

namespace engine {

// Pixels on the CPU side: 8-bit RGBA, straight alpha, rows from the top. A renderer uploads it as
// a texture; sprites are images loaded from resources.
class Bitmap final : public Asset {
public:
    static constexpr AssetKind kKind = AssetKind::Bitmap;

    // An image of `width` x `height` pixels of one colour.
    Bitmap(int width, int height, Color fill = Color::Clear());
    // Takes `rgba` as it is; its size must be width * height * 4 (see IsValid).
    Bitmap(int width, int height, std::vector<std::uint8_t> rgba, std::string path = {}, std::string file = {});

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    const std::vector<std::uint8_t>& Pixels() const { return m_pixels; }
    // Hands the pixels over, leaving this image without any.
    std::vector<std::uint8_t> TakePixels() && { return std::move(m_pixels); }
    // True when the size is positive and the pixel bytes fit it exactly.
    bool IsValid() const;

    // Pixel (x, y) as 0xRRGGBBAA; x and y must be inside the image.
    std::uint32_t PixelAt(int x, int y) const;
    void SetPixel(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);

private:
    std::size_t Offset(int x, int y) const;

    int m_width;
    int m_height;
    std::vector<std::uint8_t> m_pixels;
};

} // namespace engine
