#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "tools/atlasgen/Raster.h"

namespace atlasgen {

struct Point {
    float x;
    float y;
};

// Distance functions of the shapes the sprites are built from (pixels, y down).
namespace shapes {

// A box centred at (cx, cy) with half sizes (hw, hh) and corners rounded by `r`.
Shape RoundBox(float cx, float cy, float hw, float hh, float r);
// The same box turned by `degrees` (clockwise on screen) about its centre.
Shape RoundBoxTurned(float cx, float cy, float hw, float hh, float r, float degrees);
Shape Circle(float cx, float cy, float r);
// A line from a to b with round ends, `r` thick on each side.
Shape Capsule(Point a, Point b, float r);
// A path of capsules through the points.
Shape Stroke(const std::vector<Point>& points, float r);
// A convex polygon (points in either winding), its corners rounded by `r`.
Shape Polygon(std::vector<Point> points, float r = 0);
// A five-pointed star, point up: outer radius `r`, inner radius r * `inner`.
Shape Star(float cx, float cy, float r, float inner);
// The band of width 2 * `half` along the edge of `shape`.
Shape Ring(Shape shape, float half);
// The shape moved by (dx, dy).
Shape Moved(Shape shape, float dx, float dy);
// The shape leaning right toward its top: x moves by `lean` per pixel above `baseY`.
Shape Leaning(Shape shape, float baseY, float lean);
// The shape grown by `d` pixels (shrunk for negative d).
Shape Grown(Shape shape, float d);
Shape Union(Shape a, Shape b);
Shape Subtract(Shape a, Shape b);
Shape Intersect(Shape a, Shape b);
// The half plane above y (y smaller than `y`).
Shape Above(float y);
Shape Below(float y);

} // namespace shapes

// Colours and paints.
namespace paints {

engine::Color Hex(unsigned rgb, float alpha = 1.0f);
engine::Color Mix(engine::Color a, engine::Color b, float t);
// `top` at y0 to `bottom` at y1, clamped outside.
Paint Vertical(engine::Color top, engine::Color bottom, float y0, float y1);
// `left` at x0 to `right` at x1.
Paint Horizontal(engine::Color left, engine::Color right, float x0, float x1);

} // namespace paints

} // namespace atlasgen
