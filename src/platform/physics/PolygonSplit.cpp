#include "platform/physics/PolygonSplit.h"

#include <algorithm>
#include <cmath>

namespace rr::PolygonSplit {

namespace {

// Corners closer than this (world units) are one corner.
constexpr float kWeld = 1e-5f;
// Turns flatter than this (cross product over the product of the edge lengths, i.e. the sine
// of the turn) count as straight.
constexpr float kStraight = 1e-6f;

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }
float Turn(Vector2 a, Vector2 b, Vector2 c) { return Cross(b - a, c - b); }

// Sine of the turn at b (positive to the left), 0 for degenerate edges.
float TurnSine(Vector2 a, Vector2 b, Vector2 c) {
  float la = (b - a).magnitude(), lb = (c - b).magnitude();
  if (la <= 0.0f || lb <= 0.0f) return 0.0f;
  return Turn(a, b, c) / (la * lb);
}

bool Finite(const std::vector<Vector2>& p) {
  return std::all_of(p.begin(), p.end(), [](Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); });
}

// Orientation of c relative to the line a-b: +1 left, -1 right, 0 on it.
int Side(Vector2 a, Vector2 b, Vector2 c) {
  float t = Turn(a, b, c);
  return t > 0.0f ? 1 : (t < 0.0f ? -1 : 0);
}

bool OnSegment(Vector2 a, Vector2 b, Vector2 p) {
  return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
         p.y <= std::max(a.y, b.y);
}

bool SegmentsTouch(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
  int s1 = Side(a, b, c), s2 = Side(a, b, d), s3 = Side(c, d, a), s4 = Side(c, d, b);
  if (s1 != s2 && s3 != s4 && s1 != 0 && s2 != 0 && s3 != 0 && s4 != 0) return true;
  if (s1 == 0 && OnSegment(a, b, c)) return true;
  if (s2 == 0 && OnSegment(a, b, d)) return true;
  if (s3 == 0 && OnSegment(c, d, a)) return true;
  if (s4 == 0 && OnSegment(c, d, b)) return true;
  return false;
}

// True when p lies inside or on the counter-clockwise triangle a, b, c.
bool InTriangle(Vector2 a, Vector2 b, Vector2 c, Vector2 p) {
  return Turn(a, b, p) >= 0.0f && Turn(b, c, p) >= 0.0f && Turn(c, a, p) >= 0.0f;
}

using Piece = std::vector<int>;  // corner indices, counter-clockwise

// Ear clipping of a simple counter-clockwise polygon into n - 2 triangles.
bool Triangulate(const std::vector<Vector2>& p, std::vector<Piece>& out) {
  std::vector<int> idx(p.size());
  for (size_t i = 0; i < p.size(); ++i) idx[i] = static_cast<int>(i);
  while (idx.size() > 3) {
    const size_t n = idx.size();
    bool clipped = false;
    for (size_t i = 0; i < n && !clipped; ++i) {
      int a = idx[(i + n - 1) % n], b = idx[i], c = idx[(i + 1) % n];
      if (Turn(p[a], p[b], p[c]) <= 0.0f) continue;  // reflex or straight: not an ear
      bool empty = true;
      for (size_t j = 0; j < n && empty; ++j) {
        int q = idx[j];
        if (q == a || q == b || q == c) continue;
        if (p[q] == p[a] || p[q] == p[b] || p[q] == p[c]) continue;
        if (InTriangle(p[a], p[b], p[c], p[q])) empty = false;
      }
      if (!empty) continue;
      out.push_back({a, b, c});
      idx.erase(idx.begin() + static_cast<long>(i));
      clipped = true;
    }
    if (!clipped) return false;  // only for polygons that are not really simple
  }
  out.push_back({idx[0], idx[1], idx[2]});
  return true;
}

bool PieceConvex(const std::vector<Vector2>& p, const Piece& piece) {
  const size_t n = piece.size();
  for (size_t i = 0; i < n; ++i)
    if (TurnSine(p[piece[(i + n - 1) % n]], p[piece[i]], p[piece[(i + 1) % n]]) < -kStraight) return false;
  return true;
}

// Drops corners where the piece runs straight on (left over by merges).
Piece DropStraight(const std::vector<Vector2>& p, Piece piece) {
  for (size_t i = 0; i < piece.size() && piece.size() > 3;) {
    const size_t n = piece.size();
    float s = TurnSine(p[piece[(i + n - 1) % n]], p[piece[i]], p[piece[(i + 1) % n]]);
    if (std::fabs(s) <= kStraight) piece.erase(piece.begin() + static_cast<long>(i));
    else ++i;
  }
  return piece;
}

