// The attack contract: the standard shrink-away (twice in a row, and on an inactive attack),
// the collider delay against a ship already inside, joining and leaving the game-finished
// notification with the activity, clearing every attack under a root, and the line anchors.
#include <gtest/gtest.h>

#include "enemies/EnemyAttack.h"
#include "enemies/HealthTestKit.h"
#include "enemies/LineAnchors.h"
#include "fight/GameManager.h"
#include "platform/draw/LineRenderer.h"
#include "platform/physics/CircleCollider2D.h"
#include "player/PlayerHP.h"

namespace rr::test {
namespace {

constexpr float kDt = 0.0625f;

// Logs each kill reason before shrinking, so a test can tell that a kill arrived, and why, without
// waiting for the object to disappear. HurtPlayer's result is added to the landed count, so a
// contact that hurts nobody leaves it unchanged.
struct TestAttack : EnemyAttack {
  bool listens = true;
  std::vector<KilledFrom> kills;
  int landed = 0;
  bool ListensForGameFinished() const override { return listens; }
  void OnContactEnter(Collider2D& other) override { landed += HurtPlayer(other); }
  void KillAttack(KilledFrom from) override {
    kills.push_back(from);
    StandardShrinkAway(from);
  }
};

class EnemyAttackTest : public ::testing::Test {
 protected:
  EnemyAttackTest() : world(FixedFrames(kDt)) {}
  // Adds the component while the object is inactive, so the attack first activates with its object
  // fully built. Passing active as false leaves it dormant, which also lets a test change fields
  // before activation.
  TestAttack* MakeAttack(const char* name, GameObject* parent = nullptr, bool active = true) {
    GameObject* o = world.CreateObject(name, parent);
    o->SetActive(false);
    auto* a = o->AddComponent<TestAttack>();
    o->SetActive(active);
    return a;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame();
  }
  World world;
};

TEST_F(EnemyAttackTest, ASecondKillWhileShrinkingEndsWithTheFirstShrink) {
  TestAttack* a = MakeAttack("Spinner");
  world.Frame();
  a->KillAttack(EnemyAttack::KilledFrom::Clear);     // 0.2 s
  a->KillAttack(EnemyAttack::KilledFrom::GameOver);  // 1 s, toward 0 again
  GameObject* o = &a->gameObject();
  Frames(3);  // 0.1875 s
  EXPECT_FALSE(o->GetComponent<TestAttack>()->isBeingDestroyed());
  EXPECT_NE(o->transform().localScale().x, 1.0f) << "shrinking (in-back: a little outward first)";
  Frames(1);  // 0.25 s: the short shrink is over
  // Searched through the world rather than through `o`, whose object is expected to be destroyed
  // by now.
  EXPECT_TRUE(world.FindObjectsOfType<TestAttack>().empty());
  // Twenty more frames are 1.25 s, enough to carry the 1 s shrink past its end after its target
  // has gone.
  Frames(20);  // the long one finds nothing left
}

TEST_F(EnemyAttackTest, AnInactiveAttackIgnoresTheShrink) {
  TestAttack* a = MakeAttack("Dormant", nullptr, /*active=*/false);
  EXPECT_FALSE(a->StandardShrinkAway(EnemyAttack::KilledFrom::Clear).active());
  // 1.25 s outlasts both the 0.2 s and the 1 s shrink, so a shrink that had started would show in
  // the scale or remove the attack.
  Frames(20);
  EXPECT_EQ(a->gameObject().transform().localScale().x, 1.0f);
  EXPECT_FALSE(a->isBeingDestroyed());
}

TEST_F(EnemyAttackTest, ADelayedColliderHurtsAShipAlreadyInsideOnlyOnceTheDelayIsOver) {
  HealthScene scene(world);
  GameObject* ship = world.CreateObject("Player");
  ship->SetTag("Player");
  ship->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
  auto* hp = ship->AddComponent<PlayerHP>();
  GameObject* o = world.CreateObject("Line");
  o->SetActive(false);
  auto* a = o->AddComponent<TestAttack>();
  // Set before activation so the delay is in place when the attack wakes. It equals two frames:
  // the colliders are still off after two and on after four.
  a->collisionActivationDelay = 0.125f;
  o->AddComponent<CircleCollider2D>()->SetTrigger(true);
  o->SetActive(true);
  Frames(2);
  EXPECT_FALSE(a->collidersLive());
  EXPECT_EQ(hp->hp, 3);
  Frames(2);
  EXPECT_TRUE(a->collidersLive());
  EXPECT_EQ(hp->hp, 2) << "the ship inside is hit once the collider is on";
  EXPECT_EQ(a->landed, 1);
  // Has the ship's collider radius and a PlayerHP but no tag, so the tag alone must keep it from
  // being hurt.
  GameObject* clone = world.CreateObject("Ghost");
  clone->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
  clone->AddComponent<PlayerHP>();
  Frames(2);
  EXPECT_EQ(a->landed, 1) << "only the object tagged Player is hurt";
}

TEST_F(EnemyAttackTest, AListeningAttackJoinsTheGameFinishedNotificationOnlyWhileActive) {
  auto* gm = world.CreateObject("GameManager")->AddComponent<GameManager>();
  TestAttack* listening = MakeAttack("Comet");
  TestAttack* deaf = MakeAttack("CurvedBall", nullptr, /*active=*/false);
  // Must change before activation, because the default of true would let the attack join the
  // notification as it activates.
  deaf->listens = false;
  deaf->gameObject().SetActive(true);
  TestAttack* dormant = MakeAttack("Later", nullptr, /*active=*/false);
  world.Frame();
  listening->gameObject().SetActive(false);
  listening->gameObject().SetActive(true);  // leaves and joins again: still one listener
  gm->onGameFinished.Invoke();
  // Comparing the whole list checks both the reason and the count: a second registration left over
  // from the toggle would add another GameOver entry.
  EXPECT_EQ(listening->kills, std::vector<EnemyAttack::KilledFrom>{EnemyAttack::KilledFrom::GameOver});
  EXPECT_TRUE(deaf->kills.empty());
  EXPECT_TRUE(dormant->kills.empty());
  listening->gameObject().SetActive(false);
  gm->onGameFinished.Invoke();
  EXPECT_EQ(listening->kills.size(), 1u) << "left on deactivation";
}

TEST_F(EnemyAttackTest, KillingUnderARootReachesEveryActiveAttackButTheCaller) {
  GameObject* holder = world.CreateObject("Attacks");
  TestAttack* caller = MakeAttack("ClearAttacks", holder);
  TestAttack* a = MakeAttack("A", holder);
  // Nested under A rather than directly under the holder, so the expected count of 2 also proves
  // that the sweep descends into children.
  TestAttack* piece = MakeAttack("Piece", &a->gameObject());
  TestAttack* dormant = MakeAttack("Dormant", holder, /*active=*/false);
  world.Frame();
  EXPECT_EQ(EnemyAttack::KillAttacksUnder(holder, EnemyAttack::KilledFrom::Clear, caller), 2);
  EXPECT_TRUE(caller->kills.empty());
  EXPECT_EQ(a->kills.size(), 1u);
  EXPECT_EQ(piece->kills.size(), 1u);
  EXPECT_TRUE(dormant->kills.empty());
}

TEST_F(EnemyAttackTest, LineAnchorsFollowBothEnds) {
  GameObject* a = world.CreateObject("A");
  GameObject* b = world.CreateObject("B");
  GameObject* line = world.CreateObject("Line");
  auto* lr = line->AddComponent<LineRenderer>();
  auto* anchors = line->AddComponent<LineAnchors>();
  anchors->anchorA = a;
  anchors->anchorB = b;
  a->transform().SetPosition({1, 2, 0});
  b->transform().SetPosition({-3, 4, 0});
  world.Frame();
  EXPECT_EQ(lr->GetPosition(0).x, 1.0f);
  EXPECT_EQ(lr->GetPosition(1).y, 4.0f);
  // Moving B while A is destroyed separates the two ends: point 1 must go on to x = 5 while point
  // 0 keeps its last x of 1.
  b->transform().SetPosition({5, 5, 0});
  world.Destroy(a);
  Frames(2);
  EXPECT_EQ(lr->GetPosition(0).x, 1.0f) << "a lost anchor leaves its end";
  EXPECT_EQ(lr->GetPosition(1).x, 5.0f);
}

}  // namespace
}  // namespace rr::test
