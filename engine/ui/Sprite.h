#pragma once

#include <memory>
#include <string>

#include "engine/core/Vector2.h"

namespace engine {

// The edges of a sprite that a sliced image keeps at their own size, in pixels from each side.
struct SpriteBorder {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    bool Any() const { return left > 0 || top > 0 || right > 0 || bottom > 0; }
};

// A picture inside a texture: the texture's resource path, the picture's pixel rectangle in it
// (origin top-left, y down) and the texture's size. Native size is the rectangle's size.
struct Sprite {
    std::string name;
    std::string texture;
    Vector2 pixelPosition;  // top-left corner in the texture
    Vector2 pixelSize;
    Vector2 textureSize{1, 1};
    SpriteBorder border;  // for sliced images: corners that must not stretch

    Vector2 NativeSize() const { return pixelSize; }
    // Texture coordinates of a point given as a fraction of the picture (0..1, origin top-left).
    Vector2 UvAt(Vector2 fraction) const
    {
        return {(pixelPosition.x + pixelSize.x * fraction.x) / textureSize.x,
                (pixelPosition.y + pixelSize.y * fraction.y) / textureSize.y};
    }
};

using SpritePtr = std::shared_ptr<const Sprite>;

} // namespace engine
