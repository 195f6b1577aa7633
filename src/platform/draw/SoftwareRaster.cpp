#include "platform/draw/SoftwareRaster.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

#if defined(__SSE2__)
/// round(x / 255) in eight 16-bit lanes (each at most 255 × 255).
inline __m128i Div255Epi16(__m128i x) {
  __m128i t = _mm_add_epi16(x, _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}
#endif

// The span loops below do four pixels at a time with SSE2 where it is there (every x86-64),
// with exactly the arithmetic of BlendOver, so the pixels do not depend on it.

/// Stores one value into n >= 1 pixels. Spans are mostly short (the slivers of round
/// shapes), so the stores overlap instead of looping over a remainder: the same pixels with
/// fewer mispredicted branches. The compiler does not vectorise a loop of unknown length at
/// -O2, hence SSE2 by hand where it is there.
inline void FillPixels(uint32_t* p, int n, uint32_t value) {
  if (n < 4) {
    p[0] = value;
    p[n >> 1] = value;
    p[n - 1] = value;
    return;
  }
#if defined(__SSE2__)
  __m128i v4 = _mm_set1_epi32(static_cast<int>(value));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p + n - 4), v4);
  for (int i = 0; i < n - 4; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), v4);
#else
  for (int i = 0; i < n; ++i) p[i] = value;
#endif
}

/// Each of n texels over the pixel under it, by its own alpha (a fully transparent group of
/// four is skipped and a fully opaque one stored; blending with alpha 0 or 255 would give the
/// same pixels).
inline void BlendTexels(uint32_t* d, const uint32_t* s, int n) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  const __m128i full = _mm_set1_epi16(255);
  for (; i + 4 <= n; i += 4) {
    __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    __m128i alphas = _mm_and_si128(sv, opaque);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(alphas, zero)) == 0xFFFF) continue;
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(alphas, opaque)) == 0xFFFF) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), sv);
      continue;
    }
    __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
    __m128i a = _mm_srli_epi32(sv, 24);
    a = _mm_or_si128(a, _mm_slli_epi32(a, 16));  // each pixel's alpha in both of its 16-bit halves
    __m128i alo = _mm_unpacklo_epi32(a, a), ahi = _mm_unpackhi_epi32(a, a);
    __m128i so = _mm_or_si128(sv, opaque);  // the source alpha channel counts as 255, weighted by a
    __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(so, zero), alo),
                               _mm_mullo_epi16(_mm_unpacklo_epi8(dv, zero), _mm_sub_epi16(full, alo)));
    __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(so, zero), ahi),
                               _mm_mullo_epi16(_mm_unpackhi_epi8(dv, zero), _mm_sub_epi16(full, ahi)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(Div255Epi16(lo), Div255Epi16(hi)));
  }
#endif
  for (; i < n; ++i) d[i] = BlendOver(d[i], s[i], s[i] >> 24);
}

/// One colour with coverage a (1..254) over n pixels.
inline void BlendColour(uint32_t* d, int n, uint32_t colour, uint32_t a) {
  uint32_t ia = 255 - a;
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  __m128i src = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(colour | 0xFF000000u)), zero);
  __m128i share = _mm_mullo_epi16(src, _mm_set1_epi16(static_cast<short>(a)));
  __m128i keep = _mm_set1_epi16(static_cast<short>(ia));
  for (; i + 4 <= n; i += 4) {
    __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
    __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(dv, zero), keep), share);
    __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(dv, zero), keep), share);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(Div255Epi16(lo), Div255Epi16(hi)));
  }
#endif
  uint32_t srb = (colour & kLanes) * a, sag = (((colour >> 8) & 0xFFu) | 0x00FF0000u) * a;
  for (; i < n; ++i) {
    uint32_t x = d[i];
    d[i] = Div255Lanes((x & kLanes) * ia + srb) | (Div255Lanes(((x >> 8) & kLanes) * ia + sag) << 8);
  }
}

