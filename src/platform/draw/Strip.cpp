#include "platform/draw/Strip.h"

#include <cmath>

namespace rr {

namespace {
// A joint's half-width is stretched by 1 / cos(half the turn), at most this much.
constexpr float kMitreLimit = 3.0f;
}

void DrawStrip(DrawContext& ctx, const std::vector<StripPoint>& in, bool closed) {
  // Scratch kept between calls: a frame draws many strips.
  thread_local std::vector<StripPoint> pts;
  thread_local std::vector<DrawVertex> v;
  thread_local std::vector<uint32_t> idx;
  pts.clear();
  v.clear();
  idx.clear();
  // Drop repeated points: they have no direction.
  for (const auto& p : in)
    if (pts.empty() || (p.position - pts.back().position).sqrMagnitude() > 1e-6f) pts.push_back(p);
  if (closed && pts.size() > 2 && (pts.front().position - pts.back().position).sqrMagnitude() <= 1e-6f) pts.pop_back();
  size_t n = pts.size();
  if (n < 2) return;
  if (n < 3) closed = false;

  size_t count = closed ? n + 1 : n;  // a closed strip repeats its first point at the end
  v.reserve(count * 2);
  for (size_t k = 0; k < count; ++k) {
    size_t i = k % n;
    const StripPoint& p = pts[i];
    bool hasPrev = closed || i > 0, hasNext = closed || i + 1 < n;
    Vector2 dPrev = hasPrev ? (p.position - pts[(i + n - 1) % n].position).normalized() : Vector2{};
    Vector2 dNext = hasNext ? (pts[(i + 1) % n].position - p.position).normalized() : Vector2{};
    Vector2 dir = hasPrev && hasNext ? (dPrev + dNext).normalized() : (hasPrev ? dPrev : dNext);
    if (dir.sqrMagnitude() < 1e-12f) dir = dNext.sqrMagnitude() > 0 ? dNext : dPrev;  // a full turn back
    Vector2 normal{-dir.y, dir.x};
    float stretch = 1.0f;
    if (hasPrev && hasNext) {
      Vector2 segNormal{-dNext.y, dNext.x};
      float c = Vector2::Dot(normal, segNormal);
      stretch = c > 1.0f / kMitreLimit ? 1.0f / c : kMitreLimit;
    }
    Vector2 off = normal * (p.width * 0.5f * stretch);
    DrawVertex a, b;
    a.position = p.position + off;
    b.position = p.position - off;
    DrawContext::Paint(a, p.color);
    DrawContext::Paint(b, p.color);
    v.push_back(a);
    v.push_back(b);
  }
  for (uint32_t k = 0; k + 1 < count; ++k) {
    uint32_t a = 2 * k, b = 2 * (k + 1);
    idx.insert(idx.end(), {a, a + 1, b, b, a + 1, b + 1});
  }
  ctx.Triangles(v.data(), v.size(), idx.data(), idx.size());
}

}  // namespace rr
