/*
 * Describes the sprites of two atlases, each as a name, a size in pixels, a border and a function
 * that paints it. The painters work from back to front, in most cases a soft shadow, a darker copy
 * set lower, the face with its gradient and then the highlights. Small shape builders supply the
 * glyphs, and the drawing functions place them by a centre and, for the icons, a scale. Building
 * the catalogue paints nothing; that happens when a painter is called with a raster of the size
 * given beside it. Many coordinates are fixed for that size, so the two have to change together.
 */
#include "tools/atlasgen/SpriteCatalogue.h"

#include <array>
#include <cmath>
#include <numbers>

#include "game/services/SpriteNames.h"
#include "tools/atlasgen/Shapes.h"

namespace atlasgen {
namespace {

using engine::Color;
using game::SpriteNames;
using namespace shapes;
using namespace paints;

const Color kWhite = Hex(0xFFFFFF);

// Scales the colour channels and keeps alpha, so a factor below 1 darkens without making the
// colour more transparent.
Color Shade(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

float Rad(float degrees) { return degrees * std::numbers::pi_v<float> / 180.0f; }

// The colours of a raised, rounded control: its face from top to bottom and the lip below it.
struct Look {
    Color top;
    Color bottom;
    Color lip;
};

Look LookOf(unsigned top, unsigned bottom, unsigned lip) { return {Hex(top), Hex(bottom), Hex(lip)}; }

// A raised rounded box filling the raster: soft shadow, a darker lip under the face, the face
// with a gentle gradient and a faint highlight along its top.
struct Raised {
    // The place of the face alone, without the lip, so that a caller can fit further layers to it.
    float cx, cy, hw, hh, radius;
};

Raised DrawRaised(Raster& r, const Look& look, float margin, float lip, float radiusShare, Color shadow, float blur,
                  float highlight = 0.16f)
{
    // The margin is kept free on all four sides and the lip is taken from the height. A 360 x 120
    // raster with margin 6 and lip 8 gets a face with half sizes 174 and 50 centred at (180, 56);
    // the lip then ends at 56 + 8 + 50 = 114, which is 6 above the foot.
    const float w = static_cast<float>(r.Width());
    const float h = static_cast<float>(r.Height());
    const float hw = w / 2 - margin;
    const float hh = (h - 2 * margin - lip) / 2;
    const float cx = w / 2;
    const float cy = margin + hh;
    const float radius = std::min(hw, hh) * radiusShare;
    // Comes first because a glow also fills its inside, which the lip and the face then cover. It
    // sits 2 pixels lower than the lip, so more of it shows below than at the sides.
    r.Glow(RoundBox(cx, cy + lip + 2, hw - 2, hh, radius), shadow, blur);
    // The same box as the face, `lip` pixels lower; once the face is painted, just its lower rim
    // shows.
    r.Fill(RoundBox(cx, cy + lip, hw, hh, radius), look.lip);
    r.Fill(RoundBox(cx, cy, hw, hh, radius), Vertical(look.top, look.bottom, cy - hh, cy + hh));
    // Light from above: a pale band in the upper part of the face and a thin bright rim.
    if (highlight > 0)
        r.Fill(Intersect(RoundBox(cx, cy - hh * 0.42f, hw - radius * 0.35f - 4, hh * 0.48f, radius * 0.7f), Above(cy)),
               kWhite, highlight);
    // The ring's box is inset by 1.5 and the ring is 0.9 wide to each side, so the rim runs from
    // 0.6 to 2.4 pixels inside the face's edge. Above keeps it to the top part.
    r.Fill(Intersect(Ring(RoundBox(cx, cy, hw - 1.5f, hh - 1.5f, radius - 1.5f), 0.9f), Above(cy - hh * 0.4f)), kWhite,
           0.45f);
    return {cx, cy, hw, hh, radius};
}

// Its light band stays faint, so a white caption keeps its contrast across the whole face.
void WideButton(Raster& r, const Look& look)
{
    DrawRaised(r, look, 6, 8, 0.78f, Hex(0x000000, 0.2f), 6, 0.09f);
}

// A round button with a white glyph (and the glyph's soft shade under it).
void RoundButton(Raster& r, const Look& look, const std::function<Shape(float cx, float cy)>& glyph,
                 const std::function<void(Raster&, float, float)>& extra = {})
{
    const float c = static_cast<float>(r.Width()) / 2;
    // Fixed, not taken from the raster, so the button fits a 128-pixel square: the circle spans x
    // 10 to 118 and y 6 to 114, the lip ends at 121 and the shadow fades out at 69 + 53 + 6 = 128.
    const float radius = 54;
    const float cy = 6 + radius;
    r.Glow(Circle(c, cy + 9, radius - 1), Hex(0x000000, 0.22f), 6);
    r.Fill(Circle(c, cy + 7, radius), look.lip);
    r.Fill(Circle(c, cy, radius), Vertical(look.top, look.bottom, cy - radius, cy + radius));
    r.Fill(Intersect(Circle(c, cy - 14, radius - 16), Above(cy - 6)), kWhite, 0.14f);
    r.Fill(Intersect(Ring(Circle(c, cy, radius - 1.5f), 0.9f), Above(cy - 20)), kWhite, 0.5f);
    const Shape shape = glyph(c, cy);
    // The shade takes its colour from the button's own face and must be painted before the white
    // glyph, which leaves its lower rim visible.
    r.Fill(Moved(shape, 0, 3), Shade(look.bottom, 0.6f), 0.45f);
    r.Fill(shape, kWhite);
    // Runs last, so it can draw on top of the white glyph. The default is an empty function, which
    // tests false and must not be called.
    if (extra)
        extra(r, c, cy);
}

Shape GlyphClose(float cx, float cy)
{
    return Union(Capsule({cx - 17, cy - 17}, {cx + 17, cy + 17}, 7.5f), Capsule({cx + 17, cy - 17}, {cx - 17, cy + 17}, 7.5f));
}

Shape GlyphGear(float cx, float cy)
{
    Shape gear = Circle(cx, cy, 18);
    // Each tooth is a box turned by its own angle, so it points outwards. It reaches from 14.5 to
    // 27.5 pixels from the centre, overlapping the disc of radius 18.
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * 45.0f;
        gear = Union(gear, RoundBoxTurned(cx + 21 * std::cos(Rad(a)), cy + 21 * std::sin(Rad(a)), 6.5f, 6, 2, a));
    }
    // The hole is cut after the teeth are joined on.
    return Subtract(gear, Circle(cx, cy, 7.5f));
}

Shape GlyphBag(float cx, float cy)
{
    const Shape body = Polygon({{cx - 19, cy - 8}, {cx + 19, cy - 8}, {cx + 22, cy + 22}, {cx - 22, cy + 22}}, 3);
    // The upper part of a ring. The cut at cy - 8 lies below the top of the body, which its
    // rounding lifts to cy - 11, so handle and body overlap.
    const Shape handle = Intersect(Ring(Circle(cx, cy - 9, 11), 3.2f), Above(cy - 8));
    return Union(body, handle);
}

Shape GlyphCalendar(float cx, float cy)
{
    // The page is solid, and the pins reach down to overlap its top edge at cy - 16. The mark on
    // the page is not part of this shape; the button adds it through its extra step.
    Shape page = RoundBox(cx, cy + 4, 23, 20, 5);
    page = Union(page, Capsule({cx - 10, cy - 22}, {cx - 10, cy - 13}, 3.8f));
    return Union(page, Capsule({cx + 10, cy - 22}, {cx + 10, cy - 13}, 3.8f));
}

Shape GlyphPause(float cx, float cy)
{
    return Union(RoundBox(cx - 11, cy, 6, 20, 3), RoundBox(cx + 11, cy, 6, 20, 3));
}

Shape GlyphPlay(float cx, float cy)
{
    // Centred by its weight and not by its width: the corners' offsets -10, 19 and -10 add up to
    // -1, so their mean is close to cx.
    return Polygon({{cx - 10, cy - 18}, {cx + 19, cy}, {cx - 10, cy + 18}}, 3.5f);
}

Shape GlyphBack(float cx, float cy)
{
    return Union(Capsule({cx + 19, cy}, {cx - 14, cy}, 6), Stroke({{cx - 1, cy - 16}, {cx - 17, cy}, {cx - 1, cy + 16}}, 6));
}

// A check mark centred at (cx, cy), `s` times its 96-pixel size.
Shape CheckPath(float cx, float cy, float s, float thickness)
{
    // The path's offsets and its half thickness both grow with s, so the mark keeps its
    // proportions at any size.
    return Stroke({{cx - 26 * s, cy + 2 * s}, {cx - 8 * s, cy + 20 * s}, {cx + 28 * s, cy - 18 * s}}, thickness * s);
}

void DrawCheck(Raster& r, float cx, float cy, float s)
{
    r.Glow(Moved(CheckPath(cx, cy, s, 13), 0, 3 * s), Hex(0x000000, 0.18f), 4 * s);
    // White at 13 under green at 8.5 leaves a white outline of 4.5 pixels, times s, around the
    // mark.
    r.Fill(CheckPath(cx, cy, s, 13), kWhite);
    r.Fill(CheckPath(cx, cy, s, 8.5f), Vertical(Hex(0x6BE58A), Hex(0x27B04E), cy - 20 * s, cy + 22 * s));
}

void DrawLock(Raster& r, float cx, float cy, float s)
{
    const Shape body = RoundBox(cx, cy + 12 * s, 30 * s, 24 * s, 9 * s);
    // The bow is the upper part of a ring, and the legs have the ring's thickness and stand at its
    // radius, 16 * s from the centre. They end below the top of the body at cy - 12 * s, so the
    // body has to be painted after them to hide their ends.
    const Shape shackle = Union(Intersect(Ring(Circle(cx, cy - 12 * s, 16 * s), 5 * s), Above(cy - 10 * s)),
                                Union(RoundBox(cx - 16 * s, cy - 6 * s, 5 * s, 8 * s, 2 * s),
                                      RoundBox(cx + 16 * s, cy - 6 * s, 5 * s, 8 * s, 2 * s)));
    r.Glow(Moved(body, 0, 3 * s), Hex(0x000000, 0.18f), 4 * s);
    r.Fill(shackle, Vertical(Hex(0xD4DCE6), Hex(0x8F9BAD), cy - 30 * s, cy));
    r.Fill(Moved(body, 0, 3 * s), Hex(0x5E6B7F));
    r.Fill(body, Vertical(Hex(0xB3C0D1), Hex(0x8391A8), cy - 12 * s, cy + 36 * s));
    r.Fill(Intersect(RoundBox(cx, cy + 2 * s, 24 * s, 8 * s, 6 * s), Above(cy + 4 * s)), kWhite, 0.25f);
    r.Fill(Union(Circle(cx, cy + 9 * s, 6 * s), RoundBox(cx, cy + 17 * s, 3 * s, 7 * s, 2 * s)), Hex(0x465266));
}

void DrawCoin(Raster& r, float cx, float cy, float s)
{
    r.Glow(Circle(cx, cy + 4 * s, 39 * s), Hex(0x000000, 0.16f), 4 * s);
    r.Fill(Circle(cx, cy + 3 * s, 40 * s), Hex(0xC77C06));
    r.Fill(Circle(cx, cy, 40 * s), Vertical(Hex(0xFFD54F), Hex(0xF29A0E), cy - 40 * s, cy + 40 * s));
    // The inner disc is 8 * s smaller than the one under it, which leaves that one showing as a
    // rim.
    r.Fill(Circle(cx, cy, 32 * s), Vertical(Hex(0xFFE98A), Hex(0xF7B52A), cy - 32 * s, cy + 32 * s));
    r.Fill(Ring(Circle(cx, cy, 26 * s), 1.6f * s), Hex(0xE39A17), 0.6f);
    const Shape star = Star(cx, cy + 1 * s, 15 * s, 0.48f);
    r.Fill(Moved(star, 0, 2 * s), Hex(0xD98A0B), 0.7f);
    r.Fill(star, Hex(0xFFF4C2));
    r.Fill(Capsule({cx - 22 * s, cy - 16 * s}, {cx - 12 * s, cy - 26 * s}, 4 * s), kWhite, 0.6f);
}

void DrawGem(Raster& r, float cx, float cy, float s)
{
    // Turns positions on a 96-pixel grid with its middle at (48, 48) into raster positions. With s
    // = 1 and the centre at (48, 46), the corner (27, 18) lands at (27, 16).
    auto at = [&](float x, float y) { return Point{cx + (x - 48) * s, cy + (y - 48) * s}; };
    const Shape gem = Polygon({at(27, 18), at(69, 18), at(88, 40), at(48, 84), at(8, 40)}, 1.5f * s);
    r.Glow(Moved(gem, 0, 4 * s), Hex(0x000000, 0.16f), 4 * s);
    // This colour stays visible as the right-hand lower facet between (64, 40), (88, 40) and (48,
    // 84), since the facets painted below leave that part free.
    r.Fill(gem, Hex(0x1B8FC9));
    r.Fill(Polygon({at(27, 18), at(69, 18), at(88, 40), at(8, 40)}), Hex(0x8DEBFF));
    r.Fill(Polygon({at(38, 18), at(58, 18), at(64, 40), at(32, 40)}), Hex(0xD4FAFF));
    r.Fill(Polygon({at(8, 40), at(32, 40), at(48, 84)}), Hex(0x2EB5EA));
    r.Fill(Polygon({at(32, 40), at(64, 40), at(48, 84)}), Hex(0x5ED0F5));
    r.Fill(Star(cx - 16 * s, cy - 22 * s, 7 * s, 0.35f), kWhite, 0.9f);
}

void DrawStar(Raster& r, float cx, float cy, float s)
{
    // A star reaches its full radius upwards but about 0.81 of it downwards, here 42 against 34,
    // so its centre is set 2 * s lower to sit nearer the middle.
    const Shape star = Star(cx, cy + 2 * s, 42 * s, 0.5f);
    r.Glow(Moved(star, 0, 4 * s), Hex(0x000000, 0.16f), 4 * s);
    r.Fill(Moved(star, 0, 3 * s), Hex(0xD98300));
    r.Fill(star, Vertical(Hex(0xFFE36B), Hex(0xFFAE1A), cy - 40 * s, cy + 36 * s));
    r.Fill(Intersect(Star(cx, cy + 2 * s, 34 * s, 0.5f), Above(cy - 2 * s)), kWhite, 0.22f);
}

void DrawGift(Raster& r, float cx, float cy, float s)
{
    const Shape box = RoundBox(cx, cy + 14 * s, 30 * s, 24 * s, 5 * s);
    const Shape lid = RoundBox(cx, cy - 12 * s, 35 * s, 9 * s, 4 * s);
    r.Glow(Moved(box, 0, 4 * s), Hex(0x000000, 0.16f), 4 * s);
    // The two loops of the bow come before the lid, so the lid covers their lower ends.
    r.Fill(RoundBoxTurned(cx - 12 * s, cy - 27 * s, 12 * s, 7 * s, 6 * s, -30), Hex(0xFFC933));
    r.Fill(RoundBoxTurned(cx + 12 * s, cy - 27 * s, 12 * s, 7 * s, 6 * s, 30), Hex(0xFFC933));
    r.Fill(box, Vertical(Hex(0xFF7D96), Hex(0xE4406A), cy - 10 * s, cy + 38 * s));
    r.Fill(lid, Vertical(Hex(0xFF9AAE), Hex(0xF25C80), cy - 21 * s, cy - 3 * s));
    // Painted after box and lid so that it crosses both, from cy - 22 * s, just above the lid, to
    // cy + 38 * s at the foot of the box. The knot then covers its top end.
    r.Fill(RoundBox(cx, cy + 8 * s, 7 * s, 30 * s, 1 * s), Vertical(Hex(0xFFE07A), Hex(0xF5B321), cy - 22 * s, cy + 38 * s));
    r.Fill(Circle(cx, cy - 22 * s, 6 * s), Hex(0xF5B321));
}

void FillAll(Raster& r, Color c)
{
    // A constant distance far inside the shape gives full coverage at each pixel, edges included,
    // so the alpha comes from the colour alone.
    r.Fill([](float, float) { return -8.0f; }, c);
}

Shape GlyphInfo(float cx, float cy)
{
    return Union(Circle(cx, cy - 19, 7.5f), RoundBox(cx, cy + 9, 6.5f, 16, 3));
}

// A trophy cup on a stand, with a star on its bowl.
void DrawTrophy(Raster& r, float cx, float cy, float s)
{
    // The circle's lower part makes the cup and the rounded box its rim. They overlap between cy -
    // 30 * s and cy - 28 * s, so the bowl is closed.
    const Shape bowl = Union(Intersect(Circle(cx, cy - 22 * s, 44 * s), Below(cy - 30 * s)),
                             RoundBox(cx, cy - 40 * s, 44 * s, 12 * s, 6 * s));
    const Shape handles = Union(Ring(Circle(cx - 44 * s, cy - 26 * s, 16 * s), 5 * s), Ring(Circle(cx + 44 * s, cy - 26 * s, 16 * s), 5 * s));
    const Shape stem = Polygon({{cx - 9 * s, cy + 14 * s}, {cx + 9 * s, cy + 14 * s}, {cx + 14 * s, cy + 38 * s}, {cx - 14 * s, cy + 38 * s}}, 2 * s);
    const Shape base = RoundBox(cx, cy + 48 * s, 36 * s, 11 * s, 5 * s);
    // One outline for all parts, so the shadow and the darker copy follow the whole trophy. The
    // stem runs from about cy + 12 * s to cy + 40 * s and so overlaps the bowl above and the base
    // below.
    const Shape cup = Union(Union(bowl, handles), Union(stem, base));
    r.Glow(Moved(cup, 0, 5 * s), Hex(0x000000, 0.22f), 6 * s);
    r.Fill(Moved(cup, 0, 4 * s), Hex(0xC77C06));
    r.Fill(cup, Vertical(Hex(0xFFE36B), Hex(0xF29A0E), cy - 52 * s, cy + 58 * s));
    r.Fill(Intersect(Circle(cx - 16 * s, cy - 38 * s, 20 * s), bowl), kWhite, 0.3f);
    // Covers the gold that the whole cup has just laid on the base.
    r.Fill(base, Vertical(Hex(0x8A5A2B), Hex(0x5E3A18), cy + 37 * s, cy + 59 * s));
    const Shape star = Star(cx, cy - 28 * s, 17 * s, 0.48f);
    r.Fill(Moved(star, 0, 2 * s), Hex(0xD98A0B), 0.8f);
    r.Fill(star, Hex(0xFFF4C2));
}

// A heart split by a jagged crack, its halves pushed apart.
void DrawBrokenHeart(Raster& r, float cx, float cy, float s)
{
    const Shape heart = Union(Union(Circle(cx - 24 * s, cy - 14 * s, 28 * s), Circle(cx + 24 * s, cy - 14 * s, 28 * s)),
                              Polygon({{cx - 50 * s, cy - 4 * s}, {cx + 50 * s, cy - 4 * s}, {cx, cy + 50 * s}}, 4 * s));
    const Shape crack = Stroke({{cx + 2 * s, cy - 40 * s}, {cx - 8 * s, cy - 16 * s}, {cx + 8 * s, cy + 2 * s},
                                {cx - 6 * s, cy + 22 * s}, {cx + 2 * s, cy + 52 * s}},
                               4.5f * s);
    // The lambda is a half plane, negative to the left of the centre line; the next one is its
    // mirror. Each half also loses the crack's stroke before the loop moves it 5 * s outwards.
    const Shape left = Subtract(Intersect(heart, [=](float x, float) { return x - cx; }), crack);
    const Shape right = Subtract(Intersect(heart, [=](float x, float) { return cx - x; }), crack);
    for (const Shape& piece : {Moved(left, -5 * s, 0), Moved(right, 5 * s, 0)}) {
        r.Glow(Moved(piece, 0, 5 * s), Hex(0x000000, 0.2f), 6 * s);
        r.Fill(Moved(piece, 0, 4 * s), Hex(0x9E1F2E));
        // The gradient's ends are the same for both pieces, so their colours match at equal
        // height.
        r.Fill(piece, Vertical(Hex(0xFF6B7A), Hex(0xD62F45), cy - 44 * s, cy + 50 * s));
    }
    r.Fill(Intersect(Circle(cx - 30 * s, cy - 22 * s, 12 * s), heart), kWhite, 0.45f);
}

void DrawDot(Raster& r, float c)
{
    // c is the centre in both directions and the sizes follow from it. For c = 24 the white disc
    // has radius 20 and the red one 15, leaving a white ring of 5, and the gradient runs from 9 to
    // 39, the red disc's own top and foot.
    r.Glow(Circle(c, c + 2, c - 5), Hex(0x000000, 0.25f), 3);
    r.Fill(Circle(c, c, c - 4), kWhite);
    r.Fill(Circle(c, c, c - 9), Vertical(Hex(0xFF5F5F), Hex(0xE0262E), 9, 2 * c - 9));
    r.Fill(Intersect(Circle(c, c - 5, c - 15), Above(c - 3)), kWhite, 0.35f);
}

// The bar of a look's preview: a rounded bar, lit from above, near white so a colour tints it.
void DrawPreviewBar(Raster& r)
{
    const float w = static_cast<float>(r.Width());
    // The width follows the raster, but the heights are fixed for 28 pixels: the bar fills y 3 to
    // 23 and leaves the rest for its shadow.
    const Shape bar = RoundBox(w / 2, 13, w / 2 - 3, 10, 8);
    r.Glow(Moved(bar, 0, 2), Hex(0x000000, 0.25f), 3);
    r.Fill(bar, Vertical(Hex(0xFFFFFF), Hex(0xB8B8B8), 3, 23));
    r.Fill(Intersect(RoundBox(w / 2, 8, w / 2 - 10, 2.5f, 2.5f), Above(12)), kWhite, 0.7f);
}

// One blade of a look's preview, hanging from the bar: a flat blade with a chisel tip at its
// foot and a bright cutting edge.
void DrawPreviewBlade(Raster& r)
{
    // The rounding of 2 widens the outline beyond these points, to x 3 to 27 and y 2 to 78, which
    // just fits the 30 x 80 raster.
    const Shape blade = Polygon({{5, 4}, {5, 66}, {13, 76}, {25, 62}, {25, 4}}, 2);
    r.Glow(Moved(blade, 1, 2), Hex(0x000000, 0.2f), 2);
    r.Fill(blade, Horizontal(Hex(0xFFFFFF), Hex(0xA8A8A8), 5, 25));
    // Cut to the blade, so the bright strip along the left side follows the slanted tip and does
    // not spill over it.
    r.Fill(Intersect(blade, RoundBox(8, 44, 2.5f, 40, 1)), kWhite, 0.9f);
}

// A card: a raised, rounded panel, optionally with a recessed well for an icon.
void Card(Raster& r, const Look& look, float margin, float lip, float radius, Color shadow, float blur)
{
    const float h = static_cast<float>(r.Height()) - 2 * margin - lip;
    // Light surfaces show the highlight band as a seam; only coloured ones get it.
    const float highlight = look.top.b > 0.85f && look.top.r > 0.85f && look.top.g > 0.85f ? 0.0f : 0.09f;
    // DrawRaised takes the radius as a share of the smaller half size, so the pixel radius is
    // divided by that first. A 200 x 240 slot with margin 6 and lip 6 has half sizes 94 and 111;
    // 26 / 94 is about 0.28, which DrawRaised turns back into 26.
    DrawRaised(r, look, margin, lip, radius / (std::min(static_cast<float>(r.Width()) - 2 * margin, h) / 2), shadow, blur,
               highlight);
}

void ShopSlot(Raster& r, const Look& look)
{
    Card(r, look, 6, 6, 26, Hex(0x000000, 0.16f), 6);
}

void DayCard(Raster& r, const Look& look, Color shadow)
{
    Card(r, look, 6, 6, 24, shadow, 6);
}

} // namespace

// Makes a new list on each call. The painters capture their colours by value, because they run
// after this function has returned and its locals are gone.
std::vector<SpriteSpec> SpriteCatalogue()
{
    const std::string ui(SpriteNames::UiAtlas);
    const std::string panel(SpriteNames::PanelAtlas);
    // Copies the name into a string of its own and leaves the border at its default when none is
    // given.
    auto spec = [](const std::string& atlas, std::string_view name, int w, int h, std::function<void(Raster&)> paint,
                   engine::SpriteBorder border = {}) {
        return SpriteSpec{atlas, std::string(name), w, h, std::move(paint), border};
    };
    std::vector<SpriteSpec> all;

    // Faces dark enough for white captions to read on them (3:1 at caption sizes).
    const Look normal = LookOf(0xFFFFFF, 0xE9EEF5, 0xBFC9D6);
    const Look green = LookOf(0x2FA046, 0x177A2C, 0x10591F);
    const Look blue = LookOf(0x3A80E0, 0x1D55BD, 0x143E8C);
    const Look orange = LookOf(0xEB6A1C, 0xC84406, 0x963203);
    const Look gray = LookOf(0x77859B, 0x56627A, 0x3E4759);
    // The corners and the lip of a wide button stay as drawn; its middle stretches.
    const engine::SpriteBorder wide{48, 46, 48, 58};
    // The face has a margin of 6 and a radius of 50 * 0.78 = 39, so its corners end 45 pixels in
    // from the side, within the 48 of the border. A larger radius would need a larger border.
    all.push_back(spec(ui, SpriteNames::BtnNormal, 360, 120, [=](Raster& r) { WideButton(r, normal); }, wide));
    all.push_back(spec(ui, SpriteNames::BtnPrimary, 360, 120, [=](Raster& r) { WideButton(r, green); }, wide));
    all.push_back(spec(ui, SpriteNames::BtnSecondary, 360, 120, [=](Raster& r) { WideButton(r, blue); }, wide));
    all.push_back(spec(ui, SpriteNames::BtnOrange, 360, 120, [=](Raster& r) { WideButton(r, orange); }, wide));
    all.push_back(spec(ui, SpriteNames::BtnGray, 360, 120, [=](Raster& r) { WideButton(r, gray); }, wide));

    const Look red = LookOf(0xFF6B6B, 0xDF3B41, 0xA82830);
    const Look slate = LookOf(0x8C9BB0, 0x5E6D85, 0x434F63);
    const Look purple = LookOf(0xB98BFF, 0x8650E6, 0x5E30B0);
    const Look teal = LookOf(0x4FD0C3, 0x1FA296, 0x17776E);
    const Look amber = LookOf(0xFFC23D, 0xF59A0A, 0xB86F04);
    all.push_back(spec(ui, SpriteNames::BtnClose, 128, 128, [=](Raster& r) { RoundButton(r, red, GlyphClose); }));
    all.push_back(spec(ui, SpriteNames::BtnSettings, 128, 128, [=](Raster& r) { RoundButton(r, slate, GlyphGear); }));
    all.push_back(spec(ui, SpriteNames::BtnShop, 128, 128, [=](Raster& r) { RoundButton(r, amber, GlyphBag); }));
    all.push_back(spec(ui, SpriteNames::BtnSign, 128, 128, [=](Raster& r) {
        RoundButton(r, purple, GlyphCalendar, [=](Raster& raster, float cx, float cy) {
            // Painted over the white page in the button's own lower colour, so the check looks cut
            // out of the page.
            raster.Fill(Stroke({{cx - 10, cy + 5}, {cx - 3, cy + 12}, {cx + 11, cy - 3}}, 3.6f), purple.bottom);
        });
    }));
    all.push_back(spec(ui, SpriteNames::BtnPause, 128, 128, [=](Raster& r) { RoundButton(r, blue, GlyphPause); }));
    all.push_back(spec(ui, SpriteNames::BtnPlay, 128, 128, [=](Raster& r) { RoundButton(r, green, GlyphPlay); }));
    all.push_back(spec(ui, SpriteNames::BtnBack, 128, 128, [=](Raster& r) { RoundButton(r, teal, GlyphBack); }));
    all.push_back(spec(ui, SpriteNames::BtnInfo, 128, 128, [=](Raster& r) { RoundButton(r, blue, GlyphInfo); }));

    // The centre is 2 pixels above the middle, which leaves room for the shadow: it fades out at
    // 46 + 4 + 39 + 4 = 93 of 96.
    all.push_back(spec(ui, SpriteNames::IconCoin, 96, 96, [](Raster& r) { DrawCoin(r, 48, 46, 1); }));
    all.push_back(spec(ui, SpriteNames::IconGem, 96, 96, [](Raster& r) { DrawGem(r, 48, 46, 1); }));
    all.push_back(spec(ui, SpriteNames::IconCheck, 96, 96, [](Raster& r) { DrawCheck(r, 48, 46, 1); }));
    all.push_back(spec(ui, SpriteNames::IconLock, 96, 96, [](Raster& r) { DrawLock(r, 48, 44, 1); }));
    all.push_back(spec(ui, SpriteNames::IconStar, 96, 96, [](Raster& r) { DrawStar(r, 48, 46, 1); }));
    all.push_back(spec(ui, SpriteNames::IconGift, 96, 96, [](Raster& r) { DrawGift(r, 48, 48, 1); }));
    all.push_back(spec(ui, SpriteNames::IconDot, 48, 48, [](Raster& r) { DrawDot(r, 24); }));
    // The handles reach 65 * 1.15 = 74.75 pixels to each side of x = 80, so the cup spans about 5
    // to 155 of the 160 pixels. A larger scale soon runs into the edge.
    all.push_back(spec(ui, SpriteNames::IconComplete, 160, 160, [](Raster& r) { DrawTrophy(r, 80, 78, 1.15f); }));
    all.push_back(spec(ui, SpriteNames::IconFailed, 160, 160, [](Raster& r) { DrawBrokenHeart(r, 80, 80, 1.2f); }));
    // The bar's rounded ends take up the first and last 11 pixels, 3 of margin and 8 of radius,
    // and so lie within the border of 14.
    all.push_back(spec(ui, SpriteNames::PreviewBar, 140, 28, DrawPreviewBar, {14, 0, 14, 0}));
    all.push_back(spec(ui, SpriteNames::PreviewBlade, 30, 80, DrawPreviewBlade));

    all.push_back(spec(ui, SpriteNames::BarTrack, 600, 44, [](Raster& r) {
        // Radius and half height are both 20, so the ends are half circles. They finish 22 pixels
        // in, inside the border of 24, and keep their shape when the bar is stretched.
        const Shape pill = RoundBox(300, 22, 298, 20, 20);
        r.Fill(pill, Hex(0x1E2A3A, 0.38f));
        // Dark along the top and light along the foot, the reverse of the raised controls, so the
        // track looks sunken.
        r.Fill(Intersect(pill, Above(12)), Hex(0x000000), 0.12f);
        r.Fill(Intersect(Ring(RoundBox(300, 22, 297, 19, 19), 0.8f), Below(30)), kWhite, 0.25f);
    }, {24, 0, 24, 0}));
    all.push_back(spec(ui, SpriteNames::BarFill, 600, 44, [](Raster& r) {
        // The same outline as the track's, so at equal size the fill covers the track exactly.
        const Shape pill = RoundBox(300, 22, 298, 20, 20);
        r.Fill(pill, Vertical(Hex(0xA6F27A), Hex(0x36B547), 2, 42));
        r.Fill(Capsule({22, 13}, {578, 13}, 4.5f), kWhite, 0.35f);
        r.Fill(Intersect(pill, Below(36)), Hex(0x1E7A2C), 0.25f);
    }, {24, 0, 24, 0}));

    const Look paper = LookOf(0xFFFFFF, 0xF1F4F9, 0xCBD5E1);
    all.push_back(spec(panel, SpriteNames::PanelWindow, 600, 760, [=](Raster& r) {
        // The face's smaller half size is 600 / 2 - 16 = 284, so the share gives a radius of 44
        // pixels. The highlight is 0 because the coloured band is painted over the top of the
        // face.
        const Raised face = DrawRaised(r, paper, 16, 10, 44.0f / 284.0f, Hex(0x000000, 0.22f), 14, 0);
        const Shape body = RoundBox(face.cx, face.cy, face.hw, face.hh, face.radius);
        // The band starts at the top of the face, y = 16, and ends at 136. The shade below it
        // reaches 142, still within the 146 of the border, so neither is stretched in height.
        const float bandEnd = face.cy - face.hh + 120;
        r.Fill(Intersect(body, Above(bandEnd)), Vertical(Hex(0x3D8BEB), Hex(0x2566C9), face.cy - face.hh, bandEnd));
        r.Fill(Intersect(body, Intersect(Below(bandEnd), Above(bandEnd + 6))), Hex(0x000000), 0.07f);
        // The band has covered the rim that DrawRaised painted, so the rim is drawn again on top
        // of it, as far down as 60 pixels above the band's end.
        r.Fill(Intersect(Ring(RoundBox(face.cx, face.cy, face.hw - 1.5f, face.hh - 1.5f, face.radius - 1.5f), 0.9f),
                         Above(bandEnd - 60)),
               kWhite, 0.5f);
    }, {64, 146, 64, 72}));
    all.push_back(spec(panel, SpriteNames::PanelCard, 320, 200,
                       [=](Raster& r) { Card(r, paper, 8, 6, 26, Hex(0x000000, 0.15f), 6); }, {40, 40, 40, 48}));
    // The orange face has green and blue well below 0.85, so Card gives it the highlight band that
    // the white card goes without.
    all.push_back(spec(panel, SpriteNames::PanelHeader, 480, 100,
                       [=](Raster& r) { Card(r, orange, 6, 7, 24, Hex(0x000000, 0.2f), 6); }, {36, 36, 36, 46}));
    all.push_back(spec(panel, SpriteNames::PanelMask, 16, 16, [](Raster& r) { FillAll(r, Hex(0x000000, 0.6f)); }));
    all.push_back(spec(panel, SpriteNames::PanelWhite, 16, 16, [](Raster& r) { FillAll(r, kWhite); }));
    // The box starts 2 pixels in and has a radius of 36, so its corners end at 38, inside the
    // border of 44. The 8 pixels left in the middle are plain white and can stretch freely.
    all.push_back(spec(panel, SpriteNames::PanelRound, 96, 96,
                       [](Raster& r) { r.Fill(RoundBox(48, 48, 46, 46, 36), kWhite); }, {44, 44, 44, 44}));

    const engine::SpriteBorder slot{48, 56, 52, 50};
    all.push_back(spec(panel, SpriteNames::ShopSlot, 200, 240, [=](Raster& r) { ShopSlot(r, paper); }, slot));
    all.push_back(spec(panel, SpriteNames::ShopSlotInUse, 200, 240, [=](Raster& r) {
        ShopSlot(r, LookOf(0xF4FFF6, 0xE2F8E8, 0x9DD3AE));
        // Follows the face that ShopSlot paints, centred at (100, 117) with half sizes 94 and 111,
        // but 3 pixels further in. The ring therefore lies 0.5 to 5.5 pixels inside the edge; a
        // new margin or lip in ShopSlot means new numbers here.
        r.Fill(Ring(RoundBox(100, 117, 91, 108, 23), 2.5f), Hex(0x2FAE57));
        // The badge spans x 151 to 189 and y 11 to 49. The border keeps the corner from x = 148
        // and down to y = 56 as drawn, so the badge stays round when the slot is stretched.
        r.Fill(Circle(170, 30, 19), Hex(0x2FAE57));
        r.Fill(Stroke({{161, 30}, {167, 36}, {179, 23}}, 3.2f), kWhite);
    }, slot));
    all.push_back(spec(panel, SpriteNames::ShopSlotLock, 200, 240,
                       [=](Raster& r) { ShopSlot(r, LookOf(0xE3E7ED, 0xD5DAE2, 0xA7B0BD)); }, slot));

    const engine::SpriteBorder day{40, 56, 56, 48};
    all.push_back(spec(panel, SpriteNames::DayCollect, 180, 220, [=](Raster& r) {
        // Has to come before the card, which covers the inside of the glow and leaves its fall-off
        // showing round the edge.
        r.Glow(RoundBox(90, 104, 80, 98, 24), Hex(0xFFC933, 0.55f), 8);
        DayCard(r, LookOf(0xFFE690, 0xFFC64A, 0xDE8F16), Hex(0x000000, 0.12f));
        r.Fill(Ring(RoundBox(90, 101, 76, 94, 20), 1.5f), kWhite, 0.6f);
    }, day));
    all.push_back(spec(panel, SpriteNames::DayCollected, 180, 220, [=](Raster& r) {
        DayCard(r, LookOf(0xE6F9EC, 0xD3F1DC, 0x98CCAA), Hex(0x000000, 0.12f));
    }, day));
    all.push_back(spec(panel, SpriteNames::DayLocked, 180, 220, [=](Raster& r) {
        DayCard(r, LookOf(0xE8ECF1, 0xD9DEE6, 0xAEB8C6), Hex(0x000000, 0.12f));
        // Painted last, on top of the card. At this scale the lock spans about x 136 to 156 and y
        // 21 to 45, inside the corner that the border of 56 keeps from being stretched.
        DrawLock(r, 146, 32, 0.34f);
    }, day));
    return all;
}

} // namespace atlasgen
