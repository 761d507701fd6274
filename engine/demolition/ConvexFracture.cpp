/*
 * Turns the triangles of a convex mesh into face polygons, then keeps halving the piece of largest
 * volume until the wanted count is reached. Split drives it: CutNearCentre picks a random plane,
 * Cut divides the faces and closes both halves with Cap, and MeasurePiece gives the volumes that
 * choose the next piece and the centroids that planes pass near. ToMesh finally turns each piece
 * back into triangles around its own centroid. One Random, seeded once, feeds the cuts in
 * sequence, so changing the number or order of draws changes the later fragments. Tolerances scale
 * with the mesh's longest side.
 */
#include "engine/demolition/ConvexFracture.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Random.h"

namespace engine {
namespace {

struct Vertex {
    Vector3 p;
    Vector3 n;
    TexCoord uv;
};

// A convex face; vertices wound like the mesh (outward normal along Cross(b - a, c - a)).
using Polygon = std::vector<Vertex>;
using Piece = std::vector<Polygon>;

// Distance is signed: positive on the side the normal points to, negative behind. It is a true
// length only while `normal` has unit length.
struct Plane {
    Vector3 normal;
    float offset;  // points p with Dot(normal, p) == offset
    float Distance(Vector3 p) const { return Vector3::Dot(normal, p) - offset; }
};

struct Measure {
    double volume = 0.0;
    Vector3 centroid;
};

// Volume and centre of volume, from tetrahedra fanned out of each face.
Measure MeasurePiece(const Piece& piece)
{
    // Sums over signed tetrahedra between the origin and each fan triangle. For a closed piece the
    // parts outside it cancel, so the origin may lie anywhere; faces wound inward give a negative
    // volume.
    double six = 0.0, cx = 0.0, cy = 0.0, cz = 0.0;
    for (const Polygon& poly : piece)
        for (std::size_t i = 1; i + 1 < poly.size(); ++i) {
            const Vector3 a = poly[0].p, b = poly[i].p, c = poly[i + 1].p;
            // Six times the tetrahedron's signed volume; a closed unit cube therefore sums to 6
            // and yields volume 1.
            const double v = Vector3::Dot(a, Vector3::Cross(b, c));
            const Vector3 s = a + b + c;
            six += v;
            cx += v * s.x;
            cy += v * s.y;
            cz += v * s.z;
        }
    Measure m;
    m.volume = six / 6.0;
    // A tetrahedron's centre is (0 + a + b + c) / 4, hence the 4 in the divisor. For a volume near
    // zero or below, the division is skipped and the centroid keeps its default.
    if (six > 1e-18) {
        const double k = 1.0 / (4.0 * six);
        m.centroid = {static_cast<float>(cx * k), static_cast<float>(cy * k), static_cast<float>(cz * k)};
    }
    return m;
}

// Orders points by x, then y, then z. Crossing and Cap use it where the result must not depend on
// the order in which points arrive.
bool LexLess(Vector3 a, Vector3 b)
{
    if (a.x != b.x)
        return a.x < b.x;
    if (a.y != b.y)
        return a.y < b.y;
    return a.z < b.z;
}

// The crossing of edge a-b with the plane. Computed from the endpoints in a fixed order, so the
// two faces sharing the edge get the very same point and the pieces stay watertight.
Vertex Crossing(const Vertex& a, float da, const Vertex& b, float db)
{
    // Swaps at most once, since the swapped call finds its endpoints already in order. Without it,
    // rounding in the interpolation could differ between the two directions of one edge.
    if (LexLess(b.p, a.p))
        return Crossing(b, db, a, da);
    // Needs da and db of strictly opposite sign, which Cut checks, so the divisor is not zero.
    // With da = -1 and db = 3, t is -1 / -4 = 0.25, a quarter of the way from a to b.
    const float t = da / (da - db);
    return {Vector3::Lerp(a.p, b.p, t), Vector3::Lerp(a.n, b.n, t).Normalized(),
            {a.uv.u + (b.uv.u - a.uv.u) * t, a.uv.v + (b.uv.v - a.uv.v) * t}};
}

Vector3 AnyPerpendicular(Vector3 n)
{
    // Right is replaced by Up when n lies close to the x axis, as the cross product of nearly
    // parallel vectors is too short to normalize well.
    const Vector3 helper = std::fabs(n.x) < 0.9f ? Vector3::Right() : Vector3::Up();
    return Vector3::Cross(n, helper).Normalized();
}

// The face closing a cut: the points on the plane, in order around their centre, wound to face
// `outward`.
Polygon Cap(std::vector<Vector3> points, Vector3 outward, float eps)
{
    // The same point arrives once from each face that meets there, so points within eps of a kept
    // one are dropped.
    std::vector<Vector3> unique;
    for (const Vector3& p : points)
        if (std::none_of(unique.begin(), unique.end(), [&](Vector3 q) { return (p - q).SqrMagnitude() <= eps * eps; }))
            unique.push_back(p);
    // Fewer than three distinct points means that the plane only touched a corner or an edge, so
    // there is no area to close.
    if (unique.size() < 3)
        return {};
    Vector3 centre;
    for (const Vector3& p : unique)
        centre += p;
    centre = centre / static_cast<float>(unique.size());
    // u and v span the cut plane, with u x v along `outward`. Sorting by angle around the mean
    // point gives the boundary order, because the section of a convex piece is convex.
    const Vector3 u = AnyPerpendicular(outward);
    const Vector3 v = Vector3::Cross(outward, u);
    std::vector<std::pair<float, Vector3>> around;
    for (const Vector3& p : unique)
        around.emplace_back(std::atan2(Vector3::Dot(p - centre, v), Vector3::Dot(p - centre, u)), p);
    std::sort(around.begin(), around.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : LexLess(a.second, b.second);
    });
    Polygon cap;
    // Texture coordinates are the point's distances along u and v, so they run in mesh units and
    // are not limited to 0..1.
    for (const auto& [angle, p] : around)
        cap.push_back({p, outward, {Vector3::Dot(p, u), Vector3::Dot(p, v)}});
    // Newell's normal gives the winding of the whole polygon, even with collinear points.
    Vector3 newell;
    for (std::size_t i = 0; i < cap.size(); ++i)
        newell += Vector3::Cross(cap[i].p, cap[(i + 1) % cap.size()].p);
    if (Vector3::Dot(newell, outward) < 0.0f)
        std::reverse(cap.begin(), cap.end());
    return cap;
}

// Splits a convex piece by the plane into the part behind it and the part in front.
std::pair<Piece, Piece> Cut(const Piece& piece, const Plane& plane, float eps)
{
    Piece back, front;
    std::vector<Vector3> onPlane;
    std::vector<float> d;
    for (const Polygon& poly : piece) {
        // Buffer reused from face to face; every entry is rewritten below before it is read.
        d.resize(poly.size());
        for (std::size_t i = 0; i < poly.size(); ++i) {
            d[i] = plane.Distance(poly[i].p);
            // Snapping to exactly zero lets the tests below compare with 0 and keeps a cut from
            // making a tiny edge beside an existing vertex.
            if (std::fabs(d[i]) <= eps)
                d[i] = 0.0f;
        }
        Polygon b, f;
        // Walks the edges in winding order, so both parts keep the face's winding. A vertex on the
        // plane goes to both. For distances -2, 1, 1 the back part gets the first vertex and two
        // crossings, a triangle; the front part gets two vertices and the same crossings, a quad.
        for (std::size_t i = 0; i < poly.size(); ++i) {
            const std::size_t j = (i + 1) % poly.size();
            if (d[i] <= 0.0f)
                b.push_back(poly[i]);
            if (d[i] >= 0.0f)
                f.push_back(poly[i]);
            if (d[i] == 0.0f)
                onPlane.push_back(poly[i].p);
            if ((d[i] < 0.0f && d[j] > 0.0f) || (d[i] > 0.0f && d[j] < 0.0f)) {
                const Vertex x = Crossing(poly[i], d[i], poly[j], d[j]);
                b.push_back(x);
                f.push_back(x);
                onPlane.push_back(x.p);
            }
        }
        // A part with one or two vertices only touches the plane and has no area, so it is
        // dropped.
        if (b.size() >= 3)
            back.push_back(std::move(b));
        if (f.size() >= 3)
            front.push_back(std::move(f));
    }
    // When one side is empty the plane missed the piece and there is no cut to close. Otherwise
    // both caps use the same points with opposite normals: the back half faces along the plane's
    // normal, the front half against it.
    if (!back.empty() && !front.empty()) {
        if (Polygon cap = Cap(onPlane, plane.normal, eps); !cap.empty())
            back.push_back(std::move(cap));
        if (Polygon cap = Cap(onPlane, -plane.normal, eps); !cap.empty())
            front.push_back(std::move(cap));
    }
    return {std::move(back), std::move(front)};
}

Vector3 RandomDirection(Random& random)
{
    // A uniform height z with a uniform angle spreads directions evenly over the sphere, without
    // crowding at the poles. The max below keeps rounding from handing sqrt a negative number.
    const float z = random.Range(-1.0f, 1.0f);
    const float phi = random.Range(0.0f, 2.0f * std::numbers::pi_v<float>);
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(phi), r * std::sin(phi), z};
}

