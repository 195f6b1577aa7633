/*
 * Turns an image into a single quad, with its colour resolved against the group alpha first.
 */
#include "platform/ui/Image.h"

namespace rr {

void DrawRectQuad(DrawContext& ctx, const Affine2& toScreen, const Rect& rect, Rgba8 color, const TextureSource* texture) {
  // A fully transparent colour or an empty rectangle adds no vertices.
  if (color.a == 0 || rect.size.x <= 0 || rect.size.y <= 0) return;
  Vector2 lo = rect.min, hi = rect.max();
  DrawVertex q[4];
  q[0].position = toScreen({lo.x, hi.y});
  // v is 0 at the top edge and 1 at the bottom, opposite to the element's y.
  q[0].uv = {0, 0};
  q[1].position = toScreen({hi.x, hi.y});
  q[1].uv = {1, 0};
  q[2].position = toScreen({hi.x, lo.y});
  q[2].uv = {1, 1};
  q[3].position = toScreen({lo.x, lo.y});
  q[3].uv = {0, 1};
  for (auto& v : q) DrawContext::Paint(v, color);
  ctx.Quad(q, texture);
}

void Image::Populate(DrawContext& ctx, const Affine2& toScreen, const Rect& rect, float alpha) {
  DrawRectQuad(ctx, toScreen, rect, ctx.Resolve(color, alpha, usePalette), texture);
}

}  // namespace rr
