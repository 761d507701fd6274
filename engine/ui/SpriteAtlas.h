#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/JsonValue.h"
#include "engine/core/Result.h"
#include "engine/ui/Sprite.h"

namespace engine {

class Template;

// The named pictures of one atlas image. An atlas is two resources under one path: the image
// ("Atlas/ui.png") and its description ("Atlas/ui.json"), a template whose root carries one
// component "SpriteAtlas" with these fields:
//
//   {"name": "ui", "components": [{"type": "SpriteAtlas", "fields": {
//       "size": [1024, 1024],
//       "sprites": {"btn_primary": [0, 0, 320, 120], "icon_coin": [320, 0, 96, 96]}}}]}
//
// "size" is the image's width and height in pixels; each sprite is [x, y, width, height] in
// whole pixels, origin top-left, inside the image, optionally followed by the border a sliced
// image keeps unstretched: [x, y, width, height, left, top, right, bottom]. The sprites' texture
// is the atlas's path.
class SpriteAtlas {
public:
    static constexpr std::string_view kComponent = "SpriteAtlas";

    // Reads the "SpriteAtlas" fields of a description. A sprite entry that is not four (or eight)
    // whole numbers inside the image, with borders that fit the sprite, is an error line and left
    // out; a bad "size" or "sprites" fails.
    static Result<SpriteAtlas> FromFields(const JsonValue& fields, std::string texture);
    // Reads the description template loaded from `description.Path()`; the texture is that path.
    static Result<SpriteAtlas> FromTemplate(const Template& description);

    const std::string& Texture() const { return m_texture; }
    Vector2 TextureSize() const { return m_textureSize; }
    // The sprite of that name, or nullptr. The same name always gives the same sprite.
    SpritePtr Find(std::string_view name) const;
    // Every sprite name, in the order of the description.
    std::vector<std::string> Names() const;

private:
    SpriteAtlas(std::string texture, Vector2 size) : m_texture(std::move(texture)), m_textureSize(size) {}

    std::string m_texture;
    Vector2 m_textureSize;
    std::vector<SpritePtr> m_sprites;
};

} // namespace engine