// The union of two pieces sharing the edge a->b (in `x`) / b->a (in `y`), or empty.
Piece Merge(const Piece& x, const Piece& y) {
  const size_t nx = x.size(), ny = y.size();
  for (size_t i = 0; i < nx; ++i) {
    int a = x[i], b = x[(i + 1) % nx];
    for (size_t j = 0; j < ny; ++j) {
      if (y[j] != b || y[(j + 1) % ny] != a) continue;
      // x from b round to a, then y's corners strictly between a and b.
      Piece m;
      for (size_t k = 0; k < nx; ++k) m.push_back(x[(i + 1 + k) % nx]);
      for (size_t k = 2; k < ny; ++k) m.push_back(y[(j + k) % ny]);
      return m;
    }
  }
  return {};
}

}  // namespace

float SignedArea(const std::vector<Vector2>& polygon) {
  double a = 0.0;
  const size_t n = polygon.size();
  for (size_t i = 0; i < n; ++i) {
    Vector2 p = polygon[i], q = polygon[(i + 1) % n];
    a += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
  }
  return static_cast<float>(a * 0.5);
}

std::vector<Vector2> Clean(const std::vector<Vector2>& polygon, float weld) {
  std::vector<Vector2> out;
  for (Vector2 v : polygon)
    if (out.empty() || (v - out.back()).magnitude() > weld) out.push_back(v);
  while (out.size() > 1 && (out.front() - out.back()).magnitude() <= weld) out.pop_back();
  bool changed = true;
  while (changed && out.size() >= 3) {
    changed = false;
    for (size_t i = 0; i < out.size() && out.size() >= 3; ++i) {
      const size_t n = out.size();
      if (std::fabs(TurnSine(out[(i + n - 1) % n], out[i], out[(i + 1) % n])) <= kStraight) {
        out.erase(out.begin() + static_cast<long>(i));
        changed = true;
        break;
      }
    }
  }
  return out;
}

bool IsSimple(const std::vector<Vector2>& polygon) {
  const size_t n = polygon.size();
  if (n < 3) return false;
  for (size_t i = 0; i < n; ++i) {
    Vector2 a = polygon[i], b = polygon[(i + 1) % n];
    for (size_t j = i + 1; j < n; ++j) {
      if (j == i + 1 || (i == 0 && j == n - 1)) continue;  // neighbours share a corner
      if (SegmentsTouch(a, b, polygon[j], polygon[(j + 1) % n])) return false;
    }
  }
  return true;
}

bool IsConvex(const std::vector<Vector2>& ccwPolygon) {
  const size_t n = ccwPolygon.size();
  if (n < 3) return false;
  for (size_t i = 0; i < n; ++i)
    if (TurnSine(ccwPolygon[(i + n - 1) % n], ccwPolygon[i], ccwPolygon[(i + 1) % n]) < -kStraight) return false;
  return true;
}

Result Split(const std::vector<Vector2>& polygon, int maxCorners) {
  Result r;
  if (maxCorners < 3) {
    r.error = "at most " + std::to_string(maxCorners) + " corners per piece is too few";
    return r;
  }
  if (!Finite(polygon)) {
    r.error = "a corner is not a finite number";
    return r;
  }
  std::vector<Vector2> p = Clean(polygon, kWeld);
  if (p.size() < 3) {
    r.error = "fewer than 3 distinct corners (" + std::to_string(p.size()) + ")";
    return r;
  }
  if (!IsSimple(p)) {
    r.error = "edges cross each other";
    return r;
  }
  float area = SignedArea(p);
  if (std::fabs(area) <= kWeld * kWeld) {
    r.error = "zero area";
    return r;
  }
  if (area < 0.0f) std::reverse(p.begin(), p.end());

  const size_t limit = static_cast<size_t>(maxCorners);
  if (IsConvex(p) && p.size() <= limit) {
    r.pieces.push_back(p);
    return r;
  }

  std::vector<Piece> pieces;
  if (!Triangulate(p, pieces)) {
    r.error = "edges cross each other";
    return r;
  }
  // Hertel-Mehlhorn: merge neighbours across their shared edge while the union stays convex
  // and small enough. Greedy, in a fixed order, so the result is repeatable.
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < pieces.size(); ++i)
      for (size_t j = i + 1; j < pieces.size();) {
        Piece m = Merge(pieces[i], pieces[j]);
        if (!m.empty() && PieceConvex(p, m)) m = DropStraight(p, std::move(m));
        if (m.empty() || !PieceConvex(p, m) || m.size() > limit) {
          ++j;
          continue;
        }
        pieces[i] = std::move(m);
        pieces.erase(pieces.begin() + static_cast<long>(j));
        merged = true;  // pieces[i] grew: look at the same j (now the next piece) again
      }
  }
  for (const Piece& piece : pieces) {
    std::vector<Vector2> pts;
    pts.reserve(piece.size());
    for (int k : piece) pts.push_back(p[static_cast<size_t>(k)]);
    r.pieces.push_back(std::move(pts));
  }
  return r;
}

}  // namespace rr::PolygonSplit
