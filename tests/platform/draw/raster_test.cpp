// The offscreen target's rasterizer on small buffers: which pixels a triangle covers (centres
// inside, left and top edges included), shared edges drawn exactly once, fans and band quads
// drawn as polygons with the pixels of their triangles, clipping, blending and textures.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "platform/draw/SoftwareRaster.h"

using namespace rr;

namespace {

constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kGuard = 0x12345678u;

// A w × h buffer inside a larger block with a guard border (and a stride wider than a row),
// so a write outside the buffer shows.
struct Canvas {
  static constexpr int kBorder = 3;
  int w, h, stride;
  std::vector<uint32_t> block;

  Canvas(int width, int height, uint32_t fill = kBlack)
      : w(width), h(height), stride(width + 2 * kBorder), block(static_cast<size_t>(stride * (height + 2 * kBorder)), kGuard) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) at(x, y) = fill;
  }
  uint32_t& at(int x, int y) { return block[static_cast<size_t>((y + kBorder) * stride + x + kBorder)]; }
  PixelBuffer buffer() { return {&at(0, 0), w, h, stride}; }
  bool GuardIntact() const {
    int n = 0;
    for (uint32_t p : block) n += p == kGuard;
    return n == static_cast<int>(block.size()) - w * h;
  }
};

DrawVertex V(float x, float y, uint32_t argb = 0xFFFFFFFFu, float u = 0, float v = 0) {
  DrawVertex d;
  d.position = {x, y};
  d.a = static_cast<uint8_t>(argb >> 24);
  d.r = static_cast<uint8_t>(argb >> 16);
  d.g = static_cast<uint8_t>(argb >> 8);
  d.b = static_cast<uint8_t>(argb);
  d.uv = {u, v};
  return d;
}

// Reference coverage, worked out apart from the rasterizer: a pixel centre inside the convex
// polygon, or on an edge that is a left edge (interior to its right) or a top edge (level,
// interior below). `poly` runs clockwise on screen (y down).
bool Covers(const std::vector<Vector2>& poly, double cx, double cy) {
  size_t n = poly.size();
  for (size_t i = 0; i < n; ++i) {
    Vector2 a = poly[i], b = poly[(i + 1) % n];
    double e = (static_cast<double>(b.x) - a.x) * (cy - a.y) - (static_cast<double>(b.y) - a.y) * (cx - a.x);
    if (e < 0) return false;
    if (e == 0) {
      bool left = b.y < a.y;                  // going up: the interior is to its right
      bool top = b.y == a.y && b.x > a.x;     // level, going right: the interior is below
      if (!left && !top) return false;
    }
  }
  return true;
}

// Half-transparent white over black: a pixel drawn once reads 128, twice 191.
constexpr uint32_t kHalfWhite = 0x80FFFFFFu;
constexpr uint32_t kOnce = 0xFF808080u;

}  // namespace

