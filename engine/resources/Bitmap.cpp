/*
 * Holds an image as rows of four-byte RGBA pixels in one flat array, either filled with a colour
 * or taken over from existing bytes. Pixel reads and writes share one offset calculation, which
 * does not check its coordinates.
 */
#include "engine/resources/Bitmap.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Clamps before scaling, so channels beyond 0 to 1 cannot wrap; 0.5 becomes 127.5 and rounds to
// 128.
std::uint8_t ToByte(float channel)
{
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

} // namespace

Bitmap::Bitmap(int width, int height, Color fill)
    : m_width(std::max(width, 0)), m_height(std::max(height, 0))
{
    const std::uint8_t px[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
    m_pixels.resize(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height) * 4);
    for (std::size_t i = 0; i < m_pixels.size(); ++i)
        m_pixels[i] = px[i % 4];
}

// Sizes and bytes are stored unchecked; IsValid tells whether they agree.
Bitmap::Bitmap(int width, int height, std::vector<std::uint8_t> rgba, std::string path, std::string file)
    : Asset(std::move(path), std::move(file)), m_width(width), m_height(height), m_pixels(std::move(rgba))
{
}

bool Bitmap::IsValid() const
{
    return m_width > 0 && m_height > 0 &&
           m_pixels.size() == static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height) * 4;
}

std::size_t Bitmap::Offset(int x, int y) const
{
    // In an image 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)) * 4;
}

std::uint32_t Bitmap::PixelAt(int x, int y) const
{
    const std::size_t i = Offset(x, y);
    // Red ends up in the highest byte, so opaque red is 0xFF0000FF.
    return (std::uint32_t{m_pixels[i]} << 24) | (std::uint32_t{m_pixels[i + 1]} << 16) |
           (std::uint32_t{m_pixels[i + 2]} << 8) | std::uint32_t{m_pixels[i + 3]};
}

void Bitmap::SetPixel(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a)
{
    const std::size_t i = Offset(x, y);
    m_pixels[i] = r;
    m_pixels[i + 1] = g;
    m_pixels[i + 2] = b;
    m_pixels[i + 3] = a;
}

} // namespace engine
