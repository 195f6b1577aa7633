#include "platform/text/WorldText.h"

#include <cmath>

#include "platform/core/GameObject.h"

namespace rr {

namespace {
// Size the culling box assumes before the first draw measured the text (world units).
constexpr float kUnmeasured = 4.0f;
}

TextLayoutOptions WorldText::Options(int px) const {
  float unit = static_cast<float>(px) / fontSize;  // pixels per world unit
  TextLayoutOptions o;
  o.pixelSize = px;
  o.box = boxSize * unit;
  o.wrapWidth = wordWrap ? o.box.x : 0;
  o.align = alignment;
  o.verticalAlign = verticalAlignment;
  o.lineSpacing = lineSpacing;
  return o;
}

Bounds2 WorldText::bounds() const {
  Vector2 size = _measured;
  if (size.x <= 0 && size.y <= 0) size = {kUnmeasured * fontSize, kUnmeasured * fontSize};
  size = {std::max(size.x, boxSize.x), std::max(size.y, boxSize.y)};
  const Affine& m = worldMatrix();
  Bounds2 b;
  Vector2 lo{-size.x * pivot.x, -size.y * pivot.y};
  for (Vector2 c : {lo, lo + Vector2{size.x, 0}, lo + size, lo + Vector2{0, size.y}}) {
    Vector3 p = m.Point({c.x, c.y, 0});
    b.Encapsulate({p.x, p.y});
  }
  return b;
}

void WorldText::Draw(DrawContext& ctx) {
  if (fontSize <= 0) return;
  Affine2 toScreen = ctx.view() * Affine2::From(worldMatrix());
  // Pixels per world unit on screen along the object's x axis (its scale included).
  float k = std::sqrt(toScreen.a * toScreen.a + toScreen.c * toScreen.c);
  int px = std::max(1, static_cast<int>(std::lround(fontSize * k)));
  TextLayoutOptions o = Options(px);
  const TextLayout& layout = _block.Layout(richText, o);
  float unit = static_cast<float>(px) / fontSize;
  Vector2 box{o.box.x > 0 ? o.box.x : layout.size.x, o.box.y > 0 ? o.box.y : layout.size.y};
  _measured = layout.size / unit;
  // Layout pixels (y down from the box's top-left) to local units (y up, pivot at the origin).
  float inv = 1.0f / unit;
  Affine2 pxToLocal{inv, 0, 0, -inv, -box.x * pivot.x * inv, box.y * (1.0f - pivot.y) * inv};
  _block.Draw(ctx, *this, color, opacity, usePalette, toScreen * pxToLocal, unit);
}

}  // namespace rr