// Cuts the piece in two near its centre; a cut that leaves a sliver is tried again.
std::pair<Piece, Piece> CutNearCentre(const Piece& piece, const Measure& measure, Random& random, float eps)
{
    constexpr int kTries = 8;
    constexpr double kSmallestShare = 0.05;
    std::pair<Piece, Piece> best;
    // Below the share of a missed cut, which is 0, so the first attempt is stored even then.
    double bestShare = -1.0;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        const Vector3 n = RandomDirection(random);
        // Extent of the piece along n, which scales the jitter. The `first` flag seeds both ends
        // from a real vertex, as the piece need not contain the origin.
        float lo = 0.0f, hi = 0.0f;
        bool first = true;
        for (const Polygon& poly : piece)
            for (const Vertex& v : poly) {
                const float s = Vector3::Dot(n, v.p);
                lo = first ? s : std::min(lo, s);
                hi = first ? s : std::max(hi, s);
                first = false;
            }
        // Moves the plane off the centroid by up to 15% of the extent: for a piece 2 units long
        // along n, at most 0.3 either way.
        const float jitter = random.Range(-0.15f, 0.15f) * (hi - lo);
        const Plane plane{n, Vector3::Dot(n, measure.centroid) + jitter};
        auto halves = Cut(piece, plane, eps);
        const double a = MeasurePiece(halves.first).volume;
        const double b = MeasurePiece(halves.second).volume;
        // The smaller half's part of the volume, ideally 0.5; volumes of 1 and 19 give 0.05 and
        // just pass. The piece's own volume must be positive. If no attempt passes, the best one
        // is returned, and it may still have an empty half, which Split checks.
        const double share = std::min(a, b) / measure.volume;
        if (share > bestShare) {
            bestShare = share;
            best = std::move(halves);
        }
        if (share >= kSmallestShare)
            break;
    }
    return best;
}

