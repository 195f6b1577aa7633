// SoftwareRaster: our own triangle rasterizer for ARGB8888 pixel buffers, which the offscreen
// target draws its batches with (SDL's software renderer queues each triangle as a command of
// its own and blends through a scratch surface, several times slower than this).
//
// Triangles are filled by scanlines with the top-left rule: a pixel belongs to a triangle
// when its centre lies inside, or on a left or top edge. Two triangles that share an edge
// compute that edge's crossings with the same arithmetic, so a fan or a strip covers every
// pixel exactly once: no gaps, no pixel blended twice. Colours are integer math throughout;
// the same triangles give the same pixels run after run.
//
// Fans (triangles apex-p-q, apex-q-r, ... as convex polygons and quads are cut) whose
// outline is convex are filled as one polygon, one span per row instead of one per triangle
// and row; the pixels are those of the fan's triangles, as the edges are the same.
//
// What a triangle can be:
// - flat colour, opaque (plain stores) or blended (source over, 8-bit integer math; the
//   target's alpha becomes a + da × (1 − a));
// - per-vertex colours (gradients), interpolated across the triangle;
// - textured: nearest texel of an ARGB8888 texture at the pixel centre (coordinates clamped to
//   the texture), multiplied by the vertex colour, always blended.
// Everything is clipped to the buffer and to a clip rectangle. Nothing is allocated per call.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/draw/DrawContext.h"

namespace rr {

/// ARGB8888 pixels a raster draws into (not owned); `stride` counts pixels per row.
struct PixelBuffer {
  uint32_t* pixels = nullptr;
  int width = 0, height = 0, stride = 0;
};

/// ARGB8888 texels a textured triangle samples (not owned).
struct TexelBuffer {
  const uint32_t* pixels = nullptr;
  int width = 0, height = 0, stride = 0;
};

/// Pixel rectangle [x0, x1) × [y0, y1).
struct PixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

class SoftwareRaster {
 public:
  SoftwareRaster() = default;
  explicit SoftwareRaster(PixelBuffer target);

  const PixelBuffer& target() const { return _target; }
  /// Limits drawing to `rect` (intersected with the buffer).
  void SetClip(PixelRect rect);
  /// Drawing reaches the whole buffer again.
  void ResetClip();
  const PixelRect& clip() const { return _clip; }

  /// Fills the clip rectangle with one ARGB8888 value (no blending).
  void Clear(uint32_t argb);
  /// Indexed triangles (every three indices one triangle; indices outside the vertices skip
  /// their triangle). `texture` nullptr: vertex colours only. `blend` false stores untextured
  /// colours as they are (the caller knows they are opaque); textured triangles always blend.
  void Triangles(const DrawVertex* vertices, size_t vertexCount, const int* indices, size_t indexCount,
                 const TexelBuffer* texture, bool blend);
  /// One triangle, either winding.
  void Triangle(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c, const TexelBuffer* texture, bool blend);

 private:
  bool Usable(const TexelBuffer* texture) const;
  /// A fan's outline `corners` (indices into `v`) drawn as one polygon when it is convex and
  /// its colours and texture coordinates lie on one plane; false: draw its triangles.
  bool Polygon(const DrawVertex* v, const int* corners, int m, const TexelBuffer* texture, bool blend);

  static constexpr int kMaxPolygon = 64;  // vertices of a fan drawn as one polygon (longer fans: in parts)

  PixelBuffer _target;
  PixelRect _clip;
  Vector2 _outline[kMaxPolygon];  // the corners of the polygon being drawn
};

}  // namespace rr
