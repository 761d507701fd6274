/*
 * Builds distance and colour functions as closures that a Raster samples point by point. The basic
 * shapes reduce to the distance from a box, a segment or a centre, while the others wrap existing
 * shapes by shifting the point asked about or by changing the distance that comes back. The
 * closures hold copies of what they need, so they outlive the arguments they were made from. A
 * distance combined with min or max can be smaller in size than the true one, which matters to
 * whatever measures away from the edge, such as Ring, Grown and Glow.
 */
#include "tools/atlasgen/Shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace atlasgen {
namespace shapes {
namespace {

float Length(float x, float y) { return std::sqrt(x * x + y * y); }

// Measures to an inner box shrunk by r, then takes r off again, which rounds the corners. With hw
// 10, hh 5 and r 2, the point (12, 0) gives qx = 4 and qy = -3, so 4 + 0 - 2 = 2; the centre gives
// 0 - 3 - 2 = -5.
float BoxDistance(float px, float py, float hw, float hh, float r)
{
    const float qx = std::abs(px) - (hw - r);
    const float qy = std::abs(py) - (hh - r);
    return Length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}

float SegmentDistance(float px, float py, Point a, Point b)
{
    const float bax = b.x - a.x, bay = b.y - a.y;
    const float pax = px - a.x, pay = py - a.y;
    const float len2 = bax * bax + bay * bay;
    // The share of the way from a to b where the nearest point lies. The clamp makes points past
    // an end measure to that end, and a segment of no length counts as the point a.
    const float h = len2 > 0 ? std::clamp((pax * bax + pay * bay) / len2, 0.0f, 1.0f) : 0.0f;
    return Length(pax - bax * h, pay - bay * h);
}

} // namespace

Shape RoundBox(float cx, float cy, float hw, float hh, float r)
{
    // A radius above the smaller half size would turn the inner box negative, so it is capped.
    return [=](float x, float y) { return BoxDistance(x - cx, y - cy, hw, hh, std::min({r, hw, hh})); };
}

Shape RoundBoxTurned(float cx, float cy, float hw, float hh, float r, float degrees)
{
    const float a = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(a), s = std::sin(a);
    return [=](float x, float y) {
        const float dx = x - cx, dy = y - cy;
        // The point is turned back instead of the box. At 90 degrees a point 10 below the centre
        // becomes (10, 0), so the box's right end shows at the bottom.
        return BoxDistance(c * dx + s * dy, -s * dx + c * dy, hw, hh, std::min({r, hw, hh}));
    };
}

Shape Circle(float cx, float cy, float r)
{
    return [=](float x, float y) { return Length(x - cx, y - cy) - r; };
}

Shape Capsule(Point a, Point b, float r)
{
    return [=](float x, float y) { return SegmentDistance(x, y, a, b) - r; };
}

Shape Stroke(const std::vector<Point>& points, float r)
{
    return [points, r](float x, float y) {
        // With fewer than two points the distance stays huge and nothing is painted.
        float d = 1e9f;
        for (std::size_t i = 1; i < points.size(); ++i)
            d = std::min(d, SegmentDistance(x, y, points[i - 1], points[i]));
        return d - r;
    };
}

Shape Polygon(std::vector<Point> points, float r)
{
    // Winding made clockwise on screen (y down), so each edge's outward normal is known.
    float area = 0;
    // Sums twice the signed area. The square (0,0), (1,0), (1,1), (0,1) gives 2, already clockwise
    // with y down.
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Point& p = points[i];
        const Point& q = points[(i + 1) % points.size()];
        area += p.x * q.y - q.x * p.y;
    }
    if (area < 0)
        std::reverse(points.begin(), points.end());
    return [points, r](float x, float y) {
        float inside = -1e9f;
        float edge = 1e9f;
        bool outside = false;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const Point& p = points[i];
            const Point& q = points[(i + 1) % points.size()];
            const float ex = q.x - p.x, ey = q.y - p.y;
            // Neighbouring points must differ, because this length is a divisor.
            const float len = Length(ex, ey);
            // Outward normal of a clockwise (screen) polygon: (ey, -ex) / len.
            const float side = ((x - p.x) * ey - (y - p.y) * ex) / len;
            inside = std::max(inside, side);
            outside = outside || side > 0;
            edge = std::min(edge, SegmentDistance(x, y, p, q));
        }
        // Inside, the nearest edge line is exact; outside, a line runs on past its corner, so the
        // segment distance is used. Taking off r pushes the outline r pixels beyond the given
        // points.
        return (outside ? edge : inside) - r;
    };
}

