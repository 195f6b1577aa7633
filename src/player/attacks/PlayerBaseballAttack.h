// PlayerBaseballAttack: a ball running along the outline and a bat. The first press (and the
// start) sends the ball (BaseballMovement) from the ship; a press while it passes through the
// ship's bat zone ("BallCollider", tagged "PlayerBaseBallCol", 1.5 units round the ship)
// smashes it back the other way, twice as fast and one level up. The first smash switches the
// automatic fire on for the rest of the fight; the ball's level picks the bullet (none: slow,
// 1 medium, 2 fast, 3 and up boosted), which flies straight at the first orbiter, else the boss
// (a shielding orbiter must be shot down like with any gun). A ball that leaves the
// zone unsmashed is lost; the next press sends a new one.
//
// A ghost's copy has no button: it sends no ball and does not fire.
#pragma once

#include <string>

#include "platform/core/Object.h"
#include "player/PlayerAttack.h"

namespace rr {

class BaseballMovement;

class PlayerBaseballAttack : public PlayerAttack {
 public:
  static constexpr const char* BAT_ZONE = "BallCollider";
  static constexpr float BAT_RADIUS = 1.5f;  // world units

  std::string ballObject;             // the ball template (the record's extraObj)
  int _currentAttack = 0;
  bool _isAlive = false;              // a ball exists
  Ref<GameObject> _playerBallCollider;
  Ref<GameObject> _baseballGo;        // the live ball
  float _t = 0;

  /// A press: smash the ball if there is one, else send one.
  void HandleBall();
  void SendBall();
  void SmashBall();
  void DestroyBall();
  BaseballMovement* ball() const;

  std::string GetBulletType() const override;
  void Shoot() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  int _pressListener = 0;
};

}  // namespace rr
