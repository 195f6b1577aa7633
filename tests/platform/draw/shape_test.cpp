// Shape tessellation: every shape kind covers the area it should (a missing or doubled
// triangle shows up as a wrong area), concave polygons triangulate, hulls are convex.
#include <gtest/gtest.h>

#include "platform/draw/Shape.h"

using namespace rr;

namespace {
// Adds up half the absolute cross product of two edges per triangle. Taking the absolute value
// makes winding irrelevant, so overlapping triangles add to the sum instead of cancelling and a
// doubled one pushes it too high.
float MeshArea(const Mesh2& m) {
  float a = 0;
  // Testing i + 2 against the size, not i against size - 2, keeps an empty index list from
  // wrapping round in unsigned arithmetic.
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    Vector2 p = m.vertices[m.indices[i]], q = m.vertices[m.indices[i + 1]], r = m.vertices[m.indices[i + 2]];
    a += std::fabs((q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x)) * 0.5f;
  }
  return a;
}
}  // namespace

TEST(Shape, TessellatedAreasMatchTheShapes) {
  const float pi = Mathf::kPi;
  struct Case {
    const char* name;
    Shape shape;
    float area;
    float tolerance;  // relative
  };
  std::vector<Vector2> ell = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};  // concave, area 3
  // The same corners in reverse, so the tessellator has to cope with either winding.
  std::vector<Vector2> ellClockwise(ell.rbegin(), ell.rend());
  const Case cases[] = {
      {"rectangle", Shape::Rectangle(3, 2), 6, 1e-5f},
      {"hexagon", Shape::RegularPolygon(6, 1), 1.5f * std::sqrt(3.0f), 1e-5f},
      {"circle", Shape::Circle(1, 96), pi, 2e-3f},
      {"ring", Shape::Ring(2, 1, 96), pi * 3, 2e-3f},
      {"rounded box", Shape::RoundedBox(4, 2, 0.5f), 8 - (4 - pi) * 0.25f, 2e-3f},
      {"pie wedge", Shape::Wedge(1, 0, 90, 0, 96), pi / 4, 2e-3f},
      {"band wedge", Shape::Wedge(2, 30, 180, 1, 96), pi * 3 / 2, 2e-3f},
      {"L polygon", Shape::Polygon(ell), 3, 1e-5f},
      {"L polygon, clockwise", Shape::Polygon(ellClockwise), 3, 1e-5f},
      {"square outline", Shape::Square(4).Outline(0.5f), 16 - 9, 1e-4f},
      {"ring outline", Shape::Ring(2, 1, 96).Outline(0.25f), pi * (4 - 1.75f * 1.75f) + pi * (1.25f * 1.25f - 1), 5e-3f},
  };
  // The tolerance is a share of the expected area. A 96-gon inscribed in the unit circle covers
  // about 3.1394, some 0.07% below pi and inside the 0.2% allowed for round shapes.
  for (const Case& c : cases) EXPECT_NEAR(MeshArea(Tessellate(c.shape)), c.area, c.area * c.tolerance) << c.name;
}

TEST(Shape, DegenerateShapesGiveNoTriangles) {
  EXPECT_TRUE(Tessellate(Shape::Polygon({{0, 0}, {1, 1}})).indices.empty());
  EXPECT_TRUE(Tessellate(Shape::Polygon({})).indices.empty());
  // A self-crossing polygon triangulates what it can and never loops forever.
  Tessellate(Shape::Polygon({{0, 0}, {2, 2}, {2, 0}, {0, 2}}));
}

TEST(Shape, ConvexHullIsCounterClockwiseAndDropsInnerPoints) {
  auto h = ConvexHull({{0, 0}, {2, 0}, {1, 1}, {2, 2}, {0, 2}, {1, 0.5f}});
  ASSERT_EQ(h.size(), 4u);
  float area = 0;
  // The shoelace sum keeps its sign, so a clockwise hull would come out as -4 after halving and
  // fail. The % 4 relies on the size assertion above.
  for (size_t i = 0; i < h.size(); ++i) area += h[i].x * h[(i + 1) % 4].y - h[(i + 1) % 4].x * h[i].y;
  EXPECT_NEAR(area * 0.5f, 4, 1e-5f);
}

TEST(Shape, CachedMeshTessellatesAgainOnlyWhenTheShapeChanges) {
  CachedMesh cache;
  Shape s = Shape::Square(2);
  const Mesh2* first = &cache.Get(s);
  EXPECT_EQ(first->vertices.size(), 4u);
  EXPECT_EQ(cache.max().x, 1);
  s.size = {4, 2};
  // Only the size field was changed, with no call to tell the cache. A width of 4 centred on the
  // origin puts this corner at x = 2; the old mesh had 1.
  EXPECT_EQ(cache.Get(s).vertices[1].x, 2);
  EXPECT_EQ(cache.min().x, -2);
}

TEST(Shape, AutomaticRoundShapesStayWithinHalfAPixelOfTheCurve) {
  int previous = 0;
  for (float px : {0.2f, 3.0f, 8.0f, 13.0f, 40.0f, 80.0f, 300.0f, 1000.0f, 20000.0f}) {
    Shape c = Shape::Circle(1.0f);
    int n = c.SegmentsOnScreen(px);
    EXPECT_EQ(n % 4, 0) << px;
    EXPECT_GE(n, 8);
    EXPECT_LE(n, 256);
    EXPECT_GE(n, previous) << "more pixels never means fewer segments";
    previous = n;
    // At the cap of 256 the half-pixel bound can't hold for every size: at 20000 pixels the gap is
    // still about 1.5 pixels.
    if (n < 256) {
      // The largest gap between a chord and its arc is r(1 - cos(pi/n)), with px as the radius in
      // pixels.
      EXPECT_LE(px * (1.0f - std::cos(Mathf::kPi / static_cast<float>(n))), 0.5f + 1e-4f) << px;
    }
  }
  // Explicit counts and shapes that are not round keep what they were given.
  EXPECT_EQ(Shape::Circle(1.0f, 20).SegmentsOnScreen(500), 20);
  EXPECT_EQ(Shape::RegularPolygon(5, 1).SegmentsOnScreen(500), 5);
  // The cached mesh follows the size on screen.
  CachedMesh cache;
  Shape ring = Shape::Ring(1, 0.5f);
  size_t small = cache.Get(ring, 8).indices.size();
  size_t large = cache.Get(ring, 400).indices.size();
  EXPECT_GT(large, small);
  // Going back to the small size has to give the coarse mesh again, not keep the finest one made
  // so far.
  EXPECT_EQ(cache.Get(ring, 8).indices.size(), small);
}
