/*
 * Describes flat shapes and turns them into triangle meshes. The factories only record parameters;
 * Contour makes the counter-clockwise outer loop, and Tessellate fills it or lays bands along it.
 * Round shapes may leave their segment count open, and CachedMesh then picks one from the size on
 * screen and rebuilds only when the shape or that count changes. The winding matters throughout:
 * Inset and the ear test both rely on counter-clockwise loops.
 */
#include "platform/draw/Shape.h"

#include <algorithm>
#include <cmath>

namespace rr {

Shape Shape::Rectangle(float width, float height) {
  Shape s;
  s.kind = Kind::Rectangle;
  s.size = {width, height};
  return s;
}
Shape Shape::RegularPolygon(int sides, float radius, float startAngle) {
  Shape s;
  s.kind = Kind::RegularPolygon;
  s.sides = std::max(3, sides);
  s.radius = radius;
  s.startAngle = startAngle;
  return s;
}
Shape Shape::Circle(float radius, int segments) {
  Shape s;
  s.kind = Kind::Circle;
  s.radius = radius;
  // Zero or less leaves the count open until the scale is known; a given count is raised to at
  // least a triangle.
  s.sides = segments <= 0 ? kAutoSegments : std::max(3, segments);
  return s;
}
Shape Shape::Ring(float radius, float innerRadius, int segments) {
  Shape s;
  s.kind = Kind::Ring;
  s.radius = radius;
  s.innerRadius = innerRadius;
  s.sides = segments <= 0 ? kAutoSegments : std::max(3, segments);
  return s;
}
Shape Shape::RoundedBox(float width, float height, float cornerRadius, int segments) {
  Shape s;
  s.kind = Kind::RoundedBox;
  s.size = {width, height};
  s.radius = cornerRadius;
  // At least 4, so that each quarter-turn corner gets a whole segment.
  s.sides = segments <= 0 ? kAutoSegments : std::max(4, segments);
  return s;
}
Shape Shape::Wedge(float radius, float startAngle, float angle, float innerRadius, int segments) {
  Shape s;
  s.kind = Kind::Wedge;
  s.radius = radius;
  s.startAngle = startAngle;
  s.angle = angle;
  s.innerRadius = innerRadius;
  s.sides = segments <= 0 ? kAutoSegments : std::max(3, segments);
  return s;
}
Shape Shape::Polygon(std::vector<Vector2> points) {
  Shape s;
  s.kind = Kind::Polygon;
  s.points = std::move(points);
  return s;
}
Shape Shape::Outline(float width) const {
  // Works on a copy, so the filled shape stays as it is. A width of zero or less still means
  // filled.
  Shape s = *this;
  s.outlineWidth = width;
  return s;
}

bool Shape::autoSegments() const {
  bool round = kind == Kind::Circle || kind == Kind::Ring || kind == Kind::Wedge || kind == Kind::RoundedBox;
  return round && sides <= 0;
}

int Shape::SegmentsOnScreen(float pixelsPerUnit) const {
  if (!autoSegments()) return sides;
  if (!(pixelsPerUnit > 0)) return kDefaultSegments;
  // A chord of a circle of r pixels strays at most e pixels from the arc when it spans
  // 2·acos(1 − e/r) radians.
  constexpr float kMaxErrorPixels = 0.5f;
  // Example: 50 pixels gives a step of 2·acos(0.99) ≈ 0.283 radians, so 22.2 segments, raised to
  // 23 and then to 24, the next multiple of 4.
  float r = std::fabs(radius) * pixelsPerUnit;
  if (!(r > kMaxErrorPixels)) return 8;  // tiny, or not a number
  float step = 2.0f * std::acos(1.0f - kMaxErrorPixels / r);
  // The limit is applied before the cast: for a huge radius the step can round to 0 and the
  // quotient becomes infinite, which an int cannot hold.
  int n = static_cast<int>(std::ceil(std::min(2.0f * Mathf::kPi / step, 256.0f)));
  n = (n + 3) / 4 * 4;
  return Mathf::Clamp(n, 8, 256);
}

namespace {
// Segments of a full turn for tessellating a round shape.
int TurnSegments(const Shape& s) { return s.sides > 0 ? s.sides : Shape::kDefaultSegments; }

Vector2 Polar(float degrees, float r) {
  float a = degrees * Mathf::kDeg2Rad;
  return {std::cos(a) * r, std::sin(a) * r};
}

// Shoelace sum: positive for a counter-clockwise loop, negative for a clockwise one. The unit
// square gives 1.
float SignedArea(const std::vector<Vector2>& p) {
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const Vector2& u = p[i];
    const Vector2& w = p[(i + 1) % p.size()];
    a += u.x * w.y - w.x * u.y;
  }
  return a * 0.5f;
}

// Positive when o, a, b turn left, zero when they lie on one line.
float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Arc points from `from` degrees over `sweep` degrees, with segments in proportion to a full turn.
void Arc(std::vector<Vector2>& out, Vector2 centre, float r, float from, float sweep, int fullTurnSegments) {
  float turns = std::fabs(sweep) / 360.0f;
  if (!(turns <= 1.0f)) turns = 1.0f;  // more than a turn, or not a number
  // A 90 degree sweep at 32 segments per turn gives 8 segments and 9 points, since both ends are
  // included. A negative sweep runs clockwise.
  int n = std::max(1, static_cast<int>(std::ceil(turns * static_cast<float>(fullTurnSegments))));
  for (int i = 0; i <= n; ++i) out.push_back(centre + Polar(from + sweep * static_cast<float>(i) / static_cast<float>(n), r));
}

// A band between two closed loops of equal length (outer[i] pairs with inner[i]).
void Band(Mesh2& m, const std::vector<Vector2>& outer, const std::vector<Vector2>& inner, bool closed) {
  // Lets a second band be added to the same mesh, as a ring's outline needs.
  uint32_t base = static_cast<uint32_t>(m.vertices.size());
  size_t n = outer.size();
  for (size_t i = 0; i < n; ++i) {
    m.vertices.push_back(outer[i]);
    m.vertices.push_back(inner[i]);
  }
  size_t segs = closed ? n : n - 1;
  for (size_t i = 0; i < segs; ++i) {
    // Outer points sit at even places and inner ones at odd, so the first quad is triangles 0, 1,
    // 2 and 2, 1, 3. In a closed band the modulo joins the last pair to the first.
    uint32_t a = base + static_cast<uint32_t>(2 * i), b = base + static_cast<uint32_t>(2 * ((i + 1) % n));
    m.indices.insert(m.indices.end(), {a, a + 1, b, b, a + 1, b + 1});
  }
}

// Points moved inwards by `w` along the mitred bisectors of a ccw loop.
std::vector<Vector2> Inset(const std::vector<Vector2>& p, float w) {
  std::vector<Vector2> out(p.size());
  size_t n = p.size();
  for (size_t i = 0; i < n; ++i) {
    Vector2 prev = p[(i + n - 1) % n], cur = p[i], next = p[(i + 1) % n];
    Vector2 d0 = (cur - prev).normalized(), d1 = (next - cur).normalized();
    Vector2 n0{-d0.y, d0.x}, n1{-d1.y, d1.x};  // left normals point inside a ccw loop
    Vector2 bis = (n0 + n1).normalized();
    float cosHalf = Vector2::Dot(bis, n1);
    // Dividing by the cosine keeps the band `w` wide at corners: for a square, w = 0.1 moves the
    // corner 0.141, which is 0.1 along each axis. Sharp corners stop at 4w, or the mitre would
    // shoot far out. A negative `w` moves points outwards.
    float len = cosHalf > 0.25f ? w / cosHalf : w * 4.0f;
    out[i] = cur + bis * len;
  }
  return out;
}
}  // namespace

