/*
 * Keeps a queue of timed world positions, oldest in front, and turns it into a screen strip. The
 * late update drops expired points even when emitting is off, which lets the trail run out. Width
 * and colour follow each point's age, not its place in the queue.
 */
#include "platform/draw/TrailRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace rr {

void TrailRenderer::DropOld(double now) {
  while (!_points.empty() && now - _points.front().time > static_cast<double>(time)) _points.pop_front();
}

void TrailRenderer::OnLateUpdate() {
  double now = Time::time();
  DropOld(now);
  if (!emitting) return;
  Vector2 head = transform().position();
  if (_points.empty() || Vector2::Distance(_points.back().position, head) >= minVertexDistance)
    _points.push_back({head, now});
}

Bounds2 TrailRenderer::bounds() const {
  Bounds2 b;
  b.Encapsulate(transform().position());
  for (const Point& p : _points) b.Encapsulate(p.position);
  float pad = std::max(std::fabs(startWidth), std::fabs(endWidth)) * std::fabs(widthMultiplier);
  b.min -= {pad, pad};
  b.max += {pad, pad};
  return b;
}

void TrailRenderer::Draw(DrawContext& ctx) {
  double now = Time::time();
  float life = time > 0 ? time : 1e-6f;
  _strip.clear();
  auto add = [&](Vector2 world, double at) {
    // With a life of 0.5 s, a point 0.2 s old gets t = 0.4, so widths 0.2 to 0 give 0.12 units
    // there.
    float t = Mathf::Clamp01(static_cast<float>((now - at) / life));
    StripPoint s;
    s.position = ctx.view()(world);
    s.width = Mathf::LerpUnclamped(startWidth, endWidth, t) * widthMultiplier * ctx.pixelsPerUnit();
    s.color = Resolve(ctx, Color::LerpUnclamped(startColor, endColor, t));
    _strip.push_back(s);
  };
  // Head first (the object now, while emitting), then the recorded points newest to oldest.
  if (emitting) add(transform().position(), now);
  // Age is tested again because points may have expired since the last late update.
  for (auto it = _points.rbegin(); it != _points.rend(); ++it)
    if (now - it->time <= static_cast<double>(time)) add(it->position, it->time);
  DrawStrip(ctx, _strip, false);
}

}  // namespace rr
