#include "platform/draw/DrawContext.h"

#include <cmath>
#include <cstddef>

#include "platform/draw/Palette.h"
#include "platform/draw/RenderTarget.h"

namespace rr {

// Without a target the screen box stays invalid and intersects nothing; batches are still built,
// counted and recorded.
DrawContext::DrawContext(RenderTarget* target, const PaletteState& palette) : _target(target), _palette(palette) {
  if (target) {
    _screen.Encapsulate({0, 0});
    _screen.Encapsulate({static_cast<float>(target->width()), static_cast<float>(target->height())});
  }
  _vertices.reserve(4096);
  _indices.reserve(8192);
}

DrawContext::~DrawContext() { Flush(); }

namespace {
// Clamping first keeps the cast in range; 0.5 becomes 127.5 and rounds to 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); }

// Twice the signed area of triangle a b p: zero on the line through a and b, opposite signs on its
// two sides. For a (0,0), b (1,0), p (0,1) it is 1.
float Cross(Vector2 a, Vector2 b, Vector2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

DrawVertex LerpVertex(const DrawVertex& p, const DrawVertex& q, float t) {
  DrawVertex v;
  v.position = Vector2::LerpUnclamped(p.position, q.position, t);
  v.uv = Vector2::LerpUnclamped(p.uv, q.uv, t);
  auto mix = [t](uint8_t x, uint8_t y) {
    return static_cast<uint8_t>(std::lround(static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t));
  };
  v.r = mix(p.r, q.r);
  v.g = mix(p.g, q.g);
  v.b = mix(p.b, q.b);
  v.a = mix(p.a, q.a);
  return v;
}
}  // namespace

// Walks the edges p to q, keeping p when it is on the wanted side and adding a point wherever an
// edge crosses the line. Points exactly on the line count as kept. An empty result means nothing
// was left.
std::vector<DrawVertex> ClipPolygon(const std::vector<DrawVertex>& poly, Vector2 ea, Vector2 eb, float sign) {
  std::vector<DrawVertex> out;
  size_t n = poly.size();
  if (n == 0) return out;
  out.reserve(n + 2);
  for (size_t i = 0; i < n; ++i) {
    const DrawVertex& p = poly[i];
    const DrawVertex& q = poly[(i + 1) % n];
    float dp = sign * Cross(ea, eb, p.position), dq = sign * Cross(ea, eb, q.position);
    if (dp >= 0) out.push_back(p);
    // The signs differ here, so the divisor cannot be zero. With dp = 3 and dq = -1 the cut lies
    // at t = 0.75, and position, uv and colour are all mixed there.
    if ((dp >= 0) != (dq >= 0)) out.push_back(LerpVertex(p, q, dp / (dp - dq)));
  }
  return out;
}

bool DrawContext::modulatesTextures() const { return !_target || _target->modulatesTextures(); }

Rgba8 DrawContext::Resolve(Color keyed, float opacity, bool usePalette) const {
  Color c = usePalette ? _palette.Map(keyed) : keyed;
  return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a * opacity)};
}

// Keeps the pointer, not a copy: the polygon must stay alive until the next SetClip. Fewer than
// three points enclose nothing, so inside mode then draws nothing and outside mode draws
// everything.
void DrawContext::SetClip(const std::vector<Vector2>* polygon, bool outside) {
  _clip = polygon && polygon->size() >= 3 ? polygon : nullptr;
  _clipOutside = outside;
  _clipAll = polygon && !_clip && !outside;
  if (_clip) {
    // Winding of the clip polygon decides which side of each edge is inside.
    float area = 0;
    const auto& p = *_clip;
    for (size_t i = 0; i < p.size(); ++i) {
      const Vector2& u = p[i];
      const Vector2& w = p[(i + 1) % p.size()];
      area += u.x * w.y - w.x * u.y;
    }
    // The sum is twice the signed area. The unit square gives 2 in one winding and -2 in the
    // other; the sign makes the interior the side with sign × cross >= 0 either way.
    _clipSign = area >= 0 ? 1.0f : -1.0f;
  }
}

