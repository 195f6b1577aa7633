// Test helpers for the orbiters and the power-ups: a square boss at the origin with its health,
// the flow stand-in and HUD, and a ship that the test places by hand (its movement never moves
// it; the test says whether it is dashing), with health and a quiet attack that keeps the
// orbiter list. The game's own move classes are bound for the test.
#pragma once

#include <gtest/gtest.h>

#include "enemies/AttackSceneKit.h"
#include "enemies/BossHP.h"
#include "enemies/HealthTestKit.h"
#include "fight/ArenaTestKit.h"
#include "fight/MoveRegistry.h"
#include "platform/core/Template.h"
#include "platform/physics/CircleCollider2D.h"
#include "player/PlayerAttack.h"
#include "player/PlayerHP.h"
#include "player/PlayerHooks.h"
#include "player/PlayerMovement.h"

namespace rr::test {

/// A movement that stays where the test puts the ship and dashes when told.
struct PlacedMovement : PlayerMovement, DashState {
  bool dashing = false;
  void Ability(bool, bool, bool) override {}
  bool IsDashing() const override { return dashing; }
  bool DashStartedThisFrame() const override { return false; }
  float LockedNormalizedSpeed() const override { return 0; }
  float DashAttackSpeed() const override { return 0.125f; }
};

/// An attack that never fires: the target and the zone flags are what the tests read.
struct QuietAttack : PlayerAttack {
  void Shoot() override {}
};

class ShipArena : public ::testing::Test {
 protected:
  static constexpr float kDt = 0.0625f;  // seconds per frame

  ShipArena() : world(FixedFrames(kDt)), scene(world) {}

  void SetUp() override {
    RegisterGameMoves();
    bossShape = MakeBoss(world, Square5);
    boss = &bossShape->gameObject();
    bossHp = boss->AddComponent<BossHP>();
    bossHp->HP = 100;
    ship = MakePlayerShip(world, {0, -20, 0}, 0.3f);
    movement = ship->AddComponent<PlacedMovement>();
    movement->canMove = false;
    hp = ship->AddComponent<PlayerHP>();
    attack = ship->AddComponent<QuietAttack>();
    world.Frame();
  }
  void TearDown() override { MoveRegistry::Clear(); }

  /// A copy of the class's template with the boss attached, active.
  template <class C>
  C* Spawn(const char* templateName, const std::function<void(C&)>& setup) {
    GameObject* root = Instantiate(*Templates::Find(templateName));
    root->SetActive(false);
    C* c = root->GetComponentInChildren<C>(/*includeInactive=*/true);
    c->attachedEnemy = boss->GetComponent<EnemyBase>();
    setup(*c);
    root->SetActive(true);
    return c;
  }
  void Seconds(float s) {
    for (int i = 0, n = static_cast<int>(s / kDt + 0.5f); i < n; ++i) world.Frame();
  }
  void PlaceShip(Vector3 at) { ship->transform().SetPosition(at); }

  World world;
  HealthScene scene;
  BossPathGenerator* bossShape = nullptr;
  GameObject* boss = nullptr;
  BossHP* bossHp = nullptr;
  GameObject* ship = nullptr;
  PlacedMovement* movement = nullptr;
  PlayerHP* hp = nullptr;
  QuietAttack* attack = nullptr;
};

}  // namespace rr::test
