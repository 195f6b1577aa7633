#include "platform/SoftwareRaster.h"

#include <algorithm>
#include <cmath>

namespace rr {

namespace {

// Colour math on packed ARGB8888: two 8-bit channels at a time, one per 16-bit lane.
constexpr uint32_t kLanes = 0x00FF00FFu;

/// round(x / 255) in both 16-bit lanes (each lane at most 255 × 255).
inline uint32_t Div255Lanes(uint32_t x) {
  x += 0x00800080u;
  return ((x + ((x >> 8) & kLanes)) >> 8) & kLanes;
}

/// round(a × b / 255) for two bytes.
inline uint32_t Mul255(uint32_t a, uint32_t b) {
  uint32_t t = a * b + 128;
  return (t + (t >> 8)) >> 8;
}

/// Source over: `src`'s colour with coverage `a` over `dst`; the alpha becomes a + da × (1 − a).
inline uint32_t BlendOver(uint32_t dst, uint32_t src, uint32_t a) {
  uint32_t ia = 255 - a;
  uint32_t rb = (dst & kLanes) * ia + (src & kLanes) * a;
  uint32_t ag = ((dst >> 8) & kLanes) * ia + (((src >> 8) & 0xFFu) | 0x00FF0000u) * a;
  return Div255Lanes(rb) | (Div255Lanes(ag) << 8);
}

inline uint32_t Pack(const DrawVertex& v) {
  return (static_cast<uint32_t>(v.a) << 24) | (static_cast<uint32_t>(v.r) << 16) | (static_cast<uint32_t>(v.g) << 8) | v.b;
}

/// The first row or column whose pixel centre lies at or past `edge` (ceil(edge − ½)),
/// clamped to [lo, hi]. Comparisons first, so huge or odd values never reach the conversion.
inline int FirstCentreAtOrPast(float edge, int lo, int hi) {
  float v = edge - 0.5f;
  if (!(v > static_cast<float>(lo))) return lo;
  if (!(v < static_cast<float>(hi))) return hi;
  int i = static_cast<int>(v);  // v > lo >= 0: truncation is floor
  return i + (v > static_cast<float>(i) ? 1 : 0);
}

/// A triangle edge from its upper to its lower end. Both triangles that share an edge build
/// it from the same two points in the same order, so they find the same crossing on every
/// row: one takes it as its left bound (centres at or right of it), the other as its right
/// bound (centres left of it), and no pixel is drawn twice or missed.
struct Edge {
  float x = 0, y = 0, slope = 0;
  Edge() = default;
  Edge(Vector2 top, Vector2 bottom) : x(top.x), y(top.y) {
    float dy = bottom.y - top.y;
    slope = dy > 0 ? (bottom.x - top.x) / dy : 0.0f;
  }
  float At(float yc) const { return x + (yc - y) * slope; }
};

/// A value interpolated across the triangle at pixel centres, in 16.16 fixed point along a
/// span (64-bit, so long spans of steep gradients cannot overflow).
struct Plane {
  float at00 = 0, dx = 0, dy = 0;  // value at the centre of pixel (0, 0), and per pixel

  // Clamped before converting to fixed point: far beyond any texel or colour, yet a span of
  // 32,768 steps stays inside 64 bits.
  static constexpr float kLimit = 1.0e9f;
  int64_t Start(int x, int y) const {
    float v = at00 + dx * static_cast<float>(x) + dy * static_cast<float>(y);
    return static_cast<int64_t>(std::clamp(v, -kLimit, kLimit) * 65536.0f);
  }
  int64_t Step() const { return static_cast<int64_t>(std::clamp(dx, -kLimit, kLimit) * 65536.0f); }
};

inline uint32_t ClampByte(int64_t fixed) { return static_cast<uint32_t>(std::clamp<int64_t>(fixed >> 16, 0, 255)); }

/// What a span painter needs to know about the triangle.
struct Setup {
  Vector2 p0;
  float e1x, e1y, e2x, e2y, invDet;