// Must run before the new vertices are appended, and must flush before changing the state, since
// Flush sends the old batch with the stored texture and blend mode. A single vertex with alpha
// below 255 makes the whole call blend.
void DrawContext::Use(const TextureSource* texture, const DrawVertex* v, size_t n) {
  // Opaque flat triangles are sent without blending: the same pixels, stored without reading
  // the target (and an SDL software renderer would blend each through a scratch surface).
  bool blend = texture != nullptr;
  for (size_t i = 0; i < n && !blend; ++i) blend = v[i].a != 255;
  if (texture != _texture || blend != _blend) {
    Flush();
    _texture = texture;
    _blend = blend;
  }
}

void DrawContext::Flush() {
  if (_indices.empty()) return;
  // The recorder copies the arrays, so this has to come before they are cleared.
  if (_recorder) _recorder->push_back({_texture, _vertices, _indices, _blend});
  ++_batches;
  if (_target)
    _target->DrawTriangles(_vertices.data(), static_cast<int>(_vertices.size()), _indices.data(),
                           static_cast<int>(_indices.size()), _texture, _blend);
  _vertices.clear();
  _indices.clear();
}

void DrawContext::Emit(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c) {
  if (!_clip) {
    int base = static_cast<int>(_vertices.size());
    _vertices.push_back(a);
    _vertices.push_back(b);
    _vertices.push_back(c);
    _indices.push_back(base);
    _indices.push_back(base + 1);
    _indices.push_back(base + 2);
    ++_triangles;
    return;
  }
  const auto& clip = *_clip;
  // Fans a piece out from its first vertex, so five vertices give three triangles. This relies on
  // convexity, which a triangle keeps through every half-plane cut.
  auto emitPoly = [this](const std::vector<DrawVertex>& poly) {
    if (poly.size() < 3) return;
    int base = static_cast<int>(_vertices.size());
    for (const auto& v : poly) _vertices.push_back(v);
    for (size_t i = 1; i + 1 < poly.size(); ++i) {
      _indices.push_back(base);
      _indices.push_back(base + static_cast<int>(i));
      _indices.push_back(base + static_cast<int>(i) + 1);
      ++_triangles;
    }
  };
  // Each edge trims what the previous ones left. In outside mode the pieces cut off do not
  // overlap, so translucent colour is not blended twice, and what remains after the last edge is
  // inside the mask and dropped.
  std::vector<DrawVertex> rest{a, b, c};
  for (size_t i = 0; i < clip.size() && rest.size() >= 3; ++i) {
    Vector2 ea = clip[i], eb = clip[(i + 1) % clip.size()];
    // Outside mode: the part beyond this edge is outside the convex clip for sure; the rest
    // goes on to the next edge.
    if (_clipOutside) emitPoly(ClipPolygon(rest, ea, eb, -_clipSign));
    rest = ClipPolygon(rest, ea, eb, _clipSign);
  }
  if (!_clipOutside) emitPoly(rest);
}

void DrawContext::Triangles(const DrawVertex* v, size_t n, const uint32_t* idx, size_t ni, const TextureSource* texture) {
  if (_clipAll) return;
  Use(texture, v, n);
  if (!_clip) {
    // Indices arrive relative to v and are shifted past the vertices already batched: with 6
    // present, index 2 becomes 8.
    int base = static_cast<int>(_vertices.size());
    _vertices.insert(_vertices.end(), v, v + n);
    for (size_t i = 0; i < ni; ++i) _indices.push_back(base + static_cast<int>(idx[i]));
    _triangles += ni / 3;
    return;
  }
  for (size_t i = 0; i + 2 < ni; i += 3) Emit(v[idx[i]], v[idx[i + 1]], v[idx[i + 2]]);
}

void DrawContext::Fan(const DrawVertex* v, size_t n, const TextureSource* texture) {
  if (_clipAll) return;
  if (n < 3) return;
  Use(texture, v, n);
  if (!_clip) {
    int base = static_cast<int>(_vertices.size());
    _vertices.insert(_vertices.end(), v, v + n);
    // Four vertices give triangles 0 1 2 and 0 2 3, hence n - 2 in the count.
    for (size_t i = 1; i + 1 < n; ++i) {
      _indices.push_back(base);
      _indices.push_back(base + static_cast<int>(i));
      _indices.push_back(base + static_cast<int>(i) + 1);
    }
    _triangles += n - 2;
    return;
  }
  for (size_t i = 1; i + 1 < n; ++i) Emit(v[0], v[i], v[i + 1]);
}

}  // namespace rr
