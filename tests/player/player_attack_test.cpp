// The player's attack core: the speed stages at exactly 0.4 and 0.925, the attack-speed zone,
// the fire timing and pause, the Reload charge, the target and the orbiter list, the homing
// bullet and its three contacts, and what InitializeAttack adds or refuses.
#include <gtest/gtest.h>

#include <stdexcept>

#include "enemies/BossHP.h"
#include "enemies/HealthTestKit.h"
#include "enemies/OrbiterTarget.h"
#include "platform/core/Template.h"
#include "platform/draw/ParticleBurst.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "player/PlayerAttackFile.h"
#include "player/PlayerAttacks.h"
#include "player/PlayerBullet.h"
#include "player/PlayerClassicAttack.h"
#include "player/PlayerHooks.h"
#include "player/PlayerMovement.h"
#include "player/PlayerReloadAttack.h"
#include "player/attacks/PlayerBaseballAttack.h"
#include "player/attacks/PlayerEnergyLaserAttack.h"
#include "player/attacks/PlayerFlurryAttack.h"
#include "player/attacks/PlayerJuggleAttack.h"
#include "player/attacks/WhaleGutterAttack.h"

namespace rr::test {
namespace {

// Runs guns and bullets in a small simulated world and checks them between frames. The fixture
// sets up a boss, a ship at y = -5 and a movement whose speed the tests choose; a test then equips
// a gun, or starts a bullet directly from a template. Time passes through world.Frame(), while
// presses and contacts are invoked by hand, so their effects can be read before the next frame.
// Templates must be registered before a bullet is made by name. The step is 1/16 s, exact in
// binary, so sums of frames can be compared for equality.
constexpr float kDt = 0.0625f;

// A movement that stands still; the tests set its speed.
struct StillMovement : PlayerMovement {
  void Ability(bool, bool, bool) override {}
};

// A Dash as the attacks see it.
struct DashingMovement : PlayerMovement, DashState {
  // Plain fields behind the getters let a test hold the gun at a chosen moment of a dash, such as
  // a current speed of 1 with a locked speed of 0.4.
  bool dashing = false, startedNow = false;
  float locked = 0;
  void Ability(bool, bool, bool) override {}
  bool IsDashing() const override { return dashing; }
  bool DashStartedThisFrame() const override { return startedNow; }
  float LockedNormalizedSpeed() const override { return locked; }
  // Two frames, longer than the boosted interval of 0.0625 s in Timed(), so the dash test can tell
  // which of the two limits held a shot back.
  float DashAttackSpeed() const override { return 0.125f; }
};

// Sums the damage instead of keeping the last value, so a contact that hurt twice would show.
struct OrbiterHealth : Component, OrbiterTarget {
  int taken = 0;
  void TakeDamage(int damage) override { taken += damage; }
};

// The function-local static loads the file once and shares it between tests. If loading fails, the
// test that asked first reports it and later callers get an empty file without a second message.
const PlayerAttackFile& AuthoredFile() {
  static const PlayerAttackFile file = [] {
    std::string error;
    auto f = PlayerAttackFile::Load(std::string(RIMRIDER_SOURCE_DIR) + "/assets/player/attacks.json", &error);
    // A fatal ASSERT would not compile here, because it returns void from a lambda that has to
    // return a value.
    EXPECT_TRUE(f) << error;
    return f ? *f : PlayerAttackFile{};
  }();
  return file;
}

// Records with intervals that are whole frames, so the timing is exact.
PlayerAttackData Timed() {
  // Keeps the template names of the authored Classic record and replaces the intervals: four
  // frames for slow, two for medium, one for fast and boosted.
  PlayerAttackData d = AuthoredFile().RecordFor(PlayerAttackType::Classic);
  d.slowBulletTimeToShoot = 0.25f;
  d.mediumBulletTimeToShoot = 0.125f;
  d.fastBulletTimeToShoot = 0.0625f;
  d.boostedBulletTimeToShoot = 0.0625f;
  return d;
}

class PlayerAttackTest : public ::testing::Test {
 protected:
  PlayerAttackTest() : world(FixedFrames(kDt)), scene(world) {
    AuthoredFile().RegisterTemplates();
    boss = world.CreateObject("Boss");
    boss->SetTag("Boss");
    boss->AddComponent<CircleCollider2D>()->SetTrigger(true);
    bossHp = boss->AddComponent<BossHP>();
    // The contact and shield tests compare with this number, so change them together.
    bossHp->HP = 1000;
    ship = world.CreateObject("Player");
    ship->SetTag("Player");
    ship->transform().SetPosition({0, -5, 0});
    movement = ship->AddComponent<StillMovement>();
    world.Frame();
  }
  // The record is assigned straight after AddComponent, before another frame runs, so the gun's
  // first frame already uses it.
  template <class A>
  A* Equip(PlayerAttackData data = Timed()) {
    auto* a = ship->AddComponent<A>();
    a->attackData = data;
    return a;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame();
  }
  std::vector<PlayerBullet*> Bullets() { return world.FindObjectsOfType<PlayerBullet>(); }
  // Bullets marked for destruction are skipped, as they can still be found until they are removed.
  // The level shows which stage fired: the tests expect 1 for slow, 2 for medium and 4 for
  // boosted.
  std::vector<int> BulletLevels() {
    std::vector<int> levels;
    for (PlayerBullet* b : Bullets())
      if (!b->isBeingDestroyed()) levels.push_back(b->bulletLevel);
    return levels;
  }
  // Goes round the guns, so bullet tests do not depend on fire timing. The name must belong to a
  // registered template, because the result of Find is dereferenced at once.
  PlayerBullet* Fire(const char* templateName, GameObject* target) {
    GameObject* copy = Instantiate(*Templates::Find(templateName));
    auto* b = copy->GetComponent<PlayerBullet>();
    b->StartAttack(ship, target);
    return b;
  }

