// WhaleGutterAttack: one heavy projectile, the gutter, of level 1 to 3. The ship starts holding
// it and throws it at the base timing (the slow, medium or fast template by its level); the
// thrown gutter (PlayerGutterBullet) bounces off the boss or an orbiter into the arena and lands
// as a pickup (PlayerGutterPickup) whose level climbs and falls every few seconds; the ship
// runs over it to hold it again at the level it then has. While nothing is held the gun stands
// still, and HUD_Gutter shows how far the next throw has charged.
//
// A ghost's copy holds nothing at first; when it goes holding the gutter, the ship holds it.
#pragma once

#include <string>

#include "player/PlayerAttack.h"

namespace rr {

class WhaleGutterAttack : public PlayerAttack {
 public:
  bool _hasArrow = false;   // the gutter is held
  int _arrowLevel = 1;
  bool _growing = true;     // where a landed gutter's level goes next

  /// The gutter is held again, at `level`.
  void ArrowPickedUp(int level);
  /// The template of the current level; empty (an error logged) for a level outside 1–3.
  std::string GetGutterType() const;
  void SetGrowing(bool b) { _growing = b; }
  bool IsGrowing() const { return _growing; }
  bool HasArrow() const { return _hasArrow; }

  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;
  void Shoot() override;
  void PauseShooting() override;
};

}  // namespace rr
