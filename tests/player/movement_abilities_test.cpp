// The four movement abilities on a square arena of perimeter 40 at a fixed frame time: Dash
// with too little energy and run dry, the ghost's start ahead of the ship and the teleport of a
// pause, Reverse's boost in proportion to the charge, Triple's gears; and their records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fight/ArenaTestKit.h"
#include "player/MovementArenaKit.h"
#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/core/Input.h"
#include "platform/draw/Camera.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/AnimationCurve.h"
#include "player/MovementRecords.h"
#include "player/PlayerAttack.h"
#include "player/PlayerAttacks.h"
#include "player/PlayerHP.h"
#include "player/PlayerMovementDash.h"
#include "player/PlayerMovementGhost.h"
#include "player/PlayerMovementReverse.h"
#include "player/PlayerMovementTriple.h"
#include "presentation/CameraController.h"
#include "ui/UIController.h"

namespace rr::test {
namespace {

// The player HUD pieces, recording what the bus hands them.
struct DashAndReverseRecorder : Component, PlayerDashPiece, PlayerReversePiece {
  // One component stands in for both HUD pieces, so the controller's dash and reverse events end
  // up here. Energies and fills are kept in order of arrival, which lets tests look at the first
  // and the last.
  std::vector<float> energies, fills;
  int positions = 0;
  void UpdateValue(float v) override { energies.push_back(v); }
  void UpdateAlpha(float) override {}
  void UpdatePosition(float, float) override { ++positions; }
  void EnableBar() override {}
  void SetFill(float f) override { fills.push_back(f); }
};

// Counts the requests for clouds without spawning any. It sits on a child of the ship, like the
// sprite.
struct GasCounter : Component, DashGasClouds {
  int puffs = 0;
  void SpawnForDash() override { ++puffs; }
};

class AbilityTest : public MovementArena {
 protected:
  // The HUD is off while the controller is added, so `playerUI` is already set when it wakes. The
  // ship gets its tag, sprite, gas and hit points here, but no movement: each test adds its own
  // through Add.
  AbilityTest() {
    GameObject* hud = world.CreateObject("HUD");
    GameObject* playerUI = world.CreateObject("Player UI", hud);
    hudPieces = playerUI->AddComponent<DashAndReverseRecorder>();
    hud->SetActive(false);
    hud->AddComponent<UIController>()->playerUI = playerUI;
    hud->SetActive(true);
    ship = world.CreateObject("Player");
    ship->SetTag("Player");
    world.CreateObject("Sprite", ship)->AddComponent<SpriteRenderer>();
    gas = world.CreateObject("Gas", ship)->AddComponent<GasCounter>();
    hp = ship->AddComponent<PlayerHP>();
  }
  // Puts a movement on the ship and leaves it ready to fly. Both records must be set before the
  // frame below, which copies them. The position and `canMove` come after it, so the ship starts
  // from 10, a quarter of the way round, without having moved.
  template <class M, class R>
  M* Add(MovementDataBase base, const R& record) {
    auto* m = ship->AddComponent<M>();
    m->baseMovementData = base;
    m->abilityMovementData = record;
    world.Frame();  // first frame: records copied, boss found
    m->SetPositionInUnits(10);
    m->canMove = true;
    return m;
  }
  // Includes one frame, the press frame. The frames a test runs afterwards are the held ones, and
  // the counts in the tests below rely on that split.
  void Press() {
    input.Down();
    world.Frame();
  }
  // Also runs one frame, so whatever a release triggers has happened when it returns.
  void Release() {
    input.Up();
    world.Frame();
  }

