/*
 * Builds a set of named sprites from a JSON description of one texture. FromTemplate finds the
 * atlas component and hands its fields to FromFields, which checks the numbers and creates the
 * sprites that Find and Names then serve. A bad size or sprite list fails the whole atlas, while a
 * bad sprite is logged and left out, so the others still load.
 */
#include "engine/ui/SpriteAtlas.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/resources/Template.h"

namespace engine {
namespace {

// A whole number from `min` to 65536 (a texture is never wider), or nothing.
std::optional<int> WholeNumber(const JsonValue& value, int min)
{
    if (!value.IsNumber())
        return std::nullopt;
    const double number = value.AsDouble();
    // The floor test refuses fractions and NaN, and the range test refuses infinity, so the cast
    // below gets a value that an int can hold.
    if (number != std::floor(number) || number < min || number > 65536)
        return std::nullopt;
    return static_cast<int>(number);
}

// [n, n, ...] of whole numbers from `min`, exactly `count` of them (or `otherCount`, when given).
std::optional<std::vector<int>> WholeNumbers(const JsonValue& value, std::size_t count, int min,
                                             std::size_t otherCount = 0)
{
    // An otherCount of 0 means that only `count` will do. With 4 and 8, a list of 6 is refused.
    if (!value.IsArray() || (value.Size() != count && (otherCount == 0 || value.Size() != otherCount)))
        return std::nullopt;
    std::vector<int> numbers;
    for (const JsonValue& item : value.AsArray()) {
        const auto number = WholeNumber(item, min);
        if (!number)
            return std::nullopt;
        numbers.push_back(*number);
    }
    return numbers;
}

} // namespace

Result<SpriteAtlas> SpriteAtlas::FromFields(const JsonValue& fields, std::string texture)
{
    const JsonValue* sizeField = fields.Find("size");
    // The minimum of 1 keeps zero out of the texture size, by which Sprite::UvAt divides.
    const auto size = sizeField ? WholeNumbers(*sizeField, 2, 1) : std::nullopt;
    if (!size)
        return Result<SpriteAtlas>::Failure("atlas '" + texture + "': \"size\" is not [width, height] in pixels");
    const JsonValue* sprites = fields.Find("sprites");
    if (!sprites || !sprites->IsObject())
        return Result<SpriteAtlas>::Failure("atlas '" + texture + "': \"sprites\" is not an object of names");

    // The path is moved from here on, so the code below reads it from atlas.m_texture.
    SpriteAtlas atlas(std::move(texture), Vector2(static_cast<float>((*size)[0]), static_cast<float>((*size)[1])));
    for (const auto& [name, rectValue] : sprites->AsObject()) {
        // Four numbers are x, y, width and height; eight add the border as left, top, right and
        // bottom.
        const auto rect = WholeNumbers(rectValue, 4, 0, 8);
        // The test of `rect` must stay first, as the rest reads through it. Touching the edge is
        // allowed: in an image 256 wide, x 200 with width 56 fits and width 57 does not.
        const bool inside = rect && (*rect)[2] > 0 && (*rect)[3] > 0 && (*rect)[0] + (*rect)[2] <= (*size)[0] &&
                            (*rect)[1] + (*rect)[3] <= (*size)[1];
        // A border wider than its sprite would turn a sliced image inside out.
        const bool borderFits = inside && (rect->size() == 4 || ((*rect)[4] + (*rect)[6] <= (*rect)[2] &&
                                                                  (*rect)[5] + (*rect)[7] <= (*rect)[3]));
        if (!inside || !borderFits) {
            Log::Error("Atlas '{0}': sprite '{1}' is not [x, y, width, height] inside the {2}x{3} image, with a "
                       "border that fits it; left out",
                       atlas.m_texture, name, (*size)[0], (*size)[1]);
            continue;
        }
        // Only accepted sprites are searched, so a refused entry does not use up its name.
        if (atlas.Find(name)) {
            Log::Error("Atlas '{0}': sprite '{1}' is named twice; the first one is kept", atlas.m_texture, name);
            continue;
        }
        Sprite sprite;
        sprite.name = name;
        sprite.texture = atlas.m_texture;
        sprite.pixelPosition = Vector2(static_cast<float>((*rect)[0]), static_cast<float>((*rect)[1]));
        sprite.pixelSize = Vector2(static_cast<float>((*rect)[2]), static_cast<float>((*rect)[3]));
        sprite.textureSize = atlas.m_textureSize;
        if (rect->size() == 8)
            sprite.border = {static_cast<float>((*rect)[4]), static_cast<float>((*rect)[5]),
                             static_cast<float>((*rect)[6]), static_cast<float>((*rect)[7])};
        // Each sprite carries its own copy of the texture path and size and is shared, so a
        // pointer from Find stays usable after the atlas is gone.
        atlas.m_sprites.push_back(std::make_shared<const Sprite>(std::move(sprite)));
    }
    return atlas;
}

Result<SpriteAtlas> SpriteAtlas::FromTemplate(const Template& description)
{
    // The first component of the right type decides, even when its fields fail; later ones are not
    // tried. The description's own path serves as the texture name.
    for (const TemplateComponent& component : description.Root().components)
        if (component.type == kComponent)
            return FromFields(component.fields, description.Path());
    return Result<SpriteAtlas>::Failure("atlas '" + description.Path() + "': the description has no \"" +
                                        std::string(kComponent) + "\" component");
}

// Compares names exactly, one sprite after another, and gives nullptr when none matches.
SpritePtr SpriteAtlas::Find(std::string_view name) const
{
    for (const SpritePtr& sprite : m_sprites)
        if (sprite->name == name)
            return sprite;
    return nullptr;
}

// Copies the names in the order in which the sprites were accepted.
std::vector<std::string> SpriteAtlas::Names() const
{
    std::vector<std::string> names;
    names.reserve(m_sprites.size());
    for (const SpritePtr& sprite : m_sprites)
        names.push_back(sprite->name);
    return names;
}

} // namespace engine
