#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"

namespace engine {
namespace {

// A point of the rectangle given as a fraction (0..1, y up) in element space.
Vector2 At(const UiRect& r, Vector2 f) { return r.min + Vector2::Scale(r.size, f); }

} // namespace

void Image::SetNativeSize()
{
    if (!m_sprite)
        return;
    if (RectTransform* rt = GetGameObject().GetComponent<RectTransform>()) {
        // A fixed size only means the native size when the anchors meet in one point.
        rt->SetAnchorMax(rt->AnchorMin());
        rt->SetSizeDelta(m_sprite->NativeSize());
    }
}

UiRect Image::DrawRect(const UiRect& rect) const
{
    if (!m_preserveAspect || !m_sprite || m_sprite->pixelSize.x <= 0 || m_sprite->pixelSize.y <= 0)
        return rect;
    const float spriteAspect = m_sprite->pixelSize.x / m_sprite->pixelSize.y;
    const float rectAspect = rect.size.y > 0 ? rect.size.x / rect.size.y : spriteAspect;
    Vector2 size = rect.size;
    if (spriteAspect > rectAspect)
        size.y = rect.size.x / spriteAspect;
    else
        size.x = rect.size.y * spriteAspect;
    return {rect.Center() - size * 0.5f, size};
}

void Image::Populate(UiDrawList& list, const UiDrawContext& context, Color color, Vector2 offset) const
{
    const UiRect r = DrawRect(context.rect);
    if (m_type == Type::Sliced && m_sprite && m_sprite->border.Any()) {
        PopulateSliced(list, context, r, color, offset);
        return;
    }
    const std::string texture = m_sprite ? m_sprite->texture : std::string();
    // Fractions of the picture covered: x from left, y from bottom.
    float x0 = 0, x1 = 1, y0 = 0, y1 = 1;
    if (m_type == Type::Filled) {
        if (m_fillAmount <= 0.0f)
            return;
        if (m_fillMethod == FillMethod::Radial360 && m_fillAmount < 1.0f) {
            PopulateRadial(list, context, r, color, offset);
            return;
        }
        const bool fromFar = m_fillOrigin == 1;  // from the right, or from the top
        if (m_fillMethod == FillMethod::Horizontal)
            (fromFar ? x0 : x1) = fromFar ? 1 - m_fillAmount : m_fillAmount;
        else if (m_fillMethod == FillMethod::Vertical)
            (fromFar ? y0 : y1) = fromFar ? 1 - m_fillAmount : m_fillAmount;
    }
    const auto corner = [&](float fx, float fy) { return context.toScreen.Apply(At(r, {fx, fy})) + offset; };
    const auto uv = [&](float fx, float fy) { return m_sprite ? m_sprite->UvAt({fx, 1 - fy}) : Vector2{fx, 1 - fy}; };
    list.AddQuad(texture, {corner(x0, y1), corner(x1, y1), corner(x1, y0), corner(x0, y0)},
                 {uv(x0, y1), uv(x1, y1), uv(x1, y0), uv(x0, y0)}, color);
}

void Image::PopulateSliced(UiDrawList& list, const UiDrawContext& context, const UiRect& r, Color color,
                           Vector2 offset) const
{
    const SpriteBorder& b = m_sprite->border;
    // The border in element units, shrunk evenly on an axis where the rectangle cannot hold it.
    const auto fit = [](float low, float high, float room) {
        const float sum = low + high;
        const float k = sum > room && sum > 0 ? room / sum : 1.0f;
        return std::pair{low * k, high * k};
    };
    const auto [left, right] = fit(b.left * m_borderScale, b.right * m_borderScale, r.size.x);
    const auto [bottom, top] = fit(b.bottom * m_borderScale, b.top * m_borderScale, r.size.y);
    // Column and row edges: element x from the left, element y from the bottom; texture
    // fractions from the picture's left and top.
    const float xs[4] = {r.min.x, r.min.x + left, r.min.x + r.size.x - right, r.min.x + r.size.x};
    const float ys[4] = {r.min.y, r.min.y + bottom, r.min.y + r.size.y - top, r.min.y + r.size.y};
    const Vector2 px = m_sprite->pixelSize;
    const float us[4] = {0, b.left / px.x, 1 - b.right / px.x, 1};
    const float vs[4] = {1, 1 - b.bottom / px.y, b.top / px.y, 0};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            if (xs[col + 1] <= xs[col] || ys[row + 1] <= ys[row])
                continue;
            const auto corner = [&](int c, int rw) { return context.toScreen.Apply({xs[c], ys[rw]}) + offset; };
            const auto uv = [&](int c, int rw) { return m_sprite->UvAt({us[c], vs[rw]}); };
            list.AddQuad(m_sprite->texture,
                         {corner(col, row + 1), corner(col + 1, row + 1), corner(col + 1, row), corner(col, row)},
                         {uv(col, row + 1), uv(col + 1, row + 1), uv(col + 1, row), uv(col, row)}, color);
        }
}

void Image::PopulateRadial(UiDrawList& list, const UiDrawContext& context, const UiRect& r, Color color,
                           Vector2 offset) const
{
    // A fan from the centre over the swept part of the rectangle, clockwise from the top.
    constexpr int kSegments = 48;
    const float sweep = m_fillAmount * 2.0f * std::numbers::pi_v<float>;
    const int steps = std::max(1, static_cast<int>(std::ceil(kSegments * m_fillAmount)));
    std::vector<Vector2> fractions{{0.5f, 0.5f}};
    for (int i = 0; i <= steps; ++i) {
        const float angle = sweep * static_cast<float>(i) / static_cast<float>(steps);
        const Vector2 dir{std::sin(angle), std::cos(angle)};
        // From the centre to the rectangle's edge along `dir`.
        const float reach = 0.5f / std::max(std::abs(dir.x), std::abs(dir.y));
        fractions.push_back({0.5f + dir.x * reach, 0.5f + dir.y * reach});
    }
    std::vector<Vector2> points, uvs;
    for (const Vector2 f : fractions) {
        points.push_back(context.toScreen.Apply(At(r, f)) + offset);
        uvs.push_back(m_sprite ? m_sprite->UvAt({f.x, 1 - f.y}) : Vector2{f.x, 1 - f.y});
    }
    list.AddFan(m_sprite ? m_sprite->texture : std::string(), points, uvs, color);
}

} // namespace engine
