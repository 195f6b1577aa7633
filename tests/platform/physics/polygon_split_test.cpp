// Splitting polygons into small convex pieces: the pieces are convex, counter-clockwise, small
// enough and cover exactly the polygon; bad polygons are refused with a reason.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/physics/PolygonSplit.h"

using namespace rr;
using Poly = std::vector<Vector2>;

namespace {

// Corner 0 sits at (radius, 0) and the angle grows with i, so the outline runs counter-clockwise;
// 12 corners lie 30 degrees apart.
Poly RegularPolygon(int corners, float radius) {
  Poly p;
  for (int i = 0; i < corners; ++i) {
    float a = 2.0f * Mathf::kPi * static_cast<float>(i) / static_cast<float>(corners);
    p.push_back({radius * std::cos(a), radius * std::sin(a)});
  }
  return p;
}

// A star: `tips` outer corners at radius 2 and as many inner corners at radius 1.
Poly Star(int tips) {
  Poly p;
  for (int i = 0; i < 2 * tips; ++i) {
    float a = Mathf::kPi * static_cast<float>(i) / static_cast<float>(tips);
    // Even steps are tips and odd steps are notches. Star(6) gives 12 corners; a notch at radius 1
    // lies inside the line between its neighbouring tips, which passes at about 1.73, so each
    // notch is a concave corner.
    float r = (i % 2 == 0) ? 2.0f : 1.0f;
    p.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return p;
}

// A comb: a base bar with `teeth` teeth pointing up (deeply concave).
Poly Comb(int teeth) {
  Poly p{{0, 0}, {static_cast<float>(2 * teeth - 1), 0}};
  // The base runs left to right, so the teeth are walked right to left to keep the outline
  // counter-clockwise. Comb(5) has its base end at x 9 and starts with the tooth from x 9 to x 8.
  for (int i = teeth - 1; i >= 0; --i) {
    float x = static_cast<float>(2 * i);
    p.push_back({x + 1, 3});
    p.push_back({x, 3});
    // The leftmost tooth has no gap after it: the closing edge from (0, 3) to (0, 0) is its left
    // side.
    if (i > 0) {
      p.push_back({x, 1});
      p.push_back({x - 1, 1});
    }
  }
  return p;
}

// Even-odd test: a ray from q towards +x flips the answer at each edge it crosses, so the winding
// of the polygon does not matter.
bool Inside(const Poly& poly, Vector2 q) {
  bool in = false;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    Vector2 a = poly[i], b = poly[j];
    // The y comparison must come first: it rejects horizontal edges, for which the division would
    // be by zero, and counts a corner shared by two edges once when the ray passes through it.
    if ((a.y > q.y) != (b.y > q.y) && q.x < (b.x - a.x) * (q.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

// This is the mean of the corners, not the centre of the area. For a convex piece it still lies
// inside, which is what the caller needs; an empty polygon would divide by zero.
Vector2 Centroid(const Poly& p) {
  Vector2 c;
  for (Vector2 v : p) c += v;
  return c / static_cast<float>(p.size());
}

}  // namespace

struct SplitCase {
  // Becomes part of the test's name, so it may hold just letters, digits and underscores and must
  // differ from the others.
  const char* name;
  Poly polygon;
  int maxCorners;
  size_t expectedPieces;  // 0: only "more than one"
};

class PolygonSplitCases : public testing::TestWithParam<SplitCase> {};

TEST_P(PolygonSplitCases, PiecesAreConvexSmallAndCoverThePolygon) {
  const SplitCase& c = GetParam();
  PolygonSplit::Result r = PolygonSplit::Split(c.polygon, c.maxCorners);
  ASSERT_EQ(r.error, "");
  if (c.expectedPieces > 0) EXPECT_EQ(r.pieces.size(), c.expectedPieces);
  else EXPECT_GT(r.pieces.size(), 1u);
  float total = 0.0f;
  for (const Poly& piece : r.pieces) {
    EXPECT_GE(piece.size(), 3u);
    EXPECT_LE(piece.size(), static_cast<size_t>(c.maxCorners));
    EXPECT_TRUE(PolygonSplit::IsConvex(piece));
    EXPECT_GT(PolygonSplit::SignedArea(piece), 0.0f);  // counter-clockwise
    // The area sum alone would accept a piece lying outside if another part were missing by the
    // same amount; this check ties each piece to the polygon.
    EXPECT_TRUE(Inside(c.polygon, Centroid(piece)));
    total += PolygonSplit::SignedArea(piece);
  }
  // A clockwise input has a negative signed area while the pieces are counter-clockwise, hence the
  // absolute value.
  EXPECT_NEAR(total, std::fabs(PolygonSplit::SignedArea(c.polygon)), 1e-3f);
}

// A convex polygon of 12 corners holds 10 triangles. A piece of 8 corners takes up to 6 of them,
// so two pieces are enough; with a limit of 3 each triangle is its own piece, giving 10. The L has
// one concave corner, (1, 1), and one cut there leaves two convex parts.
INSTANTIATE_TEST_SUITE_P(
    Shapes, PolygonSplitCases,
    testing::Values(SplitCase{"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 8, 1},
                    SplitCase{"square_clockwise", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 8, 1},
                    SplitCase{"convex_8", RegularPolygon(8, 1), 8, 1},
                    SplitCase{"convex_12", RegularPolygon(12, 3), 8, 2},
                    SplitCase{"convex_100", RegularPolygon(100, 3), 8, 0},
                    SplitCase{"star_12_corners", Star(6), 8, 0},
                    SplitCase{"comb", Comb(5), 8, 0},
                    SplitCase{"concave_L", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 8, 2},
                    SplitCase{"triangles_only", RegularPolygon(12, 3), 3, 10}),
    [](const testing::TestParamInfo<SplitCase>& i) { return std::string(i.param.name); });

TEST(PolygonSplit, RefusesPolygonsWithoutAnInsideAndSaysWhy) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Bad {
    Poly polygon;
    const char* reason;
  };
  const std::vector<Bad> cases = {
      {{}, "fewer than 3 distinct corners"},
      {{{0, 0}, {1, 1}}, "fewer than 3 distinct corners"},
      {{{0, 0}, {0, 0}, {0, 0}, {0, 0}}, "fewer than 3 distinct corners"},
      {{{0, 0}, {1, 0}, {2, 0}}, "fewer than 3 distinct corners"},  // straight corner dropped
      {{{0, 0}, {2, 2}, {2, 0}, {0, 2}}, "edges cross each other"},  // bow tie
      {{{0, 0}, {nan, 0}, {1, 1}}, "not a finite number"},
  };
  for (const Bad& b : cases) {
    PolygonSplit::Result r = PolygonSplit::Split(b.polygon, 8);
    EXPECT_TRUE(r.pieces.empty());
    // Searches for the reason as a part of the message, so the text around it may change freely.
    EXPECT_NE(r.error.find(b.reason), std::string::npos) << r.error;
  }
}

TEST(PolygonSplit, CleanDropsRepeatsTheClosingCornerAndStraightCorners) {
  Poly p{{0, 0}, {1, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}};
  // The comparison is by position, so the starting corner and the direction must survive too. Of
  // the 7 corners, the second (1, 0), the remaining (1, 0) on the straight bottom edge and the
  // closing (0, 0) go.
  EXPECT_EQ(PolygonSplit::Clean(p, 1e-5f), (Poly{{0, 0}, {2, 0}, {2, 2}, {0, 2}}));
}