TEST(SoftwareRaster, SharedEdgesAreCoveredOnceWithoutGaps) {
  struct Case {
    const char* name;
    std::vector<Vector2> outline;  // convex, clockwise on screen
    std::vector<int> indices;      // triangles over the outline's points
  };
  const std::vector<Case> cases = {
      {"square on pixel centres, one diagonal", {{2.5f, 2.5f}, {9.5f, 2.5f}, {9.5f, 8.5f}, {2.5f, 8.5f}}, {0, 1, 2, 0, 2, 3}},
      {"square on pixel centres, other diagonal", {{2.5f, 2.5f}, {9.5f, 2.5f}, {9.5f, 8.5f}, {2.5f, 8.5f}}, {1, 2, 3, 1, 3, 0}},
      {"square on pixel corners", {{2, 2}, {10, 2}, {10, 9}, {2, 9}}, {0, 1, 2, 0, 2, 3}},
      {"tilted quad", {{6.3f, 1.2f}, {12.7f, 6.1f}, {7.9f, 13.4f}, {1.4f, 7.7f}}, {0, 1, 2, 2, 3, 0}},
      {"hexagon fanned from a corner", {{8, 1.5f}, {13.5f, 4.5f}, {13.5f, 10.5f}, {8, 13.5f}, {2.5f, 10.5f}, {2.5f, 4.5f}},
       {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 5}},
      {"hexagon as loose triangles", {{8, 1.5f}, {13.5f, 4.5f}, {13.5f, 10.5f}, {8, 13.5f}, {2.5f, 10.5f}, {2.5f, 4.5f}},
       {0, 1, 2, 2, 3, 4, 4, 5, 0, 0, 2, 4}},
      {"sliver fan", {{1.1f, 7.3f}, {14.2f, 6.9f}, {14.6f, 7.6f}, {1.3f, 8.1f}}, {0, 1, 2, 0, 2, 3}},
  };
  for (const Case& c : cases) {
    Canvas canvas(16, 16);
    SoftwareRaster r(canvas.buffer());
    std::vector<DrawVertex> v;
    for (Vector2 p : c.outline) v.push_back(V(p.x, p.y, kHalfWhite));
    r.Triangles(v.data(), v.size(), c.indices.data(), c.indices.size(), nullptr, true);
    int wrong = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        uint32_t want = Covers(c.outline, x + 0.5, y + 0.5) ? kOnce : kBlack;
        if (canvas.at(x, y) != want) {
          ++wrong;
          ADD_FAILURE() << c.name << ": pixel " << x << "," << y << " is " << std::hex << canvas.at(x, y) << ", want " << want;
        }
      }
    EXPECT_EQ(wrong, 0) << c.name;
    EXPECT_TRUE(canvas.GuardIntact()) << c.name;
  }
}

TEST(SoftwareRaster, FansAndBandQuadsDrawnAsPolygonsMatchTheirTrianglesOneByOne) {
  // A ring (band of quads, as rings and lines are cut) and a circle fanned from a rim point,
  // at odd offsets, each through the batch path and triangle by triangle.
  std::vector<DrawVertex> ring, circle;
  std::vector<int> ringIdx, circleIdx;
  const int n = 24;
  for (int i = 0; i < n; ++i) {
    float a = 6.2831853f * static_cast<float>(i) / n;
    ring.push_back(V(20.3f + 15.1f * std::cos(a), 19.7f + 15.1f * std::sin(a), 0xFFC08040u));
    ring.push_back(V(20.3f + 9.4f * std::cos(a), 19.7f + 9.4f * std::sin(a), 0xFFC08040u));
    circle.push_back(V(21.1f + 7.3f * std::cos(a), 18.9f + 7.3f * std::sin(a), kHalfWhite));
  }
  for (int i = 0; i < n; ++i) {
    int a = 2 * i, b = 2 * ((i + 1) % n);
    ringIdx.insert(ringIdx.end(), {a, a + 1, b, b, a + 1, b + 1});
  }
  for (int i = 1; i + 1 < n; ++i) circleIdx.insert(circleIdx.end(), {0, i, i + 1});

  for (auto [verts, idx, blend] : {std::tuple{&ring, &ringIdx, false}, std::tuple{&circle, &circleIdx, true}}) {
    Canvas batched(40, 40), single(40, 40);
    SoftwareRaster rb(batched.buffer()), rs(single.buffer());
    rb.Triangles(verts->data(), verts->size(), idx->data(), idx->size(), nullptr, blend);
    for (size_t i = 0; i < idx->size(); i += 3)
      rs.Triangle((*verts)[static_cast<size_t>((*idx)[i])], (*verts)[static_cast<size_t>((*idx)[i + 1])],
                  (*verts)[static_cast<size_t>((*idx)[i + 2])], nullptr, blend);
    EXPECT_EQ(batched.block, single.block);
    int drawn = 0;
    for (uint32_t p : single.block) drawn += p != kBlack && p != kGuard;
    EXPECT_GT(drawn, 100);
  }
  // Blended once everywhere: no pixel of the circle reads "twice".
  Canvas canvas(40, 40);
  SoftwareRaster r(canvas.buffer());
  r.Triangles(circle.data(), circle.size(), circleIdx.data(), circleIdx.size(), nullptr, true);
  for (uint32_t p : canvas.block) EXPECT_TRUE(p == kBlack || p == kOnce || p == kGuard) << std::hex << p;
}

