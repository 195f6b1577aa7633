// Shape: the procedural sprites the game is drawn with (regular polygons, circles, rings,
// rectangles, rounded boxes, wedges, arbitrary polygons, and the outline of any of them), in
// local units, centred on the origin, and their tessellation into triangles.
//
// Tessellation is deterministic and cached by the drawables that use it (only a changed shape
// is tessellated again).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/Math.h"

namespace rr {

struct Shape {
  enum class Kind { Rectangle, RegularPolygon, Circle, Ring, RoundedBox, Wedge, Polygon };
  /// Segment count of a round shape chosen from its size on screen (see SegmentsOnScreen).
  static constexpr int kAutoSegments = 0;
  /// Segments of a full turn for an automatic round shape when its screen size is unknown.
  static constexpr int kDefaultSegments = 48;

  Kind kind = Kind::Rectangle;
  Vector2 size{1, 1};          // rectangle, rounded box: width and height (units)
  float radius = 0.5f;         // polygon, circle, ring, wedge: outer radius; rounded box: corner radius
  float innerRadius = 0;       // ring, wedge: inner radius (0: a full pie slice)
  int sides = 4;               // regular polygon: corners; circle, ring, wedge, rounded box corners:
                               // segments of a full turn (kAutoSegments: from the size on screen)
  float startAngle = 90;       // polygon: angle of the first corner; wedge: first edge (degrees, ccw)
  float angle = 360;           // wedge: opening (degrees, ccw)
  std::vector<Vector2> points; // polygon: corners in order (any winding, may be concave)
  float outlineWidth = 0;      // > 0: only a band of this width inside the contour

  static Shape Rectangle(float width, float height);
  static Shape Square(float side) { return Rectangle(side, side); }
  static Shape RegularPolygon(int sides, float radius, float startAngle = 90);
  static Shape Circle(float radius, int segments = kAutoSegments);
  static Shape Ring(float radius, float innerRadius, int segments = kAutoSegments);
  static Shape RoundedBox(float width, float height, float cornerRadius, int segments = kAutoSegments);
  static Shape Wedge(float radius, float startAngle, float angle, float innerRadius = 0, int segments = kAutoSegments);
  static Shape Polygon(std::vector<Vector2> points);
  /// The outline of this shape: a band `width` wide inside its contour.
  Shape Outline(float width) const;

  /// Whether it is round (circle, ring, wedge, rounded box) with an automatic segment count.
  bool autoSegments() const;
  /// Segments of a full turn that keep a round shape within half a pixel of its true curve at
  /// `pixelsPerUnit` (a multiple of 4, 8 to 256); `sides` for every other shape.
  int SegmentsOnScreen(float pixelsPerUnit) const;

  bool operator==(const Shape&) const = default;
};

/// Triangles in local units.
struct Mesh2 {
  std::vector<Vector2> vertices;
  std::vector<uint32_t> indices;
};

/// The filled triangles of a shape.
Mesh2 Tessellate(const Shape& shape);

/// The tessellation of the last shape asked for: a drawable keeps one and asks every frame;
/// only a changed shape is tessellated again.
class CachedMesh {
 public:
  /// The mesh of `shape`; an automatic round shape gets the segments its size needs at
  /// `pixelsPerUnit` (0: unknown, the default count).
  const Mesh2& Get(const Shape& shape, float pixelsPerUnit = 0);
  /// Local box around the last mesh (invalid when empty).
  Vector2 min() const { return _min; }
  Vector2 max() const { return _max; }
  bool empty() const { return _mesh.indices.empty(); }

 private:
  Shape _shape;
  int _segments = 0;
  Mesh2 _mesh;
  Vector2 _min, _max;
  bool _valid = false;
};
/// The outer contour of a shape, counter-clockwise (a ring's outer circle).
std::vector<Vector2> Contour(const Shape& shape);
/// Convex hull of points, counter-clockwise (masks clip against it); non-finite points are dropped.
std::vector<Vector2> ConvexHull(std::vector<Vector2> points);
/// Ear-clipping triangulation of a simple polygon (any winding); indices into `points`.
std::vector<uint32_t> TriangulatePolygon(const std::vector<Vector2>& points);

}  // namespace rr