std::vector<Vector2> Contour(const Shape& s) {
  std::vector<Vector2> c;
  switch (s.kind) {
    case Shape::Kind::Rectangle: {
      Vector2 h = s.size * 0.5f;
      c = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
      break;
    }
    case Shape::Kind::RegularPolygon:
    case Shape::Kind::Circle:
    case Shape::Kind::Ring:
      for (int i = 0, n = TurnSegments(s); i < n; ++i)
        c.push_back(Polar(s.startAngle + 360.0f * static_cast<float>(i) / static_cast<float>(n), s.radius));
      break;
    case Shape::Kind::RoundedBox: {
      Vector2 h = s.size * 0.5f;
      // The corners cannot overlap: a 2 by 1 box asked for radius 0.8 gets 0.5.
      float r = Mathf::Clamp(s.radius, 0.0f, std::min(h.x, h.y));
      int seg = TurnSegments(s);
      Arc(c, {h.x - r, -h.y + r}, r, -90, 90, seg);
      Arc(c, {h.x - r, h.y - r}, r, 0, 90, seg);
      Arc(c, {-h.x + r, h.y - r}, r, 90, 90, seg);
      Arc(c, {-h.x + r, -h.y + r}, r, 180, 90, seg);
      break;
    }
    case Shape::Kind::Wedge: {
      float sweep = Mathf::Clamp(s.angle, -360.0f, 360.0f);
      Arc(c, {0, 0}, s.radius, s.startAngle, sweep, TurnSegments(s));
      if (s.innerRadius > 0) {
        std::vector<Vector2> inner;
        Arc(inner, {0, 0}, s.innerRadius, s.startAngle, sweep, TurnSegments(s));
        // The inner arc is added backwards so that the loop goes out along one arc and returns
        // along the other without crossing itself.
        c.insert(c.end(), inner.rbegin(), inner.rend());
      } else {
        c.push_back({0, 0});
      }
      break;
    }
    case Shape::Kind::Polygon: c = s.points; break;
  }
  // Clockwise input, from a negative wedge angle or a polygon's own points, is turned round here.
  if (c.size() >= 3 && SignedArea(c) < 0) std::reverse(c.begin(), c.end());
  return c;
}