TEST(SoftwareRaster, UprightRectanglesMatchTheirTrianglesOneByOne) {
  // Upright rectangles take a path of their own (one span for every row): textured 1:1 as
  // glyphs are (groups of four opaque, transparent and mixed texels), scaled, tinted, flat,
  // at whole and odd offsets, in both windings, clipped; the pixels must be those of the
  // rectangle's two triangles drawn one by one.
  const int tw = 12, th = 20;
  std::vector<uint32_t> texels(static_cast<size_t>(tw * th));
  for (int y = 0; y < th; ++y)
    for (int x = 0; x < tw; ++x) {
      uint32_t alpha = x < 4 ? 255u : x < 8 ? 0u : static_cast<uint32_t>((x * 37 + y * 53) % 256);
      texels[static_cast<size_t>(y * tw + x)] = (alpha << 24) | static_cast<uint32_t>(x * 20) << 16 | static_cast<uint32_t>(y * 12) << 8 | 0x40u;
    }
  TexelBuffer tex{texels.data(), tw, th, tw};
  struct Case {
    const char* name;
    float x, y, w, h;
    uint32_t colour;
    bool textured, clockwise;
    PixelRect clip;
  };
  const PixelRect all{0, 0, 64, 48};
  const Case cases[] = {
      {"glyph 1:1 at a whole-pixel offset", 5, 3, 12, 20, 0xFFFFFFFFu, true, true, all},
      {"glyph 1:1, other winding", 30, 20, 12, 20, 0xFFFFFFFFu, true, false, all},
      {"glyph 1:1 at an odd offset", 6.3f, 4.6f, 12, 20, 0xFFFFFFFFu, true, true, all},
      {"glyph 1:1 cut by the clip", 5, 3, 12, 20, 0xFFFFFFFFu, true, true, {9, 7, 40, 15}},
      {"glyph 1:1 past the buffer's bottom and right", 56, 38, 12, 20, 0xFFFFFFFFu, true, true, all},
      {"tinted glyph", 20.5f, 2, 12, 20, 0xC080FF40u, true, true, all},
      {"image scaled 2x", 2, 3, 24, 40, 0xFFFFFFFFu, true, false, all},
      {"flat opaque panel", 3.4f, 5.5f, 40.2f, 20.7f, 0xFF336699u, false, true, all},
      {"flat blended panel, clipped", 0.5f, 0.5f, 63, 47, 0x80FFFFFFu, false, false, {10, 10, 50, 30}},
  };
  for (const Case& c : cases) {
    std::vector<DrawVertex> q = {V(c.x, c.y, c.colour, 0, 0), V(c.x + c.w, c.y, c.colour, 1, 0),
                                 V(c.x + c.w, c.y + c.h, c.colour, 1, 1), V(c.x, c.y + c.h, c.colour, 0, 1)};
    if (!c.clockwise) std::swap(q[1], q[3]);
    const int idx[] = {0, 1, 2, 0, 2, 3};
    Canvas batched(64, 48, 0xFF203040u), single(64, 48, 0xFF203040u);
    SoftwareRaster rb(batched.buffer()), rs(single.buffer());
    rb.SetClip(c.clip);
    rs.SetClip(c.clip);
    const TexelBuffer* t = c.textured ? &tex : nullptr;
    rb.Triangles(q.data(), q.size(), idx, 6, t, true);
    rs.Triangle(q[0], q[1], q[2], t, true);
    rs.Triangle(q[0], q[2], q[3], t, true);
    EXPECT_EQ(batched.block, single.block) << c.name;
    int drawn = 0;
    for (uint32_t p : single.block) drawn += p != 0xFF203040u && p != kGuard;
    EXPECT_GT(drawn, 20) << c.name;
    EXPECT_TRUE(batched.GuardIntact()) << c.name;
  }
}