// Vertices are not shared between faces, so each face keeps its own normals and texture
// coordinates and the edges stay sharp. Positions are stored relative to `centre`, which the
// caller keeps as the fragment's offset.
Mesh ToMesh(const Piece& piece, Vector3 centre, int index)
{
    std::vector<Vector3> positions, normals;
    std::vector<TexCoord> uvs;
    std::vector<std::uint32_t> indices;
    const auto add = [&](Vector3 p, Vector3 n, TexCoord uv) {
        positions.push_back(p - centre);
        normals.push_back(n);
        uvs.push_back(uv);
        return static_cast<std::uint32_t>(positions.size() - 1);
    };
    for (const Polygon& poly : piece) {
        const std::uint32_t first = add(poly[0].p, poly[0].n, poly[0].uv);
        for (std::size_t i = 1; i < poly.size(); ++i)
            add(poly[i].p, poly[i].n, poly[i].uv);
        // A triangle is emitted as it is. A quad gets its 4 corners plus a middle vertex, 5 in
        // all, and 4 triangles.
        if (poly.size() == 3) {
            indices.insert(indices.end(), {first, first + 1, first + 2});
            continue;
        }
        // Fanned from the face's middle, so collinear points (kept to stay watertight) never
        // make a triangle of no area.
        Vector3 mid, n;
        float u = 0.0f, v = 0.0f;
        for (const Vertex& vx : poly) {
            mid += vx.p;
            n += vx.n;
            u += vx.uv.u;
            v += vx.uv.v;
        }
        const auto k = static_cast<float>(poly.size());
        const std::uint32_t centreIndex = add(mid / k, n.Normalized(), {u / k, v / k});
        const auto count = static_cast<std::uint32_t>(poly.size());
        // The modulo joins the last corner to the first, closing the fan.
        for (std::uint32_t i = 0; i < count; ++i)
            indices.insert(indices.end(), {centreIndex, first + i, first + (i + 1) % count});
    }
    return std::move(Mesh::Create(std::move(positions), std::move(normals), std::move(uvs), std::move(indices),
                                  fmt::format("fragment {0}", index))
                         .Value());
}