// Ear clipping: cuts off one convex corner at a time that holds no other remaining point, until
// three points are left. A simple polygon of 5 points gives 3 triangles. The indices refer to
// `pts` in its given order; only the working list is reversed.
std::vector<uint32_t> TriangulatePolygon(const std::vector<Vector2>& pts) {
  std::vector<uint32_t> out;
  size_t n = pts.size();
  if (n < 3) return out;
  std::vector<uint32_t> idx(n);
  for (size_t i = 0; i < n; ++i) idx[i] = static_cast<uint32_t>(i);
  if (SignedArea(pts) < 0) std::reverse(idx.begin(), idx.end());
  size_t guard = 0;
  while (idx.size() > 3 && guard++ < n * n) {
    bool clipped = false;
    for (size_t i = 0; i < idx.size(); ++i) {
      uint32_t ia = idx[(i + idx.size() - 1) % idx.size()], ib = idx[i], ic = idx[(i + 1) % idx.size()];
      Vector2 a = pts[ia], b = pts[ib], c = pts[ic];
      if (Cross(a, b, c) <= 0) continue;  // reflex corner
      bool inside = false;
      for (uint32_t j : idx) {
        if (j == ia || j == ib || j == ic) continue;
        Vector2 p = pts[j];
        // A point on the triangle's edge counts as inside, so it blocks the ear.
        if (Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0) { inside = true; break; }
      }
      if (inside) continue;
      out.insert(out.end(), {ia, ib, ic});
      idx.erase(idx.begin() + static_cast<long>(i));
      clipped = true;
      break;
    }
    if (!clipped) break;  // not a simple polygon: give up on the rest
  }
  if (idx.size() == 3) out.insert(out.end(), {idx[0], idx[1], idx[2]});
  return out;
}