TEST(SoftwareRaster, ClipsAtTheBufferEdgesAndTheClipRectangle) {
  Canvas canvas(16, 12);
  SoftwareRaster r(canvas.buffer());
  // One triangle far larger than the buffer on every side fills all of it and nothing else.
  DrawVertex big[3] = {V(-500, -400, 0xFF00FF00u), V(900, -300, 0xFF00FF00u), V(8, 2000, 0xFF00FF00u)};
  r.Triangle(big[0], big[1], big[2], nullptr, false);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 16; ++x) ASSERT_EQ(canvas.at(x, y), 0xFF00FF00u) << x << "," << y;
  EXPECT_TRUE(canvas.GuardIntact());

  // A clip rectangle limits it (and is itself limited to the buffer).
  r.Clear(kBlack);
  r.SetClip({4, 3, 40, 7});
  EXPECT_EQ(r.clip().x1, 16);
  r.Triangle(big[0], big[1], big[2], nullptr, false);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 16; ++x)
      EXPECT_EQ(canvas.at(x, y), x >= 4 && y >= 3 && y < 7 ? 0xFF00FF00u : kBlack) << x << "," << y;
  r.ResetClip();

  // Huge, infinite and not-a-number coordinates never write outside (or crash).
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  DrawVertex odd[][3] = {{V(-1e30f, 5), V(1e30f, 5.2f), V(3, 1e30f)},
                         {V(nan, 1), V(5, 5), V(1, 9)},
                         {V(inf, 1), V(5, 5), V(1, 9)},
                         {V(2, 3), V(2 + 1e-30f, 1e30f), V(9, 3)}};
  for (auto& t : odd) r.Triangle(t[0], t[1], t[2], nullptr, false);
  int bad[] = {0, 1, 99, -1, 2, 1};
  r.Triangles(big, 3, bad, 6, nullptr, false);  // indices outside the vertices skip their triangle
  EXPECT_TRUE(canvas.GuardIntact());
}

TEST(SoftwareRaster, BlendedTriangleMixesSourceOverWhatIsBehind) {
  struct Case {
    uint32_t dst, src, want;
  };
  const Case cases[] = {
      {0xFF0000FFu, 0x80FF0000u, 0xFF80007Fu},  // half red over blue
      {0xFFFFFFFFu, 0x40000000u, 0xFFBFBFBFu},  // a quarter of black over white
      {0x00000000u, 0x80FF0000u, 0x80800000u},  // over a clear pixel the alpha becomes a
      {0xFF102030u, 0x00FFFFFFu, 0xFF102030u},  // fully transparent: nothing changes
  };
  for (const Case& c : cases) {
    Canvas canvas(8, 8, c.dst);
    SoftwareRaster r(canvas.buffer());
    r.Triangle(V(0, 0, c.src), V(8, 0, c.src), V(0, 8, c.src), nullptr, true);
    EXPECT_EQ(canvas.at(1, 1), c.want) << std::hex << c.src << " over " << c.dst;
    EXPECT_EQ(canvas.at(7, 7), c.dst) << "outside the triangle";
  }
  // Without blending an opaque batch is stored as it is.
  Canvas canvas(8, 8, 0xFF0000FFu);
  SoftwareRaster r(canvas.buffer());
  r.Triangle(V(0, 0, 0xFF336699u), V(8, 0, 0xFF336699u), V(0, 8, 0xFF336699u), nullptr, false);
  EXPECT_EQ(canvas.at(1, 1), 0xFF336699u);
}