  DashAndReverseRecorder* hudPieces = nullptr;
  GasCounter* gas = nullptr;
  PlayerHP* hp = nullptr;
  GameObject* ship = nullptr;
};

// Rates are per second and chosen to be whole per frame at 1/16 s. The dash speed of 32 means 2
// units a frame, against a normal top speed of 4 + 8 = 12 in the tests.
MovementDataDash DashRecord() {
  MovementDataDash d;
  d.maxEnergy = 100;
  d.energyRecoverRate = 16;  // 1 a frame
  d.energyConsumption = 32;  // 2 a frame
  d.dashSpeed = 32;
  // The two losses are taken from the normalized speed-up, which runs from 0 to 1, not from the
  // speed in units.
  d.abilityStartSpeedLoss = 0.5f;
  d.abilityEndSpeedLoss = 0.25f;
  return d;
}

// Follows one press that cannot dash through its whole hold, then a second that can. The first
// must leave no trace of a dash: no dash speed, no immunity and no gas.
TEST_F(AbilityTest, DashWithTenEnergyOrLessDoesNotDashAndNeedsAFreshPress) {
  GameObject* rig = world.CreateObject("Camera Rig");
  world.CreateObject("Main Camera", rig)->AddComponent<Camera>();
  auto* camera = rig->AddComponent<CameraController>();
  camera->dashTargetScale = 0.5f;
  auto* m = Add<PlayerMovementDash>(LinearSpeedUp(4, 8, 1), DashRecord());
  // 20 frames are 1.25 s, past the 1 s speed-up, so the ship is at full speed.
  Frames(20);
  ASSERT_EQ(m->speedUpNormalized, 1.0f);
  // Exactly the limit: a dash needs more than 10, so 10 itself must fail.
  m->_energy = 10;

  Press();
  EXPECT_TRUE(m->dashStartedThisFrame);
  EXPECT_EQ(camera->scaleTarget(), 0.5f) << "every press starts the camera's dash";
  Frames(1);  // the first held frame: no dash, a loss, and (the tank not yet marked) no refill
  EXPECT_FALSE(m->isDashing);
  EXPECT_FALSE(hp->immuneDash);
  EXPECT_EQ(m->currentSpeed, 12.0f) << "no dash speed";
  // 1 - 0.25 + 0.0625 = 0.8125: the end loss, then one frame of normal speeding up. The start loss
  // of 0.5 is not taken, because no dash began. The speed above is still the full 12, so the loss
  // shows in it later.
  EXPECT_EQ(m->speedUpNormalized, 1.0f - 0.25f + kDt);
  EXPECT_EQ(m->energy(), 10.0f);
  EXPECT_EQ(camera->scaleTarget(), 1.0f) << "and a dash that cannot run stops it";
  Frames(3);  // every further held frame loses again and refills a little
  EXPECT_FALSE(m->isDashing);
  // Four held frames so far: 1 - 1 + 0.25 = 0.25. The energy gained 1 in just the last three of
  // them, 10 + 3 = 13.
  EXPECT_EQ(m->speedUpNormalized, 1.0f - 4 * 0.25f + 4 * kDt);
  EXPECT_EQ(m->energy(), 13.0f);
  EXPECT_EQ(hudPieces->energies.back(), 13.0f);

  // Four more frames bring the tank to about 17. Without the rule of a fresh press, the ship would
  // start dashing in the middle of the hold.
  Frames(4);  // above 10 by now, yet the held press does not dash
  EXPECT_FALSE(m->isDashing);
  Release();
  EXPECT_EQ(gas->puffs, 0) << "no dash ended";
  Press();
  // The dash begins in the first held frame after the press, not in the press frame itself.
  Frames(1);
  EXPECT_TRUE(m->isDashing) << "a fresh press with more than 10 dashes";
  EXPECT_TRUE(hp->immuneDash);
  EXPECT_EQ(m->currentSpeed, 32.0f);
  EXPECT_TRUE(Tweens::IsTweening(CameraController::DASH_SHAKE_ID));
  Release();
  EXPECT_EQ(camera->scaleTarget(), 1.0f);
  EXPECT_FALSE(m->isDashing);
  EXPECT_FALSE(hp->immuneDash);
  // A dash ended by the player leaves clouds, unlike the refused press above.
  EXPECT_EQ(gas->puffs, PlayerMovementDash::GAS_CLOUDS);
}

// The 10 energy needed to start is no limit for a dash already running, which may use up
// everything.
TEST_F(AbilityTest, ADashRunsTheTankDownToZeroThenStopsWithoutGas) {
  auto* m = Add<PlayerMovementDash>(LinearSpeedUp(4, 8, 1), DashRecord());
  m->_energy = 12;
  Press();
  // The press frame costs nothing, so 12 lasts exactly six held frames. In the sixth the tank
  // reaches 0 and the dash is still on.
  Frames(6);  // 12 → 0 at 2 a frame, below the 10 a new dash needs
  EXPECT_TRUE(m->isDashing);
  EXPECT_EQ(m->energy(), 0.0f);
  float before = m->positionInUnits;
  // The frame that finds the tank empty ends the dash, while the key is still held. The ship must
  // not move a full dash step of 2 units in it.
  Frames(1);  // dry
  EXPECT_FALSE(m->isDashing);
  EXPECT_FALSE(hp->immuneDash);
  EXPECT_LT(m->currentSpeed, 32.0f);
  EXPECT_NE(m->positionInUnits, before + 32 * kDt);
  Release();
  EXPECT_EQ(gas->puffs, 0) << "a dash that ran dry ends without clouds";
}

// The ghost goes from 8 to 16 units per second within a second, always faster than the ship's 4 to
// 12. Immunity of 0.5 s lasts eight frames.
MovementDataGhost GhostRecord() {
  MovementDataGhost d;
  d.ghostOffset = 2;
  d.ghostBaseSpeed = 8;
  d.ghostBonusSpeed = 8;
  d.ghostSpeedUpTime = 1;
  d.ghostSpeedUpCurve = AnimationCurve::Linear({{0, 0}, {1, 1}});
  d.immunityTime = 0.5f;
  return d;
}

// Runs once for each direction with a new movement on the same ship, since the offset has to
// change sign with the direction.
TEST_F(AbilityTest, TheGhostStartsOffsetAheadInTheDirectionOfTravel) {
  // The ghost is made from this template at the press, so it must be registered by then.
  PlayerMovementGhost::RegisterTemplate();
  auto* attacks = ship->AddComponent<PlayerAttacks>();
  attacks->loadFromSave = false;
  for (PlayerDirection dir : {PlayerDirection::Right, PlayerDirection::Left}) {
    auto* m = Add<PlayerMovementGhost>(LinearSpeedUp(4, 8, 1), GhostRecord());
    m->direction = dir;
    Frames(2);
    Press();
    GameObject* g = m->ghost();
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->CompareTag("Ghost"));
    // Both ran one frame at the ship's speed from where the ship was at the press.
    float sign = static_cast<float>(static_cast<int>(dir));
    EXPECT_EQ(m->GetGhostPositionInUnits(), m->positionInUnits + 2 * sign) << "direction " << sign;
    // Position along the path and place in the world are kept separately, so this checks that the
    // ghost's transform matches its path position.
    ExpectNear(g->transform().position(),
               {m->GetAttachedEnemy()->GetPositionUnits(m->GetGhostPositionInUnits()).x,
                m->GetAttachedEnemy()->GetPositionUnits(m->GetGhostPositionInUnits()).y});
    EXPECT_TRUE(hp->_immuneTimed) << "a press is briefly immune";
    auto* shots = g->GetComponent<PlayerAttack>();
    ASSERT_NE(shots, nullptr) << "the ghost fires the equipped attack";
    EXPECT_TRUE(shots->isGhost);
    ASSERT_TRUE(shots->attackPosition);
    EXPECT_TRUE(shots->attackPosition->IsChildOf(*g)) << "from its own nose";
    Release();
    EXPECT_EQ(m->ghost(), nullptr);
    // The old movement must be gone before the loop adds the next one, and the frame lets the
    // removal take effect.
    world.Destroy(m);
    world.Frame();
  }
}

// A pause acts like a release, but immediately: the ship jumps to the ghost without waiting for a
// frame, and the later real release must not jump again.
TEST_F(AbilityTest, PausingDuringAGhostHoldTeleportsTheShipAtOnce) {
  PlayerMovementGhost::RegisterTemplate();
  auto* m = Add<PlayerMovementGhost>(LinearSpeedUp(4, 8, 1), GhostRecord());
  Frames(8);
  Press();
  // The speed stored at the press. The ship was still speeding up after 0.5 s, so staying at this
  // value shows that its own curve is held.
  float fixedSpeed = m->_fixedSpeed;
  Frames(4);
  EXPECT_EQ(m->currentSpeed, fixedSpeed) << "the ship keeps its press-time speed";
  EXPECT_GT(m->ghostNormalizedSpeed, 0.0f) << "the ghost speeds up";
  int presses = 0;
  // Added after the press, so it counts only what comes later: neither the pause nor the release
  // may report a press.
  m->onButtonPressed.AddListener([&] { ++presses; });
  GameObject* g = m->ghost();
  ASSERT_NE(g, nullptr);
  // Both positions are read before the pause, because the ghost is no longer there to ask
  // afterwards.
  Vector3 at = g->transform().position();
  float ghostAt = m->GetGhostPositionInUnits();

  m->PauseMovement();
  EXPECT_FALSE(m->canMove);
  EXPECT_EQ(m->positionInUnits, ghostAt);
  ExpectNear(ship->transform().position(), {at.x, at.y});
  EXPECT_EQ(m->ghost(), nullptr);
  // The movement forgets its ghost at once, but the object can be relied on to be gone from the
  // world only after a frame.
  world.Frame();
  EXPECT_EQ(world.FindWithTag("Ghost"), nullptr) << "the ghost is gone";
  Release();
  EXPECT_EQ(m->positionInUnits, ghostAt) << "the release finds no ghost: nothing moves";
  EXPECT_EQ(presses, 0);
}

// A full charge takes 16 frames and the stop 4, so the shortest hold below, with its press frame,
// outlasts the stop.
MovementDataReverse ReverseRecord() {
  MovementDataReverse d;
  d.reverseChargeTime = 1;
  d.reverseStopTime = 0.25f;
  d.reverseBoostSpeedMax = 16;
  d.reverseBoostDegradeTime = 1;
  d.reverseSpeedDownCurve = AnimationCurve::Linear({{0, 0}, {1, 1}});
  return d;
}

// The press frame counts as charging. Seven held frames make 8 / 16 = half a charge and a boost of
// 8, fifteen make a full charge and 16, and twenty-three would be 1.5 charges but stay at 16.
TEST_F(AbilityTest, ReverseBoostIsInProportionToTheCharge) {
  struct Case {
    int heldFrames;  // after the press frame
    float boost;     // right after the release frame's decay: × (1 − 1/16)
  };
  for (Case c : {Case{7, 8 * 0.9375f}, Case{15, 16 * 0.9375f}, Case{23, 16 * 0.9375f}}) {
    auto* m = Add<PlayerMovementReverse>(LinearSpeedUp(4, 8, 1), ReverseRecord());
    EXPECT_EQ(m->speedUpNormalized, 1.0f);
    PlayerDirection before = m->direction;
    // Emptied for each case, so that the first fill checked below belongs to this press.
    hudPieces->fills.clear();
    Press();
    EXPECT_TRUE(m->Charging());
    Frames(c.heldFrames);
    EXPECT_EQ(m->currentSpeed, 0.0f) << "stopped after reverseStopTime";
    EXPECT_EQ(m->normalizedSpeed, 0.0f);
    Release();
    EXPECT_FALSE(m->Charging());
    EXPECT_NE(m->direction, before);
    // The stored time is not cut at the full charge: the last case keeps 24 / 16 = 1.5 s, and just
    // the boost is limited.
    EXPECT_EQ(m->_lastCharge, (c.heldFrames + 1) * kDt);
    EXPECT_EQ(m->_boostCoefficient, c.boost) << c.heldFrames;
    EXPECT_EQ(hudPieces->fills.front(), 0.0f) << "the bar starts from an empty charge";
    EXPECT_EQ(hudPieces->fills.back(), 0.0f) << "and empties on release";
    Frames(1);
    // The speed uses the boost as the release frame left it, before this frame's own decay. The
    // base part is back at the full 12 straight away.
    EXPECT_EQ(m->currentSpeed, 12.0f + c.boost);
    world.Destroy(m);
    world.Frame();
  }
}

// Goes once round the three gears. Each gear adds its share of `maxSpeed` to the boost that is
// already there, until the first gear starts again from -2.
TEST_F(AbilityTest, TripleFirstPressReversesWithMinusTwoThenTheGearsBoost) {
  MovementDataTriple t;
  t.firstGearBoost = 0.25f;
  t.secondGearBoost = 0.5f;
  t.maxSpeed = 16;
  // Four frames at 1/16 s. From -2 to 2 that is 1 a frame, so the press frame ends at -1 and three
  // more reach 2.
  t.timeToApplyBoost = 0.25f;
  t.tripleSpeedDownCurve = AnimationCurve::Linear({{0, 0}, {1, 1}});
  auto* m = Add<PlayerMovementTriple>(LinearSpeedUp(4, 8, 1), t);
  Frames(20);
  PlayerDirection start = m->direction;
  Press();
  EXPECT_EQ(m->gear, 1);
  EXPECT_EQ(m->_boostCoefficient, -2.0f);
  EXPECT_NE(m->direction, start);
  Frames(1);
  EXPECT_EQ(m->currentSpeed, 12.0f - 2.0f) << "2 units per second below the curve";
  Release();

  Press();  // gear 2: -2 + 16 × 0.25 = 2, eased in over 4 frames
  EXPECT_EQ(m->gear, 2);
  EXPECT_EQ(m->_boostCoefficient, -1.0f);
  Frames(3);
  EXPECT_EQ(m->_boostCoefficient, 2.0f);
  EXPECT_FALSE(m->_boostApplying);
  Release();

  // Must exist before the press whose message it is to catch.
  LogCapture log;
  Press();  // gear 3: 2 + 8 = 10, no flip yet
  EXPECT_EQ(m->gear, 3);
  EXPECT_TRUE(log.Has(LogLevel::Info, "TRIPLE: Changing direction"));
  // The message comes one press earlier than the flip: the ship still travels the way the first
  // press turned it.
  EXPECT_NE(m->direction, start);
  Release();
  Press();  // back to gear 1: the flip
  EXPECT_EQ(m->gear, 1);
  EXPECT_EQ(m->direction, start);
  EXPECT_EQ(m->_boostCoefficient, -2.0f);
  // The expected text is built from the whole part of the speed with a fixed ".00", so it holds
  // because the speed is a whole number here. Speeds below 10 get a leading zero.
  EXPECT_EQ(m->ReadoutText(), "Speed: " + std::string(m->currentSpeed < 10 ? "0" : "") +
                                  std::to_string(static_cast<int>(m->currentSpeed)) + ".00\nGear 1\n-----\nBoost coef: -2.00");
}

// Checks the real data file first and then damaged copies of its text, so the test also shows that
// the file's own values pass the rules.
TEST(MovementRecordsTest, TheAbilityRecordsLoadAndABrokenValueIsNamed) {
  std::string path = std::string(RIMRIDER_SOURCE_DIR) + "/assets/player/movement.json";
  std::string error;
  auto r = MovementRecords::Load(path, &error);
  ASSERT_TRUE(r) << error;
  // A full tank must be enough to start a dash, otherwise the ability could never run.
  EXPECT_GT(r->dash.maxEnergy, PlayerMovementDash::DASH_MIN_ENERGY);
  EXPECT_EQ(r->ghost.ghost, PlayerMovementGhost::TEMPLATE);
  EXPECT_EQ(r->reverse.SpeedDownCurve(1), 1.0f);
  EXPECT_EQ(r->triple.Curve(0), 0.0f);

  std::string text = *Files::ReadText(path);
  // A key written twice is refused with its place, not silently the last one.
  std::string twice = text;
  // Replacing zero characters inserts, so the key now stands twice, in text that is otherwise well
  // formed.
  twice.replace(twice.find("\"dashSpeed\""), 0, "\"dashSpeed\": 1, ");
  EXPECT_FALSE(MovementRecords::Parse(twice, "movement.json", &error));
  EXPECT_NE(error.find("dashSpeed"), std::string::npos) << error;
  EXPECT_NE(error.find("line "), std::string::npos) << error;

  struct Case {
    std::string from, to, key;
  };
  // Four kinds of damage: a wrong type, a missing key (renamed, but reported under its right
  // name), a charge time of zero, and a curve that does not start at 0.
  for (const Case& c : {Case{"\"maxEnergy\": 100", "\"maxEnergy\": \"full\"", "dash.maxEnergy"},
                        Case{"\"ghostOffset\": 2", "\"ghostOffsetX\": 2", "ghost.ghostOffset"},
                        Case{"\"reverseChargeTime\": 0.8", "\"reverseChargeTime\": 0", "reverse.reverseChargeTime"},
                        Case{"\"tripleSpeedDownCurve\": [[0, 0]", "\"tripleSpeedDownCurve\": [[0.5, 0]",
                             "triple.tripleSpeedDownCurve"}}) {
    std::string broken = text;
    size_t at = broken.find(c.from);
    // The `from` texts must stand in the file exactly as written here, so changing those values in
    // the file means changing this table too. Without the check, replace would throw on a text
    // that was not found.
    ASSERT_NE(at, std::string::npos) << c.from;
    broken.replace(at, c.from.size(), c.to);
    EXPECT_FALSE(MovementRecords::Parse(broken, "movement.json", &error));
    // Searching backwards from position 0 can match only at the start, so the message must begin
    // with the file and the full key.
    EXPECT_EQ(error.rfind("movement.json: key \"" + c.key + "\"", 0), 0u) << error;
  }
}

}  // namespace
}  // namespace rr::test