inline uint32_t Pack(const DrawVertex& v) {
  return (static_cast<uint32_t>(v.a) << 24) | (static_cast<uint32_t>(v.r) << 16) | (static_cast<uint32_t>(v.g) << 8) | v.b;
}

/// The first row or column whose pixel centre lies at or past `edge` (ceil(edge − ½)),
/// clamped to [lo, hi] (lo >= 0). Clamped before the conversion (not a number gives lo), so
/// odd values never reach it; no branches, as spans of slivers come and go unpredictably.
inline int FirstCentreAtOrPast(float edge, int lo, int hi) {
  float v = edge - 0.5f;
  v = v > static_cast<float>(lo) ? v : static_cast<float>(lo);
  v = v < static_cast<float>(hi) ? v : static_cast<float>(hi);
  int i = static_cast<int>(v);  // v >= lo >= 0: truncation is floor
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

/// Where a row centre yc crosses a left and a right edge, as the span [xs, xe) of the pixel
/// centres between them: FirstCentreAtOrPast of each crossing, both in one go (lane by lane
/// the same float operations, so the same pixels).
struct EdgePair {
#if defined(__SSE2__)
  __m128 x, y, slope;
  EdgePair(const Edge& left, const Edge& right)
      : x(_mm_setr_ps(left.x, right.x, 0, 0)),
        y(_mm_setr_ps(left.y, right.y, 0, 0)),
        slope(_mm_setr_ps(left.slope, right.slope, 0, 0)) {}
  void Span(float yc, __m128 lo, __m128 hi, int& xs, int& xe) const {
    __m128 v = _mm_sub_ps(_mm_add_ps(x, _mm_mul_ps(_mm_sub_ps(_mm_set1_ps(yc), y), slope)), _mm_set1_ps(0.5f));
    v = _mm_min_ps(_mm_max_ps(v, lo), hi);  // max: v > lo ? v : lo, as the scalar clamp (not a number: lo)
    __m128i i = _mm_cvttps_epi32(v);
    i = _mm_sub_epi32(i, _mm_castps_si128(_mm_cmpgt_ps(v, _mm_cvtepi32_ps(i))));  // + 1 where v > i
    xs = _mm_cvtsi128_si32(i);
    xe = _mm_cvtsi128_si32(_mm_srli_si128(i, 4));
  }
#else
  const Edge &left, &right;
  EdgePair(const Edge& l, const Edge& r) : left(l), right(r) {}
#endif
};

/// The clip's column bounds as EdgePair::Span takes them.
struct ColumnBounds {
  int x0, x1;
#if defined(__SSE2__)
  __m128 lo, hi;
  explicit ColumnBounds(const PixelRect& clip)
      : x0(clip.x0), x1(clip.x1), lo(_mm_set1_ps(static_cast<float>(clip.x0))), hi(_mm_set1_ps(static_cast<float>(clip.x1))) {}
#else
  explicit ColumnBounds(const PixelRect& clip) : x0(clip.x0), x1(clip.x1) {}
#endif
  void Span(const EdgePair& e, float yc, int& xs, int& xe) const {
#if defined(__SSE2__)
    e.Span(yc, lo, hi, xs, xe);
#else
    xs = FirstCentreAtOrPast(e.left.At(yc), x0, x1);
    xe = FirstCentreAtOrPast(e.right.At(yc), x0, x1);
#endif
  }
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

/// Plane values below this (in magnitude) stay inside 32 bits in 16.16, with room to spare
/// for a whole span's steps.
constexpr float kSmallValue = 8192.0f;

/// Colour planes whose steps fit 32-bit 16.16 lanes and whose values stay far from the
/// float limits (so a span's start and end bound every value on it).
inline bool SmallPlanes(const Plane& r, const Plane& g, const Plane& b, const Plane& a) {
  for (const Plane* p : {&r, &g, &b, &a})
    if (!(std::fabs(p->dx) < kSmallValue && std::fabs(p->dy) < kSmallValue && std::fabs(p->at00) < 1.0e7f)) return false;
  return true;
}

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
void ScanTriangle(const PixelBuffer& target, const PixelRect& clip, Vector2 v0, Vector2 v1, Vector2 v2, bool longIsLeft,
                  Paint&& paint) {
  Edge longEdge(v0, v2), upper(v0, v1), lower(v1, v2);
  int ys = FirstCentreAtOrPast(v0.y, clip.y0, clip.y1);
  int ym = FirstCentreAtOrPast(v1.y, clip.y0, clip.y1);
  int ye = FirstCentreAtOrPast(v2.y, clip.y0, clip.y1);
  const ColumnBounds columns(clip);
  auto rows = [&](int from, int to, const Edge& shortEdge) {
    if (from >= to) return;
    const EdgePair edges(longIsLeft ? longEdge : shortEdge, longIsLeft ? shortEdge : longEdge);
    for (int y = from; y < to; ++y) {
      float yc = static_cast<float>(y) + 0.5f;
      int xs, xe;
      columns.Span(edges, yc, xs, xe);
      if (xs < xe) paint(target.pixels + static_cast<ptrdiff_t>(y) * target.stride, xs, xe, y);
    }
  };
  rows(ys, ym, upper);
  rows(ym, ye, lower);
}

/// The same for a convex polygon (either winding, y-monotone by convexity): one span per row
/// between its two chains from the top vertex to the bottom one. Its edges are built exactly
/// as the triangles of its fan would build them, so it covers the same pixels as that fan.
template <class Paint>
void ScanConvex(const PixelBuffer& target, const PixelRect& clip, const Vector2* p, int n, bool forwardIsRight,
                Paint&& paint) {
  int top = 0, bottom = 0;
  for (int k = 1; k < n; ++k) {
    if (p[k].y < p[top].y) top = k;
    if (p[k].y > p[bottom].y) bottom = k;
  }
  auto next = [n](int k) { return k + 1 == n ? 0 : k + 1; };
  auto prev = [n](int k) { return k == 0 ? n - 1 : k - 1; };
  auto rowOf = [&](int k) { return FirstCentreAtOrPast(p[k].y, clip.y0, clip.y1); };
  int ys = rowOf(top), ye = rowOf(bottom);
  // Chain F walks forward from the top, chain B backward; each keeps its current edge and the
  // first row past that edge's lower end.
  int f = next(top), b = prev(top);
  Edge ef(p[top], p[f]), eb(p[top], p[b]);
  int fEnd = rowOf(f), bEnd = rowOf(b);
  const ColumnBounds columns(clip);
  for (int y = ys; y < ye; ++y) {
    while (fEnd <= y && f != bottom) {
      int g = next(f);
      ef = Edge(p[f], p[g]);
      f = g;
      fEnd = rowOf(f);
    }
    while (bEnd <= y && b != bottom) {
      int g = prev(b);
      eb = Edge(p[b], p[g]);
      b = g;
      bEnd = rowOf(b);
    }
    float yc = static_cast<float>(y) + 0.5f;
    int xs, xe;
    columns.Span(EdgePair(forwardIsRight ? eb : ef, forwardIsRight ? ef : eb), yc, xs, xe);
    if (xs < xe) paint(target.pixels + static_cast<ptrdiff_t>(y) * target.stride, xs, xe, y);
  }
}

bool Finite(Vector2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

/// The interpolation set-up of triangle a b c (sorted or not); false when it has no area.
bool MakeSetup(Vector2 a, Vector2 b, Vector2 c, Setup& st, float& det) {
  st = {a, b.x - a.x, b.y - a.y, c.x - a.x, c.y - a.y, 0};
  det = st.e1x * st.e2y - st.e1y * st.e2x;
  if (det == 0 || !std::isfinite(det)) return false;
  st.invDet = 1.0f / det;
  return true;
}

/// Picks the painter for the colours and texture of a triangle (or of a polygon whose
/// colours and texture coordinates are those of one plane, from its triangle a b c) and runs
/// `scan` with it.
template <class ScanFn>
void Paint(ScanFn&& scan, const Setup& st, const DrawVertex& a, const DrawVertex& b, const DrawVertex& c,
           const TexelBuffer* texture, bool blend, const PixelBuffer& target, int endRow) {
  const int targetStride = target.stride;
  constexpr int kAhead = 3;  // rows
  uint32_t ca = Pack(a), cb = Pack(b), cc = Pack(c);
  bool flat = ca == cb && ca == cc;

  // Consecutive rows of the target lie a whole row apart, more than a page, so the hardware
  // does not fetch them ahead: the span a few rows down (about where this one is) is asked
  // for while this one is drawn. A hint only; no pixel depends on it.
  auto fetchAhead = [targetStride, endRow](uint32_t* row, int xs, int xe, int y) {
#if defined(__SSE2__)
    if (y + kAhead < endRow) {
      const uint32_t* ahead = row + kAhead * targetStride;
      _mm_prefetch(reinterpret_cast<const char*>(ahead + xs), _MM_HINT_T0);
      _mm_prefetch(reinterpret_cast<const char*>(ahead + (xe - 1)), _MM_HINT_T0);
    }
#else
    (void)row, (void)xs, (void)xe, (void)y;
#endif
  };

  if (!texture && flat) {
    uint32_t alpha = ca >> 24;
    if (!blend || alpha == 255)
      scan([&, ca](uint32_t* row, int xs, int xe, int y) {
        fetchAhead(row, xs, xe, y);
        FillPixels(row + xs, xe - xs, ca);
      });
    else if (alpha > 0)
      scan([&, ca, alpha](uint32_t* row, int xs, int xe, int y) {
        fetchAhead(row, xs, xe, y);
        BlendColour(row + xs, xe - xs, ca, alpha);
      });
    return;
  }

  // Per-pixel colours: gradients, and textures (their texel times the vertex colour).
  Plane pr, pg, pb, pa;
  if (!flat) {
    pr = st.PlaneOf(a.r, b.r, c.r);
    pg = st.PlaneOf(a.g, b.g, c.g);
    pb = st.PlaneOf(a.b, b.b, c.b);
    pa = st.PlaneOf(a.a, b.a, c.a);
  }

  const int64_t dr = pr.Step(), dg = pg.Step(), db = pb.Step(), da = pa.Step();
  if (!texture) {
    auto scalarSpan = [&](uint32_t* row, int xs, int xe, int y) {
      int64_t r = pr.Start(xs, y), g = pg.Start(xs, y), bl = pb.Start(xs, y), al = pa.Start(xs, y);
      for (int x = xs; x < xe; ++x, r += dr, g += dg, bl += db, al += da) {
        uint32_t alpha = ClampByte(al);
        uint32_t src = (alpha << 24) | (ClampByte(r) << 16) | (ClampByte(g) << 8) | ClampByte(bl);
        row[x] = blend ? BlendOver(row[x], src, alpha) : src;
      }
    };
#if defined(__SSE2__)
    if (SmallPlanes(pr, pg, pb, pa)) {
      // The four channels side by side in 32-bit lanes (blue first, so packing them gives
      // ARGB8888), with the very arithmetic of the scalar span: the same float start and
      // step, truncated to 16.16, clamped to a byte. Spans whose values could leave 32 bits
      // take the scalar path.
      const __m128 at = _mm_setr_ps(pb.at00, pg.at00, pr.at00, pa.at00);
      const __m128 ddx = _mm_setr_ps(pb.dx, pg.dx, pr.dx, pa.dx);
      const __m128 ddy = _mm_setr_ps(pb.dy, pg.dy, pr.dy, pa.dy);
      const __m128i step = _mm_setr_epi32(static_cast<int>(db), static_cast<int>(dg), static_cast<int>(dr),
                                          static_cast<int>(da));
      const __m128 fixedOne = _mm_set1_ps(65536.0f), bound = _mm_set1_ps(kSmallValue);
      const __m128 signless = _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF));
      scan([&](uint32_t* row, int xs, int xe, int y) {
        __m128 v = _mm_add_ps(_mm_add_ps(at, _mm_mul_ps(ddx, _mm_set1_ps(static_cast<float>(xs)))),
                              _mm_mul_ps(ddy, _mm_set1_ps(static_cast<float>(y))));
        __m128 last = _mm_add_ps(v, _mm_mul_ps(ddx, _mm_set1_ps(static_cast<float>(xe - 1 - xs))));
        __m128 small = _mm_and_ps(_mm_cmplt_ps(_mm_and_ps(v, signless), bound),
                                  _mm_cmplt_ps(_mm_and_ps(last, signless), bound));
        fetchAhead(row, xs, xe, y);
        if (_mm_movemask_ps(small) != 0xF) {
          scalarSpan(row, xs, xe, y);
          return;
        }
        __m128i c = _mm_cvttps_epi32(_mm_mul_ps(v, fixedOne));
        for (int x = xs; x < xe; ++x, c = _mm_add_epi32(c, step)) {
          __m128i bytes = _mm_srai_epi32(c, 16);
          bytes = _mm_packs_epi32(bytes, bytes);  // below 0: 0, above 255: 255, as ClampByte
          uint32_t src = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(bytes, bytes)));
          row[x] = blend ? BlendOver(row[x], src, src >> 24) : src;
        }
      });
      return;
    }
#endif
    scan(scalarSpan);
    return;
  }

  const TexelBuffer tex = *texture;
  float tw = static_cast<float>(tex.width), th = static_cast<float>(tex.height);
  Plane pu = st.PlaneOf(a.uv.x * tw, b.uv.x * tw, c.uv.x * tw);
  Plane pv = st.PlaneOf(a.uv.y * th, b.uv.y * th, c.uv.y * th);
  const int64_t du = pu.Step(), dv = pv.Step();
  const int64_t maxU = tex.width - 1, maxV = tex.height - 1;
  auto texel = [&tex, maxU, maxV](int64_t u, int64_t v) {
    int64_t tx = std::clamp<int64_t>(u >> 16, 0, maxU), ty = std::clamp<int64_t>(v >> 16, 0, maxV);
    return tex.pixels[ty * tex.stride + tx];
  };
  // Branch-free: blending by alpha 0 or 255 gives exactly the pixel or the texel.
  auto put = [](uint32_t& dst, uint32_t src) { dst = BlendOver(dst, src, src >> 24); };

  if (flat) {
    // One vertex colour: white copies the texels (glyphs on tinted pages, plain images).
    bool white = ca == 0xFFFFFFFFu;
    uint32_t mr = (ca >> 16) & 0xFFu, mg = (ca >> 8) & 0xFFu, mb = ca & 0xFFu, ma = ca >> 24;
    if (ma == 0) return;
    auto modulate = [=](uint32_t s) {
      return (Mul255(s >> 24, ma) << 24) | (Mul255((s >> 16) & 0xFFu, mr) << 16) | (Mul255((s >> 8) & 0xFFu, mg) << 8) |
             Mul255(s & 0xFFu, mb);
    };
    const int64_t endU = (maxU + 1) << 16, endV = (maxV + 1) << 16;
    scan([&](uint32_t* row, int xs, int xe, int y) {
      int64_t u = pu.Start(xs, y), v = pv.Start(xs, y);
      int64_t lastU = u + du * (xe - 1 - xs);
      if (dv == 0 && v >= 0 && v < endV && std::min(u, lastU) >= 0 && std::max(u, lastU) < endU) {
        // The usual case (text, upright images): one texture row, no clamping on the way.
        const uint32_t* texRow = tex.pixels + (v >> 16) * tex.stride;
        // Drawn 1:1 (a step within a 65536th of one texel, first to last texel n − 1 apart):
        // consecutive texels, blended four at a time.
        if (white && du >= 65535 && du <= 65537 && (lastU >> 16) - (u >> 16) == xe - 1 - xs) {
#if defined(__SSE2__)
          // Glyphs are short runs a whole atlas row (and a whole screen row) apart, a stride
          // the hardware does not foresee: fetch the rows a few ahead of the one drawn.
          if (y + kAhead < endRow && (v >> 16) + kAhead <= maxV) {
            const uint32_t* texAhead = texRow + kAhead * tex.stride + (u >> 16);
            const uint32_t* rowAhead = row + kAhead * targetStride + xs;
            _mm_prefetch(reinterpret_cast<const char*>(texAhead), _MM_HINT_T0);
            _mm_prefetch(reinterpret_cast<const char*>(texAhead + (xe - 1 - xs)), _MM_HINT_T0);
            _mm_prefetch(reinterpret_cast<const char*>(rowAhead), _MM_HINT_T0);
            _mm_prefetch(reinterpret_cast<const char*>(rowAhead + (xe - 1 - xs)), _MM_HINT_T0);
          }
#endif
          BlendTexels(row + xs, texRow + (u >> 16), xe - xs);
          return;
        }
        for (int x = xs; x < xe; ++x, u += du) {
          uint32_t s = texRow[u >> 16];
          put(row[x], white ? s : modulate(s));
        }
        return;
      }
      for (int x = xs; x < xe; ++x, u += du, v += dv) {
        uint32_t s = texel(u, v);
        put(row[x], white ? s : modulate(s));
      }
    });
    return;
  }

  scan([&](uint32_t* row, int xs, int xe, int y) {
    int64_t u = pu.Start(xs, y), v = pv.Start(xs, y);
    int64_t r = pr.Start(xs, y), g = pg.Start(xs, y), bl = pb.Start(xs, y), al = pa.Start(xs, y);
    for (int x = xs; x < xe; ++x, u += du, v += dv, r += dr, g += dg, bl += db, al += da) {
      uint32_t s = texel(u, v);
      s = (Mul255(s >> 24, ClampByte(al)) << 24) | (Mul255((s >> 16) & 0xFFu, ClampByte(r)) << 16) |
          (Mul255((s >> 8) & 0xFFu, ClampByte(g)) << 8) | Mul255(s & 0xFFu, ClampByte(bl));
      put(row[x], s);
    }
  });
}

