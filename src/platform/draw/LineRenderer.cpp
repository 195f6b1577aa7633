/*
 * Stores a line's points and turns them into a strip of screen positions, pixel widths and
 * colours, which DrawStrip draws. Width and colour follow the distance along the line, not the
 * point index. Fewer than two points draw nothing and give invalid bounds.
 */
#include "platform/draw/LineRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/base/Log.h"

namespace rr {

void LineRenderer::SetPosition(int index, Vector3 p) {
  if (index < 0 || index >= positionCount()) {
    Log::Error("LineRenderer.SetPosition: index " + std::to_string(index) + " out of range (" +
               std::to_string(positionCount()) + " points)");
    return;
  }
  _positions[static_cast<size_t>(index)] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return {};
  return _positions[static_cast<size_t>(index)];
}

Bounds2 LineRenderer::bounds() const {
  Bounds2 b;
  if (_positions.size() < 2) return b;
  if (useWorldSpace) {
    for (const Vector3& p : _positions) b.Encapsulate(Vector2(p));
  } else {
    const Affine& m = worldMatrix();
    for (const Vector3& p : _positions) b.Encapsulate(Vector2(m.Point(p)));
  }
  // Widths 0.1 and 0.3 with multiplier 1 pad each side by 0.6; the absolute values keep negative
  // widths from shrinking the box.
  float pad = std::max(std::fabs(startWidth), std::fabs(endWidth)) * std::fabs(widthMultiplier) * 2.0f;
  b.min -= {pad, pad};
  b.max += {pad, pad};
  return b;
}

void LineRenderer::Draw(DrawContext& ctx) {
  size_t n = _positions.size();
  if (n < 2) return;
  Affine2 m = useWorldSpace ? ctx.view() : ctx.view() * Affine2::From(worldMatrix());
  // Position along the line (0..1 of the whole length, the closing segment included).
  _along.assign(n, 0.0f);
  std::vector<float>& along = _along;
  float total = 0;
  for (size_t i = 1; i < n; ++i) along[i] = total += Vector3::Distance(_positions[i], _positions[i - 1]);
  // For a closed unit square the points lie at 0, 1, 2 and 3 of 4, so the last has t = 0.75 and
  // the closing segment covers the rest.
  float full = total + (loop ? Vector3::Distance(_positions[n - 1], _positions[0]) : 0.0f);
  bool flat = startColor == endColor;
  Rgba8 flatColor = Resolve(ctx, startColor);
  _strip.resize(n);
  for (size_t i = 0; i < n; ++i) {
    // When all points coincide the length is zero, and t stays 0 instead of dividing by it.
    float t = full > 0 ? along[i] / full : 0.0f;
    _strip[i].position = m(Vector2(_positions[i]));
    _strip[i].width = Mathf::LerpUnclamped(startWidth, endWidth, t) * widthMultiplier * ctx.pixelsPerUnit();
    _strip[i].color = flat ? flatColor : Resolve(ctx, Color::LerpUnclamped(startColor, endColor, t));
  }
  DrawStrip(ctx, _strip, loop);
}

}  // namespace rr