std::vector<Vector2> ConvexHull(std::vector<Vector2> p) {
  // A point that is not a number has no place in an order (the sort would break).
  std::erase_if(p, [](Vector2 v) { return !std::isfinite(v.x) || !std::isfinite(v.y); });
  std::sort(p.begin(), p.end(), [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  // unique drops only neighbours that are equal, so it relies on the sort before it.
  p.erase(std::unique(p.begin(), p.end()), p.end());
  if (p.size() < 3) return p;
  std::vector<Vector2> h(2 * p.size());
  size_t k = 0;
  // Lower side from left to right; a point that makes no left turn is dropped, including one on a
  // straight edge.
  for (size_t i = 0; i < p.size(); ++i) {
    while (k >= 2 && Cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
    h[k++] = p[i];
  }
  // Upper side, back from right to left. `t` keeps the popping from eating into the finished lower
  // side.
  for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && Cross(h[k - 2], h[k - 1], p[i - 1]) <= 0) --k;
    h[k++] = p[i - 1];
  }
  // The walk ends on the point it began with, so the last entry is dropped.
  h.resize(k - 1);
  return h;
}

Mesh2 Tessellate(const Shape& s) {
  Mesh2 m;
  bool outline = s.outlineWidth > 0;
  if (s.kind == Shape::Kind::Ring && !outline) {
    Shape inner = s;
    inner.radius = s.innerRadius;
    // Both loops have the same segment count and start angle, so their points pair up one to one.
    Band(m, Contour(s), Contour(inner), true);
    return m;
  }
  if (s.kind == Shape::Kind::Wedge && s.innerRadius > 0 && !outline) {
    std::vector<Vector2> o, i;
    float sweep = Mathf::Clamp(s.angle, -360.0f, 360.0f);
    Arc(o, {0, 0}, s.radius, s.startAngle, sweep, TurnSegments(s));
    Arc(i, {0, 0}, s.innerRadius, s.startAngle, sweep, TurnSegments(s));
    Band(m, o, i, false);
    return m;
  }
  std::vector<Vector2> c = Contour(s);
  if (c.size() < 3) return m;
  if (outline) {
    if (s.kind == Shape::Kind::Ring) {
      // A ring's outline: a band inside the outer circle and one outside the inner circle.
      Band(m, c, Inset(c, s.outlineWidth), true);
      Shape in = s;
      in.radius = s.innerRadius;
      auto ic = Contour(in);
      // The inner circle is counter-clockwise too, so a negative inset grows it into the ring's
      // body.
      Band(m, Inset(ic, -s.outlineWidth), ic, true);
      return m;
    }
    Band(m, c, Inset(c, s.outlineWidth), true);
    return m;
  }
  m.vertices = c;
  // These two can be concave, as a wedge of more than half a turn is. The other kinds are convex,
  // so a fan from vertex 0 fills them: 0, 1, 2 then 0, 2, 3 for a rectangle.
  if (s.kind == Shape::Kind::Polygon || s.kind == Shape::Kind::Wedge) {
    m.indices = TriangulatePolygon(c);
  } else {
    for (uint32_t i = 1; i + 1 < c.size(); ++i) m.indices.insert(m.indices.end(), {0u, i, i + 1});
  }
  return m;
}

const Mesh2& CachedMesh::Get(const Shape& shape, float pixelsPerUnit) {
  int segments = shape.SegmentsOnScreen(pixelsPerUnit);
  // Zooming rebuilds nothing while the count stays the same. The returned reference shows the new
  // mesh after a later rebuild.
  if (_valid && _segments == segments && _shape == shape) return _mesh;
  _shape = shape;
  _segments = segments;
  if (shape.autoSegments()) {
    Shape fixed = shape;
    // The chosen count goes into a copy; `_shape` keeps the open one, or the comparison above
    // would fail on every call.
    fixed.sides = segments;
    _mesh = Tessellate(fixed);
  } else {
    _mesh = Tessellate(shape);
  }
  _valid = true;
  // Box around the mesh, left at zero when there are no vertices.
  _min = _max = {0, 0};
  if (!_mesh.vertices.empty()) {
    _min = _max = _mesh.vertices[0];
    for (Vector2 v : _mesh.vertices) {
      _min = {std::min(_min.x, v.x), std::min(_min.y, v.y)};
      _max = {std::max(_max.x, v.x), std::max(_max.y, v.y)};
    }
  }
  return _mesh;
}

}  // namespace rr
