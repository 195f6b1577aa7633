// A real fight scene with one attack module equipped through the save: the boss stands still
// (a "MoveBoss" to the centre and nothing else), the ship runs without a press unless the test
// presses, and the boss has hit points enough to outlive the test.
#pragma once

#include "enemies/BossHP.h"
#include "fight/FightSceneKit.h"
#include "player/PlayerAttack.h"
#include "player/PlayerMovement.h"

namespace rr::test {

class AttackFightTest : public FightTest {
 protected:
  static constexpr int kBossHp = 1000000;

  /// Starts a fight as level 3 with `attack` (and `ability`) equipped and runs it to the frame
  /// in which the ship got its gun.
  void StartWith(PlayerAttackType attack, PlayerMovementType ability = PlayerMovementType::Classic,
                 const std::string& moves = "") {
    Phase(0, R"([{"Tick": 0, "Type": "MoveBoss", "X": 0, "Y": 0})" + moves + "]");
    Save([&](PlayerData& d) {
      d.SetAttack(attack);
      d.SetMove(ability);
    });
    Start(3, false);
    ASSERT_TRUE(RunUntil([&] { return ship() && ship()->GetComponent<PlayerAttack>(); }));
  }
  GameObject* ship() const { return world->FindWithTag("Player"); }
  GameObject* boss() const { return world->FindWithTag("Boss"); }
  PlayerMovement* movement() const { return ship()->GetComponent<PlayerMovement>(); }
  int bossDamage() const { return kBossHp - boss()->GetComponent<BossHP>()->HP; }
  template <class A>
  A* attack() const {
    return ship()->GetComponent<A>();
  }
  float seconds(int frames) const { return static_cast<float>(frames) / 60.0f; }
};

}  // namespace rr::test