Shape Star(float cx, float cy, float r, float inner)
{
    std::vector<Point> points;
    for (int i = 0; i < 10; ++i) {
        // Steps of 36 degrees starting straight up, with outer points at even i and inner ones at
        // odd i.
        const float a = (static_cast<float>(i) * 36.0f - 90.0f) * std::numbers::pi_v<float> / 180.0f;
        const float radius = i % 2 == 0 ? r : r * inner;
        points.push_back({cx + radius * std::cos(a), cy + radius * std::sin(a)});
    }
    // A star is not convex: the union of the five triangles from the centre through each point.
    std::vector<Shape> parts;
    // Each part has four corners: the tip, the inner points on both sides of it and the centre.
    // For i = 0 these are points 9, 0 and 1 and the centre.
    for (int i = 0; i < 10; i += 2)
        parts.push_back(Polygon({points[(i + 9) % 10], points[i], points[(i + 1) % 10], {cx, cy}}));
    return [parts](float x, float y) {
        float d = 1e9f;
        for (const Shape& part : parts)
            d = std::min(d, part(x, y));
        return d;
    };
}

Shape Ring(Shape shape, float half)
{
    return [shape = std::move(shape), half](float x, float y) { return std::abs(shape(x, y)) - half; };
}

Shape Moved(Shape shape, float dx, float dy)
{
    return [shape = std::move(shape), dx, dy](float x, float y) { return shape(x - dx, y - dy); };
}

Shape Leaning(Shape shape, float baseY, float lean)
{
    // With baseY 100 and lean 0.2, the row y = 50 is moved 10 pixels right. Rows below baseY move
    // left.
    return [shape = std::move(shape), baseY, lean](float x, float y) { return shape(x - (baseY - y) * lean, y); };
}

Shape Grown(Shape shape, float d)
{
    return [shape = std::move(shape), d](float x, float y) { return shape(x, y) - d; };
}

Shape Union(Shape a, Shape b)
{
    return [a = std::move(a), b = std::move(b)](float x, float y) { return std::min(a(x, y), b(x, y)); };
}

Shape Subtract(Shape a, Shape b)
{
    // Negating b swaps its inside and outside, so what is left lies in a and not in b.
    return [a = std::move(a), b = std::move(b)](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}

Shape Intersect(Shape a, Shape b)
{
    return [a = std::move(a), b = std::move(b)](float x, float y) { return std::max(a(x, y), b(x, y)); };
}

Shape Above(float limit)
{
    // At a whole-number limit the cut is sharp: the pixel centres on either side are at -0.5 and
    // 0.5, giving full and no coverage.
    return [limit](float, float y) { return y - limit; };
}

Shape Below(float limit)
{
    return [limit](float, float y) { return limit - y; };
}

} // namespace shapes

namespace paints {

engine::Color Hex(unsigned rgb, float alpha)
{
    // 0xFF8000 gives red 1, green 128 / 255 and blue 0; bits above the lowest 24 are ignored.
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

engine::Color Mix(engine::Color a, engine::Color b, float t)
{
    // Alpha is mixed too. t is not clamped here; Vertical and Horizontal clamp it before the call.
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Paint Vertical(engine::Color top, engine::Color bottom, float y0, float y1)
{
    return [=](float, float y) { return Mix(top, bottom, std::clamp((y - y0) / (y1 - y0), 0.0f, 1.0f)); };
}

Paint Horizontal(engine::Color left, engine::Color right, float x0, float x1)
{
    return [=](float x, float) { return Mix(left, right, std::clamp((x - x0) / (x1 - x0), 0.0f, 1.0f)); };
}

} // namespace paints
} // namespace atlasgen