// True when no vertex lies in front of any triangle's plane (beyond `eps`).
bool IsConvex(const Mesh& mesh, float eps)
{
    // Compares each triangle with every vertex, so the cost grows with triangles times vertices.
    // It runs once per Split.
    const auto& p = mesh.Positions();
    const auto& idx = mesh.Indices();
    for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
        const Vector3 a = p[idx[t]];
        const Vector3 n = Vector3::Cross(p[idx[t + 1]] - a, p[idx[t + 2]] - a);
        const float length = n.Magnitude();
        // A triangle without area has no plane to test against, and dividing by its length would
        // fail.
        if (length <= 0.0f)
            continue;
        const Vector3 unit = n / length;
        for (const Vector3& q : p)
            if (Vector3::Dot(unit, q - a) > eps)
                return false;
    }
    return true;
}

} // namespace

Result<std::vector<ConvexFracture::Fragment>> ConvexFracture::Split(const Mesh& mesh, int count, std::uint64_t seed)
{
    using Out = Result<std::vector<Fragment>>;
    // Out of range requests are adjusted, not refused: 3 becomes 8 and 100 becomes 40.
    count = std::clamp(count, kMinFragments, kMaxFragments);
    Piece whole;
    const auto& p = mesh.Positions();
    const auto& n = mesh.Normals();
    const auto& uv = mesh.Uvs();
    const auto& idx = mesh.Indices();
    for (std::size_t t = 0; t + 2 < idx.size(); t += 3)
        whole.push_back({{p[idx[t]], n[idx[t]], uv[idx[t]]},
                         {p[idx[t + 1]], n[idx[t + 1]], uv[idx[t + 1]]},
                         {p[idx[t + 2]], n[idx[t + 2]], uv[idx[t + 2]]}});
    const Measure wholeMeasure = MeasurePiece(whole);
    // Written as a negated comparison so that a NaN volume fails too, along with flat meshes and
    // those wound inside out.
    if (!(wholeMeasure.volume > 0.0))
        return Out::Failure(fmt::format("Mesh '{0}' encloses no volume and cannot be fractured", mesh.Name()));

    const Vector3 size = mesh.GetBounds().Size();
    // A mesh whose longest side is 2 gets eps 2e-5, and the convexity test below allows a hundred
    // times that, 2e-3.
    const float eps = 1e-5f * std::max({size.x, size.y, size.z});
    // Cutting a hollow or dented shape would make caps across the gaps and pieces that overlap.
    if (!IsConvex(mesh, 100.0f * eps))
        return Out::Failure(fmt::format("Mesh '{0}' is not convex and cannot be fractured", mesh.Name()));
    Random random(seed);
    std::vector<Piece> pieces{std::move(whole)};
    // Parallel to `pieces`: entry i measures piece i, so both must be changed together.
    std::vector<Measure> measures{wholeMeasure};
    while (static_cast<int>(pieces.size()) < count) {
        // On equal volumes max_element returns the first, which keeps the choice repeatable.
        const auto largest = static_cast<std::size_t>(
            std::max_element(measures.begin(), measures.end(),
                             [](const Measure& a, const Measure& b) { return a.volume < b.volume; }) -
            measures.begin());
        auto [back, front] = CutNearCentre(pieces[largest], measures[largest], random, eps);
        if (back.empty() || front.empty())
            return Out::Failure(fmt::format("Mesh '{0}' could not be cut into {1} fragments", mesh.Name(), count));
        // The back half takes over the old slot and the front half is appended, so each pass adds
        // exactly one piece. Each half is measured before it is moved away.
        measures[largest] = MeasurePiece(back);
        pieces[largest] = std::move(back);
        measures.push_back(MeasurePiece(front));
        pieces.push_back(std::move(front));
    }

    std::vector<Fragment> fragments;
    fragments.reserve(pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i)
        fragments.push_back({ToMesh(pieces[i], measures[i].centroid, static_cast<int>(i)), measures[i].centroid,
                             measures[i].volume});
    return fragments;
}

} // namespace engine
