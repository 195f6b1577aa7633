#include "platform/draw/SpriteRenderer.h"

#include <cmath>

#include "platform/draw/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/draw/Images.h"
#include "platform/draw/RenderTarget.h"

namespace rr {

Bounds2 WorldBox(const Affine& world, Vector2 min, Vector2 max) {
  Affine2 m = Affine2::From(world);
  Bounds2 b;
  for (Vector2 c : {min, max, Vector2{min.x, max.y}, Vector2{max.x, min.y}}) b.Encapsulate(m(c));
  return b;
}

Vector2 PictureHalfSize(Vector2 size, int width, int height) {
  if (size.x > 0 && size.y > 0) return size * 0.5f;
  float ppu = static_cast<float>(Camera::kBasePixelsPerUnit);
  return {static_cast<float>(width) / ppu * 0.5f, static_cast<float>(height) / ppu * 0.5f};
}

void DrawImageQuad(DrawContext& ctx, const Affine2& m, Vector2 h, Rgba8 c, const TextureSource* texture, bool flipX,
                   bool flipY) {
  float u0 = flipX ? 1.0f : 0.0f, u1 = 1.0f - u0, v0 = flipY ? 1.0f : 0.0f, v1 = 1.0f - v0;
  // Image rows run top to bottom; local y runs up.
  DrawVertex q[4];
  q[0].position = m({-h.x, h.y}), q[0].uv = {u0, v0};
  q[1].position = m({h.x, h.y}), q[1].uv = {u1, v0};
  q[2].position = m({h.x, -h.y}), q[2].uv = {u1, v1};
  q[3].position = m({-h.x, -h.y}), q[3].uv = {u0, v1};
  for (auto& v : q) DrawContext::Paint(v, c);
  ctx.Quad(q, texture);
}

const TextureSource* SpriteRenderer::texture() const { return image.empty() ? nullptr : Images::Load(image); }

Vector2 SpriteRenderer::ImageHalfSize(const TextureSource& t) const {
  return PictureHalfSize(imageSize, t.width(), t.height());
}

Bounds2 SpriteRenderer::bounds() const {
  if (!image.empty()) {
    const TextureSource* t = texture();
    if (!t) return {};
    Vector2 h = ImageHalfSize(*t);
    return WorldBox(worldMatrix(), -h, h);
  }
  // Before the first draw the scale is still 0, and a fully transparent draw returns without
  // updating it.
  if (_mesh.Get(shape, _pixelScale).indices.empty()) return {};
  return WorldBox(worldMatrix(), _mesh.min(), _mesh.max());
}

void SpriteRenderer::Draw(DrawContext& ctx) {
  Affine2 m = ctx.view() * Affine2::From(worldMatrix());
  Rgba8 c = Resolve(ctx, color);
  if (c.a == 0) return;
  if (!image.empty()) {
    const TextureSource* t = texture();
    if (!t) return;
    DrawImageQuad(ctx, m, ImageHalfSize(*t), c, t, flipX, flipY);
    return;
  }
  // Pixels per local unit (the larger axis), which sets how finely round shapes are cut.
  _pixelScale = std::max(std::sqrt(m.a * m.a + m.c * m.c), std::sqrt(m.b * m.b + m.d * m.d));
  const Mesh2& mesh = _mesh.Get(shape, _pixelScale);
  if (mesh.indices.empty()) return;
  _scratch.resize(mesh.vertices.size());
  for (size_t i = 0; i < mesh.vertices.size(); ++i) {
    _scratch[i].position = m(mesh.vertices[i]);
    DrawContext::Paint(_scratch[i], c);
  }
  ctx.Triangles(_scratch.data(), _scratch.size(), mesh.indices.data(), mesh.indices.size());
}

}  // namespace rr
