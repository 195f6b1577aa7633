// TrailRenderer: the trail a moving object leaves: its object's world position is recorded
// every frame (late phase, once it has moved at least `minVertexDistance`), and points older
// than `time` seconds of scaled time fall off the end. Width and colour run from the head
// (start, the object) to the tail (end, the oldest point). Recording begins in the first
// frame, so an object placed right after its trail was added leaves no line from where it was
// created.
#pragma once

#include <deque>
#include <vector>

#include "platform/draw/Palette.h"
#include "platform/draw/Renderer.h"
#include "platform/draw/Strip.h"

namespace rr {

class TrailRenderer : public Renderer {
 public:
  float time = 0.5f;                 // seconds a point stays
  float minVertexDistance = 0.1f;    // world units between recorded points
  float startWidth = 0.2f, endWidth = 0.0f;
  float widthMultiplier = 1.0f;
  Color startColor = KeyColor(KeyGrey::Slot5), endColor = KeyColor(KeyGrey::Slot5, 0.0f);
  bool emitting = true;              // false: records nothing new (the trail runs out)

  /// Forgets every recorded point.
  void Clear() { _points.clear(); }
  /// Recorded points, not counting the head.
  int positionCount() const { return static_cast<int>(_points.size()); }

  Bounds2 bounds() const override;
  void Draw(DrawContext& ctx) override;
  void OnLateUpdate() override;

 private:
  struct Point {
    Vector2 position;
    double time;
  };
  void DropOld(double now);
  std::deque<Point> _points;  // oldest first
  std::vector<StripPoint> _strip;
};

}  // namespace rr
