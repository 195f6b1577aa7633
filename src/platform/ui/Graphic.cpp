/*
 * Ensures on creation that the object has a RectTransform, since a canvas walk skips children
 * without one.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"

namespace rr {

RectTransform& Graphic::rectTransform() const {
  RectTransform* rt = gameObject().GetComponent<RectTransform>();
  if (!rt) rt = gameObject().AddComponent<RectTransform>();
  return *rt;
}

void Graphic::OnCreate() { rectTransform(); }

}  // namespace rr
