// DrawContext: what a drawable gets while the Graphics service draws a frame: the mapping from
// its local space to screen pixels, the palette, the active mask, and the triangle sink that
// batches everything into few batches for the target (one per change of texture or of
// opaque/translucent): SDL_RenderGeometry calls in a window, our rasterizer offscreen.
//
// Masks are applied on the CPU: each triangle is clipped against the mask's convex outline
// in screen space (inside, or outside for drawables that show outside the mask), so masks
// work the same in the software renderer and on a GPU, and the pixels stay deterministic.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/draw/Color.h"
#include "platform/draw/Geometry2.h"
#include "platform/base/Math.h"
#include "platform/core/Transform.h"

namespace rr {

class RenderTarget;
class TextureSource;
class PaletteState;

/// One vertex in screen pixels (same layout as SDL_Vertex).
struct DrawVertex {
  Vector2 position;
  uint8_t r = 255, g = 255, b = 255, a = 255;
  Vector2 uv;
};

struct Rgba8 {
  uint8_t r = 255, g = 255, b = 255, a = 255;
};

/// One batch as it was sent to the target (recorded for benchmarks and tests).
struct DrawBatch {
  const TextureSource* texture = nullptr;
  std::vector<DrawVertex> vertices;
  std::vector<int> indices;
  bool blend = true;  // blended (translucent or textured); false: opaque, drawn without blending
};

class DrawContext {
 public:
  DrawContext(RenderTarget* target, const PaletteState& palette);
  ~DrawContext();

  /// World-to-screen map of the camera drawing this frame.
  const Affine2& view() const { return _view; }
  void SetView(const Affine2& v) { _view = v; }
  /// Pixels per world unit of that camera.
  float pixelsPerUnit() const { return _ppu; }
  void SetPixelsPerUnit(float ppu) { _ppu = ppu; }
  /// Local-to-screen map of a transform.
  Affine2 LocalToScreen(const Transform& t) const { return _view * Affine2::From(t.localToWorld()); }
  /// The screen rectangle (for culling).
  const Bounds2& screen() const { return _screen; }
  /// Whether the target colours a texture by the vertex colour at no cost (see
  /// RenderTarget::modulatesTextures): texts then draw their white glyph pages as they are.
  bool modulatesTextures() const;

  /// A drawable colour as 8-bit RGBA: key grey through the palette (unless `usePalette` is
  /// false), alpha × opacity.
  Rgba8 Resolve(Color keyed, float opacity, bool usePalette = true) const;
  static void Paint(DrawVertex& v, Rgba8 c) { v.r = c.r; v.g = c.g; v.b = c.b; v.a = c.a; }

  /// Clip polygon for what follows (screen pixels, convex, either winding); nullptr: none.
  /// With `outside`, only what lies outside it is drawn.
  void SetClip(const std::vector<Vector2>* polygon, bool outside);

  /// Indexed triangles; `texture` nullptr draws flat colour.
  void Triangles(const DrawVertex* v, size_t n, const uint32_t* idx, size_t ni, const TextureSource* texture = nullptr);
  /// A convex polygon given as a fan around vertex 0.
  void Fan(const DrawVertex* v, size_t n, const TextureSource* texture = nullptr);
  /// An axis-free quad p0 p1 p2 p3 (in order around).
  void Quad(const DrawVertex (&q)[4], const TextureSource* texture = nullptr) { Fan(q, 4, texture); }
  /// Sends what is batched to the renderer.
  void Flush();

  size_t triangleCount() const { return _triangles; }
  /// Batches sent to the target so far.
  int batchCount() const { return _batches; }
  /// Also appends every flushed batch to `out` (nullptr: stop).
  void SetRecorder(std::vector<DrawBatch>* out) { _recorder = out; }

 private:
  void Emit(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c);
  void Use(const TextureSource* texture, const DrawVertex* v, size_t n);

  RenderTarget* _target;
  const PaletteState& _palette;
  Affine2 _view;
  float _ppu = 16;
  Bounds2 _screen;
  const std::vector<Vector2>* _clip = nullptr;
  bool _clipOutside = false;
  bool _clipAll = false;  // inside an empty mask: nothing shows
  float _clipSign = 1;
  const TextureSource* _texture = nullptr;
  bool _blend = false;  // the batch blends (translucent or textured)
  std::vector<DrawVertex> _vertices;
  std::vector<int> _indices;
  std::vector<DrawVertex> _scratchA, _scratchB;
  size_t _triangles = 0;
  int _batches = 0;
  std::vector<DrawBatch>* _recorder = nullptr;
};

/// Sutherland-Hodgman clipping of a convex or concave polygon against one half plane of a
/// convex clip polygon (exposed for tests): keeps the part with sign × cross >= 0.
std::vector<DrawVertex> ClipPolygon(const std::vector<DrawVertex>& poly, Vector2 edgeA, Vector2 edgeB, float sign);

}  // namespace rr
