/*
 * Judges a list of points once, when it is set, as an open chain, a closed loop or no shape, and
 * builds the matching piece from that verdict.
 */
#include "platform/physics/EdgeCollider2D.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/base/Log.h"

namespace rr {

namespace {
// Points closer than this (object units) are one point when judging the input.
constexpr float kWeld = 1e-5f;
}  // namespace

bool EdgeCollider2D::SetPoints(std::vector<Vector2> points) {
  // The points are stored even when refused; _valid is what keeps them out of BuildPieces.
  _points = std::move(points);
  _loop = false;
  _valid = false;
  bool finite = true;
  for (Vector2 v : _points) finite = finite && std::isfinite(v.x) && std::isfinite(v.y);
  // Used only for judging. Each point is compared with the last one kept, and non-finite input
  // leaves the list empty.
  std::vector<Vector2> distinct;
  if (finite)
    for (Vector2 v : _points)
      if (distinct.empty() || (v - distinct.back()).magnitude() > kWeld) distinct.push_back(v);
  // A triangle given as A, B, C, A has the four points needed to close; A, B, A stays an open
  // chain.
  const bool closed = distinct.size() >= 4 && (distinct.front() - distinct.back()).magnitude() <= kWeld;
  if (closed) distinct.pop_back();
  if (!finite || distinct.size() < 2) {
    Log::Warning("EdgeCollider2D on " + gameObject().name() + ": no shape, degenerate edge (" +
                 (finite ? std::to_string(distinct.size()) + " distinct points)" : "a point is not a finite number)"));
  } else {
    _valid = true;
    _loop = closed;
  }
  // Also called after a refusal, so that a previous shape does not linger.
  ShapeChanged();
  return _valid;
}

void EdgeCollider2D::BuildPieces(Vector2 scale, std::vector<ShapePiece>& out) const {
  if (!_valid) return;
  ShapePiece p;
  p.kind = _loop ? ShapePiece::Kind::Loop : ShapePiece::Kind::Chain;
  p.points.reserve(_points.size());
  for (Vector2 v : _points) p.points.push_back({(v.x + offset().x) * scale.x, (v.y + offset().y) * scale.y});
  if (_loop) p.points.pop_back();  // the repeated first point
  out.push_back(std::move(p));
}

}  // namespace rr
