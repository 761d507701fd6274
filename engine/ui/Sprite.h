#pragma once

#include <memory>
#include <string>

#include "engine/core/Vector2.h"

namespace engine {

// A picture inside a texture: the texture's resource path, the picture's pixel rectangle in it
// (origin top-left, y down) and the texture's size. Native size is the rectangle's size.
struct Sprite {
    std::string name;
    std::string texture;
    Vector2 pixelPosition;  // top-left corner in the texture
    Vector2 pixelSize;
    Vector2 textureSize{1, 1};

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
