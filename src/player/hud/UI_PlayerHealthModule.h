// UI_PlayerHealthModule: one hit point of the player's HUD row. It has two faces (the active one
// while the point is held, the inactive one once lost), each with a background that shows
// while dashing, and the `hpUpImpossible` image that blinks when a heal cannot help. It owns the
// point's animations: the loss (grow, flash, spin, settle), the regain, the tease of a heal in
// progress (float up and pulse) and its failure, the no-heal blink and the dash tint.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/tween/Tween.h"

namespace rr {

class GameObject;
class Image;
class RectTransform;

class UI_PlayerHealthModule : public Component {
 public:
  static constexpr float DASH_TINT_RATE = 10;  // per second (lerp factor × frame time)

  // Scene references.
  Ref<GameObject> activeModule, inactiveModule;  // the two faces
  Ref<Image> activeBackground, activeBackgroundDashing, activeForeground;
  Ref<Image> inactiveBackground, inactiveBackgroundDashing;
  Ref<Image> hpUpImpossible;
  // Settings.
  float moduleFloatHeight = 50;  // interface units the tease floats up
  // State.
  bool regenTease = false;
  bool isActive = true;
  Ref<RectTransform> _rectTransform;
  float _normalRectPos = 0;  // resting height, measured at the end of the first frame

  void Deactivate();
  void Activate();
  void TeaseRegen();
  void RegenFailed();
  void RegenNotPossibleStart();
  void RegenNotPossibleStop();
  void Dash(bool dashing);

  void OnStart() override;
  void OnLateUpdate() override;

 private:
  void KillTease();
  void MoveTo(float y, float seconds, Easing ease);
  Sequence _tease;
  Tween _teaseFloat, _teaseTurn, _blink;
  bool _measured = false;
};

}  // namespace rr
