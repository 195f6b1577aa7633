// UI_Slide: an interface element that slides between its open and closed places (canvas units,
// anchored positions). The open place is where it was authored; the level select moves its
// panels and buttons in and out through it.
#pragma once

#include "platform/base/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace rr {

class RectTransform;

class UI_Slide : public Component {
 public:
  Vector2 orgPosition;  // open place (taken at creation)
  Vector2 closePos;     // closed place

  /// Slides to the open (or closed) place over `seconds` with `ease`; 0 jumps.
  void Slide(bool open, float seconds, Easing ease);
  bool open() const { return _open; }

  void OnCreate() override;

 private:
  Ref<RectTransform> _rect;
  Tween _tween;
  bool _open = true;
};

}  // namespace rr
