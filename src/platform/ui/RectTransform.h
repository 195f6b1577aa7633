// RectTransform: the rectangle of an interface element, laid out inside its parent's rectangle.
//
// Canvas units, y up (as in the world). The two anchors are fractions of the parent rectangle
// (0,0 its lower-left corner, 1,1 its upper-right); with equal anchors the element keeps its
// `sizeDelta` as size, otherwise it stretches between the anchors and `sizeDelta` is added to
// the stretched size. `anchoredPosition` moves the element's pivot away from the point of the
// anchor box given by the pivot. The object's Transform adds a scale and a z rotation about
// the pivot (a dialog box scales open, a panel tilts); its local position is not used.
//
// The root of a layout is a Canvas, whose rectangle is the screen in canvas units.
#pragma once

#include "platform/core/Component.h"
#include "platform/draw/DrawContext.h"
#include "platform/base/Math.h"

namespace rr {

/// An axis-aligned rectangle: lower-left corner and size.
struct Rect {
  Vector2 min;
  Vector2 size;
  Vector2 max() const { return min + size; }
  Vector2 center() const { return min + size * 0.5f; }
  float width() const { return size.x; }
  float height() const { return size.y; }
  bool Contains(Vector2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y; }
  bool operator==(const Rect&) const = default;
};

/// Where an element lands inside its parent's rectangle (both in the parent's local space).
struct RectPlacement {
  Vector2 pivotPosition;  // the element's pivot, in the parent's space
  Vector2 size;           // the element's width and height
};

/// The layout rule, free of any object (tests exercise it directly).
RectPlacement PlaceRect(const Rect& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                        Vector2 anchoredPosition, Vector2 sizeDelta);

class RectTransform : public Component {
 public:
  static constexpr ComponentKind kKind = ComponentKind::RectTransform;  // found by its mark, not a cast
  using KindClass = RectTransform;
  RectTransform() { MarkKind(kKind); }

  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{0, 0};
  Vector2 sizeDelta{100, 100};

  /// Both anchors at once.
  void SetAnchors(Vector2 min, Vector2 max) { anchorMin = min; anchorMax = max; }
  /// Anchors spanning the whole parent, no margins.
  void Stretch() { anchorMin = {0, 0}; anchorMax = {1, 1}; sizeDelta = {0, 0}; anchoredPosition = {0, 0}; }
  /// Sets the size along one axis (0 = x) so the element is `size` wide whatever its anchors.
  void SetSizeWithCurrentAnchors(int axis, float size);

  /// The element's rectangle in its own space (origin at the pivot).
  Rect rect() const;
  /// Its rectangle's size (canvas units).
  Vector2 size() const { return rect().size; }
  /// The parent's rectangle in the parent's space (a Canvas: the screen), or an empty one at
  /// the origin when there is no parent rectangle.
  Rect parentRect() const;
  /// Where the pivot sits in the parent's space.
  Vector2 pivotInParent() const;
  /// Map from this element's space to its parent's (pivot position, z rotation, scale).
  Affine2 localToParent() const;
  /// Map from this element's space to screen pixels (through the canvas it belongs to).
  Affine2 localToScreen() const;
  /// The parent element's RectTransform, or nullptr at the top.
  RectTransform* parentRectTransform() const;

  /// Placement of a child inside this element, given this element's rectangle (layout pass).
  static Affine2 ChildMap(const Rect& parent, const RectTransform& child, Rect* childRect);
};

}  // namespace rr
