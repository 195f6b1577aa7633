// Layout groups: components that place the active child elements of their object, every
// frame before the canvas draws (a later change of the children shows at once).
//
// All groups work from the top-left corner of the rectangle inside `padding`: a vertical group
// stacks children downwards, a horizontal group left to right, a grid fills rows of
// `cellSize` cells. Each child gets top-left anchors and an anchored position that puts its
// rectangle in its slot (its own pivot is kept). With `controlChildWidth`/`Height` a vertical
// or horizontal group also sets the children's sizes (the full inner width of a vertical list,
// the full inner height of a row); otherwise each keeps its size. `childAlignment` places the
// whole block inside the inner rectangle when it is smaller.
//
// A new kind of layout (a grid that fits its cells to the space) derives from LayoutGroup and
// places `rectChildren()` with PlaceChild.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/RectTransform.h"

namespace rr {

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

/// Where a block sits inside a larger space: upper/middle/lower × left/center/right.
enum class ChildAlignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class LayoutGroup : public Component {
 public:
  static constexpr ComponentKind kKind = ComponentKind::LayoutGroup;  // found by its mark, not a cast
  using KindClass = LayoutGroup;
  LayoutGroup() { MarkKind(kKind); }

  Padding padding;
  ChildAlignment childAlignment = ChildAlignment::UpperLeft;

  /// Places the children inside `rect` (this element's rectangle, its own space).
  virtual void ApplyLayout(const Rect& rect) = 0;

  /// The children it lays out: active ones with a RectTransform, in child order.
  std::vector<RectTransform*> rectChildren() const;
  /// Puts a child's rectangle at (x, y) from the parent's top-left corner (y downwards),
  /// `width` × `height` big; `rect` is the parent's rectangle.
  static void PlaceChild(RectTransform& child, const Rect& rect, float x, float y, float width, float height);
  /// Offset that aligns a block of `content` inside `space` (x to the right, y downwards).
  Vector2 AlignmentOffset(Vector2 content, Vector2 space) const;
};

class VerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool controlChildWidth = true;
  bool controlChildHeight = false;
  void ApplyLayout(const Rect& rect) override;
};

class HorizontalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool controlChildWidth = false;
  bool controlChildHeight = true;
  void ApplyLayout(const Rect& rect) override;
};

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
  Vector2 cellSize{100, 100};
  Vector2 spacing{0, 0};
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;
  void ApplyLayout(const Rect& rect) override;
};

}  // namespace rr
