/*
 * Supplies a graphic's RectTransform, looked up on each call and added when the object has none.
 */
#include "platform/Graphic.h"

#include "platform/GameObject.h"

namespace rr {

RectTransform& Graphic::rectTransform() const {
  RectTransform* rt = gameObject().GetComponent<RectTransform>();
  if (!rt) rt = gameObject().AddComponent<RectTransform>();
  return *rt;
}

void Graphic::OnCreate() { rectTransform(); }

}  // namespace rr
