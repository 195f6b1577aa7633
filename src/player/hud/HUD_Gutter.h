// HUD_Gutter: the gutter's fire-progress bar, a child of the ship. At its first frame it
// switches itself off unless the equipped attack is the Gutter-Whale. Every frame it finds the
// ship's attack if there is none yet (it is added when shooting starts) and shows
// currentTime / timeForShoot of it as the bar's length, upright just outside the ship; it
// fades in while the ship holds the gutter and out while the gutter is away.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace rr {

class GameObject;
class PlayerAttacks;
class SpriteRenderer;
class WhaleGutterAttack;

class HUD_Gutter : public Component {
 public:
  static constexpr const char* NAME = "HUD_Gutter";
  static constexpr float OFFSET = 1.1f;     // world units outward from the ship
  static constexpr float FADE_RATE = 14;    // per second

  bool displaying = true;
  Ref<PlayerAttacks> playerAttacks;
  Ref<WhaleGutterAttack> playerAttack;
  float progress = 0;                       // 0..1 of the next throw's interval
  Ref<GameObject> progressBar;              // scaled along x by progress
  Ref<Component> inventory;
  std::vector<Ref<SpriteRenderer>> sprites; // faded together

  void OnStart() override;
  void OnLateUpdate() override;

  /// Builds the bar as a child of `ship`.
  static HUD_Gutter* AddTo(GameObject& ship);

 private:
  float _alpha = 0;
  std::vector<float> _fullAlpha;
};

}  // namespace rr