/// A row past the last one a primitive reaching down to `bottom` covers, within the clip.
inline int LastRowBound(float bottom, const PixelRect& clip) {
  return FirstCentreAtOrPast(bottom, clip.y0, clip.y1);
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

bool SoftwareRaster::Usable(const TexelBuffer* texture) const {
  if (!_target.pixels || _clip.x0 >= _clip.x1 || _clip.y0 >= _clip.y1) return false;
  return !texture || (texture->pixels && texture->width > 0 && texture->height > 0);
}

void SoftwareRaster::Clear(uint32_t argb) {
  if (!_target.pixels || _clip.x0 >= _clip.x1) return;
  for (int y = _clip.y0; y < _clip.y1; ++y)
    FillPixels(_target.pixels + static_cast<ptrdiff_t>(y) * _target.stride + _clip.x0, _clip.x1 - _clip.x0, argb);
}

void SoftwareRaster::Triangles(const DrawVertex* v, size_t n, const int* idx, size_t ni, const TexelBuffer* texture,
                               bool blend) {
  if (!Usable(texture)) return;
  auto valid = [n](int k) { return k >= 0 && static_cast<size_t>(k) < n; };
  size_t i = 0;
  while (i + 2 < ni) {
    // A fan: triangles (apex, p, q), (apex, q, r), ... as convex polygons and quads are cut.
    size_t end = i + 3;
    int count = 1;
    while (end + 2 < ni && count < kMaxPolygon - 2 && idx[end] == idx[i] && idx[end + 1] == idx[end - 1]) {
      end += 3;
      ++count;
    }
    bool done = false;
    int corners[kMaxPolygon];
    int m = 0;
    if (count >= 2) {
      corners[m++] = idx[i];
      corners[m++] = idx[i + 1];
      for (size_t k = i; k < end; k += 3) corners[m++] = idx[k + 2];
    } else if (i + 5 < ni && idx[i + 3] == idx[i + 2] && idx[i + 4] == idx[i + 1]) {
      // A band's quad, as strips and rings are cut: (a, a', b), (b, a', b').
      corners[m++] = idx[i];
      corners[m++] = idx[i + 1];
      corners[m++] = idx[i + 5];
      corners[m++] = idx[i + 2];
      end = i + 6;
    }
    if (m > 0) {
      bool ok = true;
      for (int k = 0; k < m && ok; ++k) ok = valid(corners[k]);
      if (ok) done = Polygon(v, corners, m, texture, blend);
    }
    if (!done)
      for (size_t k = i; k < end; k += 3)
        if (valid(idx[k]) && valid(idx[k + 1]) && valid(idx[k + 2]))
          Triangle(v[idx[k]], v[idx[k + 1]], v[idx[k + 2]], texture, blend);
    i = end;
  }
}

bool SoftwareRaster::Polygon(const DrawVertex* v, const int* corners, int m, const TexelBuffer* texture, bool blend) {
  // One colour over the whole polygon (gradients go triangle by triangle).
  uint32_t colour = Pack(v[corners[0]]);
  for (int k = 1; k < m; ++k)
    if (Pack(v[corners[k]]) != colour) return false;
  Vector2* p = _outline;  // a member: a local array would be zeroed on every call
  for (int k = 0; k < m; ++k) {
    p[k] = v[corners[k]].position;
    if (!Finite(p[k])) return false;  // its triangles skip what they must
  }
  // Convex: every turn the same way (straight runs allowed), and y turns back exactly twice
  // (once at the top, once at the bottom), which rules out outlines that wind twice.
  float area = 0;
  int turnsLeft = 0, turnsRight = 0, yTurns = 0;
  float lastDy = 0;
  float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
  for (int k = 0; k < m; ++k) {
    int k1 = k + 1 < m ? k + 1 : k + 1 - m, k2 = k + 2 < m ? k + 2 : k + 2 - m;
    Vector2 a = p[k], b = p[k1], c = p[k2];
    area += a.x * b.y - b.x * a.y;
    float turn = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
    turnsLeft += turn < 0;
    turnsRight += turn > 0;
    float dy = b.y - a.y;
    if (dy != 0) {
      if (lastDy != 0 && (dy > 0) != (lastDy > 0)) ++yTurns;
      lastDy = dy;
    }
    minX = std::min(minX, a.x), maxX = std::max(maxX, a.x), minY = std::min(minY, a.y), maxY = std::max(maxY, a.y);
  }
  // The closing turn, between the last and the first edge that move in y.
  for (int k = 0; k < m; ++k) {
    float dy = p[k + 1 < m ? k + 1 : 0].y - p[k].y;
    if (dy != 0) {
      if ((dy > 0) != (lastDy > 0)) ++yTurns;
      break;
    }
  }
  if ((turnsLeft > 0 && turnsRight > 0) || yTurns != 2 || !(area != 0) || !std::isfinite(area)) return false;

  // Texture coordinates across the whole polygon from its largest fan triangle; when they do
  // not lie on one plane (a texture mapped unevenly), the triangles are drawn one by one.
  int best = 1;
  if (texture) {
    float bestDet = 0;
    for (int k = 1; k + 1 < m; ++k) {
      float d = std::fabs((p[k].x - p[0].x) * (p[k + 1].y - p[0].y) - (p[k].y - p[0].y) * (p[k + 1].x - p[0].x));
      if (d > bestDet) bestDet = d, best = k;
    }
  }
  const DrawVertex& a = v[corners[0]];
  const DrawVertex& b = v[corners[best]];
  const DrawVertex& c = v[corners[best + 1]];
  Setup st{};
  if (texture) {
    float det;
    if (!MakeSetup(a.position, b.position, c.position, st, det)) return false;
    float tw = static_cast<float>(texture->width), th = static_cast<float>(texture->height);
    Plane pu = st.PlaneOf(a.uv.x * tw, b.uv.x * tw, c.uv.x * tw), pv = st.PlaneOf(a.uv.y * th, b.uv.y * th, c.uv.y * th);
    constexpr float kTolerance = 1.0f / 256;  // texels
    for (int k = 0; k < m; ++k) {
      const DrawVertex& q = v[corners[k]];
      float u = pu.at00 + pu.dx * (q.position.x - 0.5f) + pu.dy * (q.position.y - 0.5f);
      float w = pv.at00 + pv.dx * (q.position.x - 0.5f) + pv.dy * (q.position.y - 0.5f);
      if (!(std::fabs(u - q.uv.x * tw) <= kTolerance && std::fabs(w - q.uv.y * th) <= kTolerance)) return false;
    }
  }

  if (maxX - 0.5f < static_cast<float>(_clip.x0) || minX - 0.5f >= static_cast<float>(_clip.x1) ||
      maxY - 0.5f < static_cast<float>(_clip.y0) || minY - 0.5f >= static_cast<float>(_clip.y1))
    return true;
  int endRow = LastRowBound(maxY, _clip);
  if (m == 4 && ((p[0].x == p[1].x && p[1].y == p[2].y && p[2].x == p[3].x && p[3].y == p[0].y) ||
                 (p[0].y == p[1].y && p[1].x == p[2].x && p[2].y == p[3].y && p[3].x == p[0].x))) {
    // An upright rectangle (glyphs, images, panels): its sides are vertical edges, which
    // cross every row at their own x, so every row has the same span; no edges to walk.
    int xs = FirstCentreAtOrPast(minX, _clip.x0, _clip.x1), xe = FirstCentreAtOrPast(maxX, _clip.x0, _clip.x1);
    int ys = FirstCentreAtOrPast(minY, _clip.y0, _clip.y1);
    auto scan = [&](auto&& paint) {
      if (xs >= xe) return;
      for (int y = ys; y < endRow; ++y) paint(_target.pixels + static_cast<ptrdiff_t>(y) * _target.stride, xs, xe, y);
    };
    Paint(scan, st, a, b, c, texture, blend || texture, _target, endRow);
    return true;
  }
  bool forwardIsRight = area > 0;
  auto scan = [&](auto&& paint) { ScanConvex(_target, _clip, p, m, forwardIsRight, paint); };
  Paint(scan, st, a, b, c, texture, blend || texture, _target, endRow);
  return true;
}

void SoftwareRaster::Triangle(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c, const TexelBuffer* texture,
                              bool blend) {
  if (!Usable(texture)) return;
  if (!Finite(a.position) || !Finite(b.position) || !Finite(c.position)) return;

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

  Setup st;
  float det;
  if (!MakeSetup(p0, p1, p2, st, det)) return;  // no area
  bool longIsLeft = det > 0;                     // the middle vertex lies right of the long edge
  auto scan = [&](auto&& paint) { ScanTriangle(_target, _clip, p0, p1, p2, longIsLeft, paint); };
  Paint(scan, st, *s0, *s1, *s2, texture, blend || texture, _target, LastRowBound(p2.y, _clip));
}

}  // namespace rr