  // Declared before scene because members are constructed in declaration order and scene is built
  // from world.
  World world;
  HealthScene scene;
  GameObject* boss = nullptr;
  BossHP* bossHp = nullptr;
  GameObject* ship = nullptr;
  StillMovement* movement = nullptr;
};

TEST_F(PlayerAttackTest, StagesSwitchJustAboveTheLimitsAndTheZoneMakesEveryShotFast) {
  auto* a = Equip<PlayerClassicAttack>();
  world.Frame();
  const PlayerAttackData& d = a->attackData;
  struct Case {
    float speed;
    // Refers into the gun's own record, which outlives the loop.
    const std::string& bullet;
    float interval;
  };
  // The values sit on both sides of each limit: 0.4 is still slow and 0.4001 medium, 0.925 is
  // still medium and 0.9251 fast. Both comparisons are therefore strict.
  for (Case c : {Case{0, d.slowBulletTemplate, 0.25f}, Case{0.4f, d.slowBulletTemplate, 0.25f},
                 Case{0.4001f, d.mediumBulletTemplate, 0.125f}, Case{0.925f, d.mediumBulletTemplate, 0.125f},
                 Case{0.9251f, d.fastBulletTemplate, 0.0625f}, Case{1, d.fastBulletTemplate, 0.0625f}}) {
    movement->normalizedSpeed = c.speed;
    EXPECT_EQ(a->GetBulletType(), c.bullet) << c.speed;
    EXPECT_EQ(a->GetBulletTimeToShoot(), c.interval) << c.speed;
    // Entered and left within one pass, so the next speed starts outside the zone. At speed 0 the
    // zone turns slow and 0.25 s into fast and 0.0625 s.
    a->EnteredAttackSpeedZone({0, 0, 0}, 2, nullptr);
    EXPECT_EQ(a->GetBulletType(), d.fastBulletTemplate) << "zone at " << c.speed;
    EXPECT_EQ(a->GetBulletTimeToShoot(), d.fastBulletTimeToShoot) << "zone at " << c.speed;
    a->LeftAttackSpeedZone();
  }
}

// Reaching the interval is enough to fire: the fourth frame brings the time to exactly 0.25 s and
// the shot comes in that frame.
TEST_F(PlayerAttackTest, ClassicWaitsAFullIntervalFiresByStageAndStandsStillWhilePaused) {
  world.Destroy(boss->GetComponent<CircleCollider2D>());  // the shots fly on, to be counted
  auto* a = Equip<PlayerClassicAttack>();
  movement->normalizedSpeed = 0.4f;
  Frames(3);
  EXPECT_TRUE(BulletLevels().empty()) << "0.1875 s of 0.25";
  Frames(1);
  EXPECT_EQ(BulletLevels(), std::vector<int>{1}) << "a slow bullet at 0.25 s";
  // The shot has just put currentTime back to 0. Ten frames are 0.625 s, enough for two more slow
  // shots if time still counted.
  a->PauseShooting();
  Frames(10);
  EXPECT_EQ(BulletLevels().size(), 1u);
  EXPECT_EQ(a->currentTime, 0.0f) << "the timing stands still";
  a->ResumeShooting();
  movement->normalizedSpeed = 0.925f;
  Frames(2);
  EXPECT_EQ(BulletLevels().size(), 2u) << "a medium bullet 0.125 s later";
  // Ten frames would hold five medium intervals, so an unchanged count shows that the state stops
  // the gun.
  scene.flow->state = GameState::Inactive;
  Frames(10);
  EXPECT_EQ(BulletLevels().size(), 2u) << "nothing once the fight is decided";
}

TEST_F(PlayerAttackTest, DuringADashTheStageIsTheLockedSpeedsAndTheIntervalTheDashs) {
  world.Destroy(boss->GetComponent<CircleCollider2D>());
  // The old movement is destroyed and a frame run before the new one is added, so the gun meets
  // the DashingMovement. The fixture's movement pointer must not be used after this.
  world.Destroy(movement);
  world.Frame();
  auto* dash = ship->AddComponent<DashingMovement>();
  auto* a = Equip<PlayerClassicAttack>();
  world.Frame();
  dash->normalizedSpeed = 1;  // fast now ...
  dash->locked = 0.4f;        // ... slow when the dash began
  dash->dashing = true;
  EXPECT_EQ(a->GetBulletType(), a->attackData.slowBulletTemplate);
  EXPECT_EQ(a->GetBulletTimeToShoot(), a->attackData.boostedBulletTimeToShoot);
  // Clears the time gathered in the gun's first frame. From 0, two frames give exactly 0.125 s,
  // which does not yet exceed the dash's limit; the third gives 0.1875 s and fires. Unlike the
  // normal interval, this limit has to be passed, not just reached.
  a->currentTime = 0;
  Frames(2);
  EXPECT_TRUE(BulletLevels().empty()) << "0.125 s is not more than dashAttackSpeed";
  Frames(1);
  EXPECT_EQ(BulletLevels(), std::vector<int>{1});
  a->EnteredAttackSpeedZone({0, 0, 0}, 2, nullptr);
  // The lock is taken in the frame that reports the dash start while the gun is in the zone. It is
  // released in a frame where the dash is over.
  dash->startedNow = true;
  world.Frame();
  EXPECT_TRUE(a->_lockedAtMax) << "a dash begun inside the zone locks the fast bullet";
  dash->startedNow = false;
  a->LeftAttackSpeedZone();
  dash->dashing = false;
  world.Frame();
  EXPECT_FALSE(a->_lockedAtMax);
}

// A press while charging fires at once and starts the next charge in the same call, whereas a full
// charge fires from the frame update and leaves the gun idle until another press.
TEST_F(PlayerAttackTest, ReloadFiresTheHeldChargeOnAPressOrAFullChargeByItself) {
  world.Destroy(boss->GetComponent<CircleCollider2D>());  // the shots fly on, to be counted
  auto* a = Equip<PlayerReloadAttack>(AuthoredFile().RecordFor(PlayerAttackType::Reload));
  world.Frame();  // first frame: the press is subscribed
  movement->onButtonPressed.Invoke();
  EXPECT_TRUE(BulletLevels().empty()) << "the first press only starts charging";
  Frames(5);  // 0.3125 s
  movement->onButtonPressed.Invoke();
  EXPECT_EQ(BulletLevels(), std::vector<int>{2}) << "a medium bullet";
  EXPECT_TRUE(a->_isCharging);
  EXPECT_EQ(a->_currentChargeTime, 0.0f) << "a new charge started";
  // The charge restarted at the second press, so 15 frames give 0.9375 s and the 16th completes
  // the full second.
  Frames(15);
  EXPECT_EQ(BulletLevels().size(), 1u) << "0.9375 s of charge";
  Frames(1);
  EXPECT_EQ(BulletLevels(), (std::vector<int>{2, 4})) << "boosted, 1 s after the press";
  EXPECT_FALSE(a->_isCharging);
  Frames(30);
  EXPECT_EQ(BulletLevels().size(), 2u) << "no press, no charge";
}

// With no orbiters the target is the boss. AddOrbiter sorts the list by distance from the ship,
// and Target() takes the front entry without measuring again.
TEST_F(PlayerAttackTest, ShotsGoToTheOrbiterNearestAtTheLastSort) {
  auto* a = Equip<PlayerClassicAttack>();
  world.Frame();
  int added = 0, removed = 0;
  a->onOrbiterAdded.AddListener([&] { ++added; });
  a->onOrbiterRemoved.AddListener([&] { ++removed; });
  EXPECT_EQ(a->Target(), boss);
  GameObject* far = world.CreateObject("Far");
  far->transform().SetPosition({0, 5, 0});  // 10 from the ship
  GameObject* near = world.CreateObject("Near");
  near->transform().SetPosition({3, -5, 0});  // 3 from the ship
  a->AddOrbiter(far);
  a->AddOrbiter(near);
  EXPECT_EQ(a->GetOrbiters(), (std::vector<GameObject*>{near, far}));
  // Now 1 from the ship against 3 for the other, yet the order from the last AddOrbiter holds.
  far->transform().SetPosition({0, -4, 0});  // now nearer, but the list is not sorted again
  EXPECT_EQ(a->Target(), near);
  a->RemoveOrbiter(ship);  // not in the list: nothing
  a->RemoveOrbiter(near);
  EXPECT_EQ(a->Target(), far);
  EXPECT_EQ(added, 2);
  EXPECT_EQ(removed, 1);
}

TEST_F(PlayerAttackTest, TheBulletHomesAndRetargetsTheBossWhenItsTargetIsGone) {
  GameObject* decoy = world.CreateObject("Decoy");
  // Level with the ship, so the starting velocity should be purely along x at full speed.
  decoy->transform().SetPosition({10, -5, 0});
  PlayerBullet* b = Fire("PlayerBullet_Slow", decoy);
  Vector2 v = b->body->velocity;
  EXPECT_NEAR(v.x, b->speed, 1e-4f);
  EXPECT_NEAR(v.y, 0, 1e-4f);
  world.Destroy(decoy);
  Frames(2);
  v = b->body->velocity;
  Vector3 toBoss = boss->transform().position() - b->transform().position();
  EXPECT_EQ(b->_target.get(), boss);
  // A cross product of 0 means the velocity is parallel to the line to the boss; the positive dot
  // product below rules out flying directly away.
  EXPECT_NEAR(v.x * toBoss.y - v.y * toBoss.x, 0, 1e-3f) << "flying at the boss";
  EXPECT_GT(v.x * toBoss.x + v.y * toBoss.y, 0);
}

TEST_F(PlayerAttackTest, ContactsWithTheBossAndAnOrbiterHurtThemAndLeaveAHitEffect) {
  PlayerBullet* b = Fire("PlayerBullet_Medium", boss);
  // Called directly, so the result does not depend on the flight or on collision detection. The
  // bullet is only marked for destruction here, and its damage is still read before the next
  // frame.
  b->OnContactStart(*boss->GetComponent<CircleCollider2D>());
  EXPECT_EQ(bossHp->HP, 1000 - b->damage);
  EXPECT_TRUE(b->isBeingDestroyed());
  GameObject* orbiter = world.CreateObject("Orbiter");
  orbiter->SetTag("Orbiter");
  auto* orbiterHp = orbiter->AddComponent<OrbiterHealth>();
  auto* orbiterCollider = orbiter->AddComponent<CircleCollider2D>();
  PlayerBullet* c = Fire("PlayerBullet_Fast", orbiter);
  c->OnContactStart(*orbiterCollider);
  EXPECT_EQ(orbiterHp->taken, c->damage);
  EXPECT_EQ(bossHp->HP, 1000 - b->damage) << "the boss is not hurt through its orbiter";
  world.Frame();
  EXPECT_EQ(world.FindObjectsOfType<ParticleBurst>().size(), 2u) << "one hit effect each";
  GameObject* other = world.CreateObject("Wall");
  PlayerBullet* d = Fire("PlayerBullet_Fast", boss);
  d->OnContactStart(*other->AddComponent<CircleCollider2D>());
  EXPECT_FALSE(d->isBeingDestroyed()) << "anything else: nothing";
}

// The deflection halves the speed, turns the bullet and ends its homing. The lifetime falls
// between two frames: at 0.125 s the bullet still exists, at 0.1875 s it is gone.
TEST_F(PlayerAttackTest, AShieldDeflectsWithoutDamageAndTheBulletIsGoneAfter017Seconds) {
  GameObject* shield = world.CreateObject("Shield");
  shield->SetTag("OrbiterShield");
  auto* col = shield->AddComponent<CircleCollider2D>();
  PlayerBullet* b = Fire("PlayerBullet_Slow", boss);
  Vector2 before = b->body->velocity;
  b->OnContactStart(*col);
  EXPECT_TRUE(b->_flyingAway);
  Vector2 after = b->body->velocity;
  EXPECT_NEAR(std::sqrt(after.x * after.x + after.y * after.y), b->speed * 0.5f, 1e-3f);
  // Dot product divided by both lengths, speed and half of speed. For 135 degrees the result is
  // about -0.707.
  float cosTurn = (before.x * after.x + before.y * after.y) / (b->speed * b->speed * 0.5f);
  EXPECT_NEAR(cosTurn, std::cos(135.0f * 3.14159265f / 180.0f), 1e-3f) << "turned by 135 degrees";
  Frames(2);  // 0.125 s
  EXPECT_FALSE(b->isBeingDestroyed());
  EXPECT_NEAR(after.x, b->body->velocity.x, 1e-5f) << "no homing while flying away";
  Frames(1);  // 0.1875 s
  EXPECT_EQ(bossHp->HP, 1000);
  EXPECT_TRUE(Bullets().empty());
}

TEST_F(PlayerAttackTest, InitializeAttackAddsTheEquippedGunAndRefusesUnimplemented) {
  GameObject* body = world.CreateObject("Body", ship);
  GameObject* origin = world.CreateObject("Origin", body);
  origin->SetTag("AttackOrigin");
  ship->SetActive(false);
  auto* attacks = ship->AddComponent<PlayerAttacks>();
  attacks->UseRecords(AuthoredFile());
  ship->SetActive(true);

  PlayerAttack* classic = attacks->InitializeAttack();
  ASSERT_TRUE(dynamic_cast<PlayerClassicAttack*>(classic));
  EXPECT_EQ(classic->attackPosition.get(), origin);
  EXPECT_EQ(classic->attackData.slowBulletTemplate, "PlayerBullet_Slow");
  EXPECT_FALSE(classic->isGhost);

  GameObject* ghost = world.CreateObject("Ghost");
  ghost->SetTag("Ghost");
  attacks->attackType = PlayerAttackType::Reload;
  PlayerAttack* reload = attacks->InitializeAttack(ghost);
  ASSERT_TRUE(dynamic_cast<PlayerReloadAttack*>(reload));
  EXPECT_TRUE(reload->isGhost);
  EXPECT_EQ(reload->attackPosition.get(), origin) << "the origin found before stays";

  // A second start switches the gun that is there back on: never a second gun.
  classic->SetEnabled(false);
  EXPECT_EQ(attacks->InitializeAttack(), classic);
  EXPECT_TRUE(classic->enabled());
  EXPECT_EQ(ship->GetComponents<PlayerAttack>().size(), 1u);

  // Every type has its gun, each on an object of its own.
  struct Case {
    PlayerAttackType type;
    bool (*is)(PlayerAttack*);
  };
  for (Case c : {Case{PlayerAttackType::GutterWhale, [](PlayerAttack* a) { return !!dynamic_cast<WhaleGutterAttack*>(a); }},
                 Case{PlayerAttackType::EnergyLaser, [](PlayerAttack* a) { return !!dynamic_cast<PlayerEnergyLaserAttack*>(a); }},
                 Case{PlayerAttackType::Baseball, [](PlayerAttack* a) { return !!dynamic_cast<PlayerBaseballAttack*>(a); }},
                 Case{PlayerAttackType::Flurry, [](PlayerAttack* a) { return !!dynamic_cast<PlayerFlurryAttack*>(a); }},
                 Case{PlayerAttackType::Juggle, [](PlayerAttack* a) { return !!dynamic_cast<PlayerJuggleAttack*>(a); }}}) {
    attacks->attackType = c.type;
    GameObject* holder = world.CreateObject(std::string(ToString(c.type)));
    PlayerAttack* a = attacks->InitializeAttack(holder);
    EXPECT_TRUE(c.is(a)) << ToString(c.type);
    EXPECT_EQ(a->attackData.attackType, c.type);
  }
  GameObject* unarmed = world.CreateObject("Unarmed");
  attacks->attackType = PlayerAttackType::Unimplemented;
  EXPECT_THROW(attacks->InitializeAttack(unarmed), std::logic_error);
  attacks->attackType = static_cast<PlayerAttackType>(8);
  EXPECT_THROW(attacks->InitializeAttack(unarmed), std::out_of_range);
  EXPECT_TRUE(unarmed->GetComponents<PlayerAttack>().empty()) << "refusals add nothing";
}

TEST(PlayerAttackFile, TheAuthoredFileReadsAndBadEntriesAreNamed) {
  const PlayerAttackFile& f = AuthoredFile();
  EXPECT_TRUE(f.bullets.count("PlayerBullet_Boosted"));
  EXPECT_TRUE(f.attacks.count(PlayerAttackType::Classic));
  EXPECT_TRUE(f.attacks.count(PlayerAttackType::Reload));
  const std::string bullets = R"("bullets": {"B": {"damage": 1, "speed": 10, "radius": 0.2, "bulletLevel": 1}})";
  const std::string record = R"("slowBulletTemplate": "B", "mediumBulletTemplate": "B", "fastBulletTemplate": "B",
      "boostedBulletTemplate": "B", "slowBulletTimeToShoot": 1, "mediumBulletTimeToShoot": 1, "fastBulletTimeToShoot": 1)";
  struct Case {
    std::string text, expected;
  };
  for (const Case& c : {Case{"{" + bullets + R"(, "attacks": {"Classic": {)" + record + "}}}", "boostedBulletTimeToShoot\": missing"},
                        Case{"{" + bullets + R"(, "attacks": {"Laser": {}}})", "not an attack type"},
                        Case{R"({"bullets": {"B": {"damage": 0, "speed": 10, "radius": 0.2, "bulletLevel": 1}}, "attacks": {}})",
                             "entry \"bullets.B\": key \"damage\""},
                        Case{"{" + bullets + R"(, "attacks": {"Reload": {)" +
                                 std::string(R"("slowBulletTemplate": "C")") + "}}}",
                             "no bullet \"C\""}}) {
    std::string error;
    EXPECT_FALSE(PlayerAttackFile::Parse(c.text, "attacks.json", &error)) << c.text;
    EXPECT_NE(error.find("attacks.json"), std::string::npos) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace rr::test
