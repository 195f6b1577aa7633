// Background: the fight's backdrop. While a Dash is dashing the normal backdrop fades out and
// the dash backdrop (darker) fades in to the normal one's starting opacity; otherwise the
// reverse; both ease by frame time × FADE_RATE a frame. It owns neither sprite: the scene gives
// both (BuildBackdrop makes the usual pair under a view-fitted parent).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "presentation/ShipPace.h"

namespace rr {

class GameObject;
class SpriteRenderer;
class World;

class Background : public Component {
 public:
  static constexpr float FADE_RATE = 10;  // per second

  // Authored.
  Ref<SpriteRenderer> hpBackground;      // the normal backdrop
  Ref<SpriteRenderer> dashHpBackground;  // the dash backdrop
  float _hpBackgroundStartAlpha = 1;     // taken from hpBackground at the first frame

  void OnStart() override;
  void OnUpdate() override;

  /// The usual pair under `parent` (a unit square each, for a view-fitted parent): a faint lift
  /// of the backdrop at `order`, and the dash's darker cover above the noise tiles at `dashOrder`.
  static Background* Build(GameObject& parent, int order, int dashOrder);
  /// Everything behind a fight's arena: under "Backgrounds" (fitted to the view) the backdrop
  /// pair, the noise tiles and both layers of speed lines; and the background ships, which keep
  /// the big ones off the boss's outline. Returns the "Backgrounds" root.
  static GameObject* BuildFightBackground(World& world);

 private:
  ShipPace _ship;
};

}  // namespace rr
