#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

// Shows a sprite (or plain colour when it has none) over its rectangle, whole, filled in part, or
// sliced: the sprite's border (its rounded corners, say) keeps its size and only the middle
// stretches.
class Image : public Cloneable<Image, Graphic> {
public:
    enum class Type { Simple, Filled, Sliced };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    const SpritePtr& GetSprite() const { return m_sprite; }
    void SetSprite(SpritePtr sprite) { m_sprite = std::move(sprite); }
    Type GetType() const { return m_type; }
    void SetType(Type t) { m_type = t; }
    FillMethod GetFillMethod() const { return m_fillMethod; }
    void SetFillMethod(FillMethod m) { m_fillMethod = m; }
    // Horizontal: 0 fills from the left, 1 from the right; vertical: 0 from the bottom, 1 from
    // the top; radial: 0 starts at the top and runs clockwise.
    int FillOrigin() const { return m_fillOrigin; }
    void SetFillOrigin(int origin) { m_fillOrigin = origin; }
    float FillAmount() const { return m_fillAmount; }
    void SetFillAmount(float amount) { m_fillAmount = amount < 0 ? 0 : (amount > 1 ? 1 : amount); }
    bool PreserveAspect() const { return m_preserveAspect; }
    void SetPreserveAspect(bool v) { m_preserveAspect = v; }
    // Sliced: element units per sprite pixel of the border (1 by default). A rectangle too small
    // for the border shrinks it to fit.
    float BorderScale() const { return m_borderScale; }
    void SetBorderScale(float s) { m_borderScale = s > 0 ? s : 1.0f; }

    // Sizes the rectangle to the sprite's native size (nothing without a sprite).
    void SetNativeSize();

protected:
    void Populate(UiDrawList& list, const UiDrawContext& context, Color color, Vector2 offset) const override;

private:
    UiRect DrawRect(const UiRect& rect) const;
    void PopulateSliced(UiDrawList& list, const UiDrawContext& context, const UiRect& r, Color color,
                        Vector2 offset) const;
    void PopulateRadial(UiDrawList& list, const UiDrawContext& context, const UiRect& r, Color color,
                        Vector2 offset) const;

    SpritePtr m_sprite;
    Type m_type = Type::Simple;
    FillMethod m_fillMethod = FillMethod::Horizontal;
    int m_fillOrigin = 0;
    float m_fillAmount = 1.0f;
    bool m_preserveAspect = false;
    float m_borderScale = 1.0f;
};

} // namespace engine
