// LineRenderer: a line through a list of points: the boss outline, the paths of line attacks,
// the area lines of orbiters. Width constant or from start to end, colour constant or a
// gradient from start to end (both along the line's length), open or closed (`loop`), points
// in world space or in the object's local space.
#pragma once

#include <vector>

#include "platform/draw/Palette.h"
#include "platform/draw/Renderer.h"
#include "platform/draw/Strip.h"

namespace rr {

class LineRenderer : public Renderer {
 public:
  float startWidth = 0.1f, endWidth = 0.1f;  // world units
  float widthMultiplier = 1.0f;
  Color startColor = KeyColor(KeyGrey::Slot2), endColor = KeyColor(KeyGrey::Slot2);
  bool loop = false;           // join the last point to the first
  bool useWorldSpace = true;   // false: points are in the object's local space

  int positionCount() const { return static_cast<int>(_positions.size()); }
  /// Resizes the point list (new points at the origin).
  void SetPositionCount(int n) { _positions.resize(static_cast<size_t>(n < 0 ? 0 : n)); }
  void SetPosition(int index, Vector3 p);
  Vector3 GetPosition(int index) const;
  void SetPositions(std::vector<Vector3> points) { _positions = std::move(points); }
  const std::vector<Vector3>& positions() const { return _positions; }
  /// Same width at both ends.
  void SetWidth(float w) { startWidth = endWidth = w; }
  /// Same colour at both ends.
  void SetColor(Color c) { startColor = endColor = c; }

  Bounds2 bounds() const override;
  void Draw(DrawContext& ctx) override;

 private:
  std::vector<Vector3> _positions;
  std::vector<StripPoint> _strip;
  std::vector<float> _along;  // scratch: how far along the line each point lies
};

}  // namespace rr
