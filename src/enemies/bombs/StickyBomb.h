// StickyBomb: a bomb that closes on the ship from the boss's centre over CLOSE_TIME seconds and
// then sticks to it. Its first touch of the ship starts a count-down of `bombTimer` seconds,
// shown in its text, and calls in a help ship (template `helpShipTemplate`) beside the ship on
// the outline; the help ship touching the bomb stops the count-down and both are destroyed. The
// count-down's end does nothing. No move type creates it.
#pragma once

#include <string>

#include "enemies/EnemyAttack.h"
#include "fight/EnemyBase.h"
#include "platform/base/Math.h"
#include "platform/core/Object.h"

namespace rr {

class SpriteRenderer;
class WorldText;

class StickyBomb : public EnemyAttack {
 public:
  static constexpr float CLOSE_TIME = 5;  // seconds to close on the ship

  int bombTimer = 5;            // whole seconds of the count-down
  float helpShipSpeed = 0;      // not read: the help ship keeps its own pace
  Ref<EnemyBase> attachedEnemy;
  std::string helpShipTemplate = "HelpShip";
  Ref<GameObject> target;       // the ship
  Vector3 initialPosition;
  bool bombStarted = false;
  float travelTime = 0;         // seconds since the start

  void OnStart() override;
  void OnUpdate() override;
  void OnContactEnter(Collider2D& other) override;
  void KillAttack(KilledFrom) override {}

  bool countingDown() const { return _countDown.running(); }
  const std::string& shownText() const;
  Ref<GameObject> helpShip() const { return _helpShip; }

  static void RegisterTemplate();

 private:
  Routine CountDown();
  void Show(int n);

  Ref<SpriteRenderer> _meshRenderer;
  Ref<WorldText> _textMesh;
  RoutineHandle _countDown;
  Ref<GameObject> _helpShip;
};

}  // namespace rr