TEST(SoftwareRaster, TexturedQuadSamplesTheNearestTexelTimesTheVertexColour) {
  // A 4 × 2 texture: distinct opaque texels, one transparent, one half transparent.
  std::vector<uint32_t> texels = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu,
                                  0x00FFFFFFu, 0x80FFFFFFu, 0xFF808080u, 0xFF000000u};
  TexelBuffer tex{texels.data(), 4, 2, 4};
  auto quad = [](float x, float y, float w, float h, uint32_t colour) {
    return std::vector<DrawVertex>{V(x, y, colour, 0, 0), V(x + w, y, colour, 1, 0), V(x + w, y + h, colour, 1, 1),
                                   V(x, y + h, colour, 0, 1)};
  };
  const int idx[] = {0, 1, 2, 0, 2, 3};

  // 1:1 at a whole-pixel offset: a copy (the transparent texel leaves the background).
  {
    Canvas canvas(12, 8, 0xFF102030u);
    SoftwareRaster r(canvas.buffer());
    auto q = quad(3, 2, 4, 2, 0xFFFFFFFFu);
    r.Triangles(q.data(), q.size(), idx, 6, &tex, true);
    for (int ty = 0; ty < 2; ++ty)
      for (int tx = 0; tx < 4; ++tx) {
        uint32_t t = texels[static_cast<size_t>(ty * 4 + tx)];
        uint32_t want = t >> 24 == 255 ? t : t >> 24 == 0 ? 0xFF102030u : 0xFF889098u;  // 50% white over the background
        EXPECT_EQ(canvas.at(3 + tx, 2 + ty), want) << tx << "," << ty;
      }
    EXPECT_EQ(canvas.at(2, 2), 0xFF102030u);
    EXPECT_EQ(canvas.at(7, 3), 0xFF102030u);
  }
  // Scaled 2×: every texel covers a 2 × 2 block; a vertex colour multiplies the texels.
  {
    Canvas canvas(12, 8);
    SoftwareRaster r(canvas.buffer());
    auto q = quad(1, 1, 8, 4, 0xFFFF8000u);
    r.Triangles(q.data(), q.size(), idx, 6, &tex, true);
    EXPECT_EQ(canvas.at(1, 1), 0xFFFF0000u);
    EXPECT_EQ(canvas.at(2, 2), 0xFFFF0000u);
    EXPECT_EQ(canvas.at(3, 1), 0xFF008000u);  // green × 128/255
    EXPECT_EQ(canvas.at(7, 2), 0xFFFF8000u);  // white × the colour
    EXPECT_EQ(canvas.at(6, 4), 0xFF804000u);  // grey × the colour
    EXPECT_EQ(canvas.at(9, 1), kBlack);
  }
  // Mirrored coordinates and ones beyond the texture clamp to its edge texels.
  {
    Canvas canvas(8, 4);
    SoftwareRaster r(canvas.buffer());
    std::vector<DrawVertex> q = {V(0, 0, 0xFFFFFFFFu, 1, 0), V(4, 0, 0xFFFFFFFFu, 0, 0), V(4, 1, 0xFFFFFFFFu, 0, 0.5f),
                                 V(0, 1, 0xFFFFFFFFu, 1, 0.5f)};
    r.Triangles(q.data(), q.size(), idx, 6, &tex, true);
    EXPECT_EQ(canvas.at(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(canvas.at(3, 0), 0xFFFF0000u);
    std::vector<DrawVertex> far = {V(5, 0, 0xFFFFFFFFu, 3, 0), V(8, 0, 0xFFFFFFFFu, 4, 0), V(8, 4, 0xFFFFFFFFu, 4, -2),
                                   V(5, 4, 0xFFFFFFFFu, 3, -2)};
    r.Triangles(far.data(), far.size(), idx, 6, &tex, true);
    EXPECT_EQ(canvas.at(6, 2), 0xFFFFFFFFu);  // the top right texel
    EXPECT_TRUE(canvas.GuardIntact());
  }
}

TEST(SoftwareRaster, VertexColoursAreInterpolated) {
  Canvas canvas(64, 4);
  SoftwareRaster r(canvas.buffer());
  std::vector<DrawVertex> q = {V(0, 0, 0xFF000000u), V(64, 0, 0xFFFF0000u), V(64, 4, 0xFFFF0000u), V(0, 4, 0xFF000000u)};
  const int idx[] = {0, 1, 2, 0, 2, 3};
  r.Triangles(q.data(), q.size(), idx, 6, nullptr, false);
  int last = -1;
  for (int x = 0; x < 64; ++x) {
    int red = static_cast<int>((canvas.at(x, 1) >> 16) & 0xFF);
    EXPECT_NEAR(red, (x + 0.5) * 255.0 / 64.0, 1.0) << x;
    EXPECT_GE(red, last);
    last = red;
    EXPECT_EQ(canvas.at(x, 1) & 0xFFFF, 0u);
  }
}
