// Selectable: the base of the interface controls (Button, Toggle, Slider, Dropdown): whether
// it can be used, and the state the pointer leaves it in (hovered, pressed).
//
// A control cannot be used when `interactable` is off or a canvas group above it says so; it
// then ignores the pointer and its `targetGraphic` (if any) is drawn at `disabledAlpha`.
#pragma once

#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"

namespace rr {

class Selectable : public PointerHandler {
 public:
  enum class State { Normal, Highlighted, Pressed, Disabled };

  bool interactable = true;
  /// The graphic that shows the state (optional).
  Ref<Graphic> targetGraphic;
  float disabledAlpha = 0.5f;

  bool isInteractable() const;
  State state() const;
  bool isPointerInside() const { return _inside; }
  bool isPointerDown() const { return _down; }

  void OnPointerEnter() override { _inside = true; }
  void OnPointerExit() override { _inside = false; }
  void OnPointerDown(Vector2 screen) override;
  void OnPointerUp(Vector2 screen) override;
  void OnLateUpdate() override;
  void OnDisable() override;

 private:
  bool _inside = false;
  bool _down = false;
  float _shownAlpha = -1;  // alpha of the target graphic while enabled, -1 before dimming
};

}  // namespace rr