  Plane PlaneOf(float a0, float a1, float a2) const {
    float d1 = a1 - a0, d2 = a2 - a0;
    Plane p;
    p.dx = (d1 * e2y - d2 * e1y) * invDet;
    p.dy = (d2 * e1x - d1 * e2x) * invDet;
    p.at00 = a0 + p.dx * (0.5f - p0.x) + p.dy * (0.5f - p0.y);
    return p;
  }
};

/// Walks the rows of a triangle sorted top to bottom (v0.y <= v1.y <= v2.y) and calls
/// paint(row pixels, first x, end x, y) for every non-empty span inside the clip.
template <class Paint>
void Scan(const PixelBuffer& target, const PixelRect& clip, Vector2 v0, Vector2 v1, Vector2 v2, bool longIsLeft,
          Paint&& paint) {
  Edge longEdge(v0, v2), upper(v0, v1), lower(v1, v2);
  int ys = FirstCentreAtOrPast(v0.y, clip.y0, clip.y1);
  int ym = FirstCentreAtOrPast(v1.y, clip.y0, clip.y1);
  int ye = FirstCentreAtOrPast(v2.y, clip.y0, clip.y1);
  auto rows = [&](int from, int to, const Edge& shortEdge) {
    const Edge& left = longIsLeft ? longEdge : shortEdge;
    const Edge& right = longIsLeft ? shortEdge : longEdge;
    for (int y = from; y < to; ++y) {
      float yc = static_cast<float>(y) + 0.5f;
      int xs = FirstCentreAtOrPast(left.At(yc), clip.x0, clip.x1);
      int xe = FirstCentreAtOrPast(right.At(yc), clip.x0, clip.x1);
      if (xs < xe) paint(target.pixels + static_cast<ptrdiff_t>(y) * target.stride, xs, xe, y);
    }
  };
  rows(ys, ym, upper);
  rows(ym, ye, lower);
}

}  // namespace

SoftwareRaster::SoftwareRaster(PixelBuffer target) : _target(target) { ResetClip(); }

void SoftwareRaster::ResetClip() { _clip = {0, 0, std::max(0, _target.width), std::max(0, _target.height)}; }

void SoftwareRaster::SetClip(PixelRect r) {
  _clip.x0 = std::clamp(r.x0, 0, std::max(0, _target.width));
  _clip.x1 = std::clamp(r.x1, _clip.x0, std::max(0, _target.width));
  _clip.y0 = std::clamp(r.y0, 0, std::max(0, _target.height));
  _clip.y1 = std::clamp(r.y1, _clip.y0, std::max(0, _target.height));
}

void SoftwareRaster::Clear(uint32_t argb) {
  if (!_target.pixels) return;
  for (int y = _clip.y0; y < _clip.y1; ++y) {
    uint32_t* row = _target.pixels + static_cast<ptrdiff_t>(y) * _target.stride;
    std::fill(row + _clip.x0, row + _clip.x1, argb);
  }
}

void SoftwareRaster::Triangles(const DrawVertex* v, size_t n, const int* idx, size_t ni, const TexelBuffer* texture,
                               bool blend) {
  for (size_t i = 0; i + 2 < ni; i += 3) {
    int a = idx[i], b = idx[i + 1], c = idx[i + 2];
    if (a < 0 || b < 0 || c < 0 || static_cast<size_t>(a) >= n || static_cast<size_t>(b) >= n || static_cast<size_t>(c) >= n)
      continue;
    Triangle(v[a], v[b], v[c], texture, blend);
  }
}

void SoftwareRaster::Triangle(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c, const TexelBuffer* texture,
                              bool blend) {
  if (!_target.pixels || _clip.x0 >= _clip.x1 || _clip.y0 >= _clip.y1) return;
  if (texture && (!texture->pixels || texture->width <= 0 || texture->height <= 0)) return;
  for (const DrawVertex* p : {&a, &b, &c})
    if (!std::isfinite(p->position.x) || !std::isfinite(p->position.y)) return;

  // Whole triangle outside the clip: nothing to do.
  float minX = std::min({a.position.x, b.position.x, c.position.x});
  float maxX = std::max({a.position.x, b.position.x, c.position.x});
  if (maxX - 0.5f < static_cast<float>(_clip.x0) || minX - 0.5f >= static_cast<float>(_clip.x1)) return;

  // Top to bottom (ties keep their order; a level edge spans no row, so it does not matter).
  const DrawVertex* s0 = &a;
  const DrawVertex* s1 = &b;
  const DrawVertex* s2 = &c;
  if (s1->position.y < s0->position.y) std::swap(s0, s1);
  if (s2->position.y < s1->position.y) std::swap(s1, s2);
  if (s1->position.y < s0->position.y) std::swap(s0, s1);
  Vector2 p0 = s0->position, p1 = s1->position, p2 = s2->position;
  if (p2.y - 0.5f < static_cast<float>(_clip.y0) || p0.y - 0.5f >= static_cast<float>(_clip.y1)) return;

  Setup st{p0, p1.x - p0.x, p1.y - p0.y, p2.x - p0.x, p2.y - p0.y, 0};
  float det = st.e1x * st.e2y - st.e1y * st.e2x;
  if (det == 0 || !std::isfinite(det)) return;  // no area
  st.invDet = 1.0f / det;
  bool longIsLeft = det > 0;  // the middle vertex lies right of the long edge

  uint32_t ca = Pack(*s0), cb = Pack(*s1), cc = Pack(*s2);
  bool flat = ca == cb && ca == cc;
  const PixelBuffer& t = _target;
  const PixelRect& clip = _clip;

  if (!texture && flat) {
    uint32_t alpha = ca >> 24;
    if (!blend || alpha == 255) {
      Scan(t, clip, p0, p1, p2, longIsLeft, [ca](uint32_t* row, int xs, int xe, int) { std::fill(row + xs, row + xe, ca); });
    } else if (alpha > 0) {
      // Source over with one colour: its share of every channel is computed once.
      uint32_t ia = 255 - alpha;
      uint32_t srb = (ca & kLanes) * alpha;
      uint32_t sag = (((ca >> 8) & 0xFFu) | 0x00FF0000u) * alpha;
      Scan(t, clip, p0, p1, p2, longIsLeft, [=](uint32_t* row, int xs, int xe, int) {
        for (int x = xs; x < xe; ++x) {
          uint32_t d = row[x];
          row[x] = Div255Lanes((d & kLanes) * ia + srb) | (Div255Lanes(((d >> 8) & kLanes) * ia + sag) << 8);
        }
      });
    }
    return;
  }

  // Per-pixel colours: gradients, and textures (their texel times the vertex colour).
  Plane pr, pg, pb, pa, pu, pv;
  if (!flat) {
    pr = st.PlaneOf(s0->r, s1->r, s2->r);
    pg = st.PlaneOf(s0->g, s1->g, s2->g);
    pb = st.PlaneOf(s0->b, s1->b, s2->b);
    pa = st.PlaneOf(s0->a, s1->a, s2->a);
  }

  if (!texture) {
    Scan(t, clip, p0, p1, p2, longIsLeft, [&](uint32_t* row, int xs, int xe, int y) {
      int64_t r = pr.Start(xs, y), g = pg.Start(xs, y), b = pb.Start(xs, y), al = pa.Start(xs, y);
      int64_t dr = pr.Step(), dg = pg.Step(), db = pb.Step(), da = pa.Step();
      for (int x = xs; x < xe; ++x, r += dr, g += dg, b += db, al += da) {
        uint32_t alpha = ClampByte(al);
        uint32_t src = (alpha << 24) | (ClampByte(r) << 16) | (ClampByte(g) << 8) | ClampByte(b);
        if (!blend || alpha == 255) row[x] = src;
        else if (alpha > 0) row[x] = BlendOver(row[x], src, alpha);
      }
    });
    return;
  }

  const TexelBuffer tex = *texture;
  float tw = static_cast<float>(tex.width), th = static_cast<float>(tex.height);
  pu = st.PlaneOf(s0->uv.x * tw, s1->uv.x * tw, s2->uv.x * tw);
  pv = st.PlaneOf(s0->uv.y * th, s1->uv.y * th, s2->uv.y * th);
  const int64_t maxU = tex.width - 1, maxV = tex.height - 1;
  auto texel = [&tex, maxU, maxV](int64_t u, int64_t v) {
    int64_t tx = std::clamp<int64_t>(u >> 16, 0, maxU), ty = std::clamp<int64_t>(v >> 16, 0, maxV);
    return tex.pixels[ty * tex.stride + tx];
  };
  auto put = [](uint32_t& dst, uint32_t src) {
    uint32_t alpha = src >> 24;
    if (alpha == 255) dst = src;
    else if (alpha > 0) dst = BlendOver(dst, src, alpha);
  };

  if (flat) {
    // One vertex colour: white copies the texels (glyphs on tinted pages, plain images).
    bool white = ca == 0xFFFFFFFFu;
    uint32_t mr = (ca >> 16) & 0xFFu, mg = (ca >> 8) & 0xFFu, mb = ca & 0xFFu, ma = ca >> 24;
    if (ma == 0) return;
    Scan(t, clip, p0, p1, p2, longIsLeft, [&](uint32_t* row, int xs, int xe, int y) {
      int64_t u = pu.Start(xs, y), v = pv.Start(xs, y), du = pu.Step(), dv = pv.Step();
      for (int x = xs; x < xe; ++x, u += du, v += dv) {
        uint32_t s = texel(u, v);
        if (!white)
          s = (Mul255(s >> 24, ma) << 24) | (Mul255((s >> 16) & 0xFFu, mr) << 16) | (Mul255((s >> 8) & 0xFFu, mg) << 8) |
              Mul255(s & 0xFFu, mb);
        put(row[x], s);
      }
    });
    return;
  }

  Scan(t, clip, p0, p1, p2, longIsLeft, [&](uint32_t* row, int xs, int xe, int y) {
    int64_t u = pu.Start(xs, y), v = pv.Start(xs, y), du = pu.Step(), dv = pv.Step();
    int64_t r = pr.Start(xs, y), g = pg.Start(xs, y), b = pb.Start(xs, y), al = pa.Start(xs, y);
    int64_t dr = pr.Step(), dg = pg.Step(), db = pb.Step(), da = pa.Step();
    for (int x = xs; x < xe; ++x, u += du, v += dv, r += dr, g += dg, b += db, al += da) {
      uint32_t s = texel(u, v);
      s = (Mul255(s >> 24, ClampByte(al)) << 24) | (Mul255((s >> 16) & 0xFFu, ClampByte(r)) << 16) |
          (Mul255((s >> 8) & 0xFFu, ClampByte(g)) << 8) | Mul255(s & 0xFFu, ClampByte(b));
      put(row[x], s);
    }
  });
}

}  // namespace rr
