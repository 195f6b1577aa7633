/*
 * Resolves anchors, pivot and offsets into rectangles and maps, computed afresh on each call with
 * nothing cached. PlaceRect holds the arithmetic. The methods feed it the parent's rectangle,
 * which they find by climbing the hierarchy until a root canvas or an object without a parent
 * RectTransform ends the climb. ChildMap does the same for a caller that already has the parent's
 * rectangle and so avoids the climb.
 */
#include "platform/ui/RectTransform.h"

#include "platform/ui/Canvas.h"
#include "platform/core/GameObject.h"

namespace rr {

RectPlacement PlaceRect(const Rect& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                        Vector2 anchoredPosition, Vector2 sizeDelta) {
  Vector2 lo{parent.min.x + parent.size.x * anchorMin.x, parent.min.y + parent.size.y * anchorMin.y};
  Vector2 hi{parent.min.x + parent.size.x * anchorMax.x, parent.min.y + parent.size.y * anchorMax.y};
  RectPlacement p;
  // In a parent 200 wide, anchors 0 and 1 with a sizeDelta of -20 give a width of 180; equal
  // anchors make hi - lo zero and leave sizeDelta alone.
  p.size = (hi - lo) + sizeDelta;
  p.pivotPosition = {lo.x + (hi.x - lo.x) * pivot.x + anchoredPosition.x, lo.y + (hi.y - lo.y) * pivot.y + anchoredPosition.y};
  return p;
}

namespace {
Rect OwnRect(Vector2 size, Vector2 pivot) { return {{-size.x * pivot.x, -size.y * pivot.y}, size}; }

// The factors apply from right to left: scale, then rotation, then the move. Scale and rotation
// must come before the move to act about the pivot, which is the origin of the element's own
// space.
Affine2 PivotMap(Vector2 pivotPosition, const Transform& t) {
  Vector3 s = t.localScale();
  return Affine2::Translate(pivotPosition) * Affine2::Rotate(t.localEulerAngles().z) * Affine2::Scale({s.x, s.y});
}

// A Canvas at the top of a layout (its rectangle is the screen), or nullptr.
const Canvas* RootCanvasOn(const GameObject& g) {
  const Canvas* c = g.GetComponent<Canvas>();
  return c && c->isRootCanvas() ? c : nullptr;
}
}  // namespace

RectTransform* RectTransform::parentRectTransform() const {
  GameObject* p = gameObject().parent();
  return p ? p->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::parentRect() const {
  RectTransform* p = parentRectTransform();
  return p ? p->rect() : Rect{};
}

Rect RectTransform::rect() const {
  // A root canvas ignores its anchors and sizeDelta and takes the canvas size; its pivot still
  // decides where the origin lies.
  if (const Canvas* c = RootCanvasOn(gameObject())) return OwnRect(c->canvasSize(), pivot);
  RectPlacement pl = PlaceRect(parentRect(), anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta);
  return OwnRect(pl.size, pivot);
}

Vector2 RectTransform::pivotInParent() const {
  return PlaceRect(parentRect(), anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta).pivotPosition;
}

Affine2 RectTransform::localToParent() const { return PivotMap(pivotInParent(), transform()); }

Affine2 RectTransform::localToScreen() const {
  if (const Canvas* c = RootCanvasOn(gameObject())) return c->canvasToScreen();
  RectTransform* p = parentRectTransform();
  return p ? p->localToScreen() * localToParent() : localToParent();
}

Affine2 RectTransform::ChildMap(const Rect& parent, const RectTransform& child, Rect* childRect) {
  RectPlacement pl = PlaceRect(parent, child.anchorMin, child.anchorMax, child.pivot, child.anchoredPosition, child.sizeDelta);
  if (childRect) *childRect = OwnRect(pl.size, child.pivot);
  return PivotMap(pl.pivotPosition, child.transform());
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  Rect p = parentRect();
  // The part of the size that the anchors already supply. With a parent 200 wide and anchors 0.25
  // and 0.75 it is 100, so a requested size of 80 stores a sizeDelta of -20.
  float span = axis == 0 ? p.size.x * (anchorMax.x - anchorMin.x) : p.size.y * (anchorMax.y - anchorMin.y);
  if (axis == 0)
    sizeDelta.x = size - span;
  else
    sizeDelta.y = size - span;
}

}  // namespace rr
