// Fuzzes tessellation and mask clipping with arbitrary polygons (any winding, self-crossing,
// repeated or huge points, NaN): nothing may crash, hang or index past its vertices.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/draw/DrawContext.h"
#include "platform/draw/Shape.h"

using namespace rr;

// Reads a mode byte and then points, builds one shape from them, checks its mesh indices with and
// without a pixel size, and finally clips a fixed triangle against the hull of the same points.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  uint8_t mode = data[0];
  std::vector<Vector2> pts;
  // Each point takes 8 bytes and a partial one is dropped: size 20 gives two points.
  for (size_t i = 1; i + 8 <= size && pts.size() < 64; i += 8) {
    float x, y;
    std::memcpy(&x, data + i, 4);
    std::memcpy(&y, data + i + 4, 4);
    pts.push_back({x, y});
  }
  Shape s = Shape::Polygon(pts);
  if (mode & 1) s = s.Outline(0.1f);
  // Replaces the polygon, outlined or not, and bit 4 below replaces this in turn, so the last set
  // bit wins.
  if (mode & 2) s = Shape::Wedge(pts.empty() ? 1 : pts[0].x, 0, pts.size() > 1 ? pts[1].x : 90, 0.5f,
                                 static_cast<int>(mode >> 4));
  if (mode & 4) s = Shape::Circle(pts.empty() ? 1 : pts[0].y, mode & 8 ? 0 : 12);
  CachedMesh cache;
  float pixels = pts.size() > 2 ? pts[2].y : 16;
  // Both Get calls run before the loop body, so the first mesh must outlive the second call.
  for (const Mesh2* m : {&cache.Get(s), &cache.Get(s, pixels)})
    for (uint32_t i : m->indices)
      if (i >= m->vertices.size()) __builtin_trap();
  std::vector<Vector2> hull = ConvexHull(pts);
  std::vector<DrawVertex> tri(3);
  tri[0].position = {0, 0};
  tri[1].position = {10, 0};
  tri[2].position = {0, 10};
  for (size_t i = 0; i + 1 < hull.size() && tri.size() >= 3; ++i) tri = ClipPolygon(tri, hull[i], hull[i + 1], 1.0f);
  return 0;
}
