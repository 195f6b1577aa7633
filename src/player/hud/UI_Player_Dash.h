// UI_Player_Dash: the dash energy read-out that follows the ship, pushed `_offsetInPixels`
// outward from the arena's centre. It shows the energy as a whole number from 0 to 100, fades
// out (on real time) while the tank is nearly full and back in once it is drawn down, and fades
// out when the fight is over. Reached only through the UI event bus; the template TEMPLATE
// builds one.
#pragma once

#include "platform/base/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/tween/Tween.h"
#include "ui/HudPieces.h"

namespace rr {

class GameManager;
class RectTransform;
class Text;

class UI_Player_Dash : public Component, public PlayerDashPiece {
 public:
  static constexpr const char* TEMPLATE = "UI_Player_Dash";
  static constexpr float FULL_ENERGY = 100;  // shown at most
  static constexpr float VISIBLE_BELOW = 95; // energy under which the read-out shows
  static constexpr float FADE_OUT_TIME = 1.5f;  // seconds, real time
  static constexpr float FADE_IN_TIME = 0.2f;   // seconds
  static constexpr float END_FADE_TIME = 0.2f;  // seconds

  Ref<Text> _energyDisplay;
  Vector2 _offsetInPixels{1, 1};
  Ref<RectTransform> textRect;

  // PlayerDashPiece.
  void UpdateValue(float value) override;
  void UpdateAlpha(float value) override;
  void UpdatePosition(float x, float y) override;

  void OnStart() override;
  void OnDisable() override;

  static void RegisterTemplate();

 private:
  void FightFinished();
  Tween _fadeIn, _fadeOut;
  Ref<GameManager> _game;
  int _finishedListener = -1;
};

}  // namespace rr
