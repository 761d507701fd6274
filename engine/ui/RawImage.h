#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

// Shows a whole texture (or a part given by its uv rectangle) over its rectangle.
class RawImage : public Cloneable<RawImage, Graphic> {
public:
    const std::string& Texture() const { return m_texture; }
    void SetTexture(std::string texture) { m_texture = std::move(texture); }
    // The part of the texture shown, in texture coordinates (origin top-left).
    UiRect UvRect() const { return m_uvRect; }
    void SetUvRect(UiRect r) { m_uvRect = r; }

protected:
    void Populate(UiDrawList& list, const UiDrawContext& context, Color color, Vector2 offset) const override;

private:
    std::string m_texture;
    UiRect m_uvRect{{0, 0}, {1, 1}};
};

} // namespace engine
