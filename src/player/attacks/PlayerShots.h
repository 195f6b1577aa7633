// PlayerShots: what the player's shots share once they meet something: hurting the boss or an
// orbiter by what they touched, the turns of a bounce, the search for a way back into the arena
// (narrower and narrower tries until a ray meets the outline) and the shrink-away at the end
// of the fight. The bullets, the laser, the gutter and the juggle ball use them.
#pragma once

#include "platform/base/Math.h"
#include "player/PlayerAttack.h"

namespace rr {

class Component;
class GameObject;
class OrbiterTarget;
class World;

struct PlayerShots {
  static constexpr float ARENA_TURN_START = 40;  // degrees of the first try back to the arena
  static constexpr float ARENA_TURN_STEP = 5;    // degrees fewer per try

  /// The orbiter health on `o`, or nullptr.
  static OrbiterTarget* OrbiterOn(GameObject& o);
  /// `damage` to the boss's BossHP when `hit` is tagged "Boss", to its orbiter health when
  /// tagged "Orbiter"; what was hit (None: nothing was hurt).
  static EnemyHitType Hurt(GameObject& hit, int damage);
  /// `d` turned by `degrees` counter-clockwise.
  static Vector2 Turned(Vector2 d, float degrees);
  /// From `from`, `reference` turned by a random angle of at most 40 degrees, then 35, 30, ...
  /// until a ray along it meets the boss's edge; `reference` itself when none does. The angle is
  /// drawn in [−m, m] when `sign` is 0, else in [0, m) × sign.
  static Vector2 BackIntoArena(World& world, Vector2 from, Vector2 reference, float sign);
  /// One step of a shot flying home: `object` closes min(1, speed × dt) of its gap to `to`, and
  /// the speed grows by `acceleration` × dt; the distance left (2D).
  static float StepHome(GameObject& object, Vector3 to, float& speed, float acceleration, float dt);
  /// Shrinks `owner`'s object to nothing over `seconds` (in-back), then destroys it.
  static void ShrinkAway(Component& owner, float seconds);
};

}  // namespace rr
