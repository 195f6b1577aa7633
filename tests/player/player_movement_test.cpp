// The ship's movement core: the speed-up curve, a Classic turn at full speed, negative
// positions, the button over the interface, pausing, the start positions and the equipping.
#include <gtest/gtest.h>

#include <stdexcept>

#include "fight/ArenaTestKit.h"
#include "player/MovementArenaKit.h"
#include "fight/GameState.h"
#include "platform/base/Log.h"
#include "platform/audio/AudioManager.h"
#include "platform/core/Input.h"
#include "platform/tween/AnimationCurve.h"
#include "player/MovementRecords.h"
#include "player/PlayerMovementClassic.h"
#include "player/PlayerMovementDash.h"
#include "player/PlayerMovementGhost.h"
#include "player/PlayerMovementReverse.h"
#include "player/PlayerMovementTriple.h"
#include "player/PlayerMovements.h"
#include "ui/UIController.h"

namespace rr::test {
namespace {

// A boss bar that counts its bursts.
struct BurstCounter : Component, BossHpPiece {
  // Only BurstHP leaves a trace, so a test can read how many speed reductions reached the bar. The
  // other overrides are empty because the interface demands them.
  int bursts = 0;
  void UpdateBossDisplayHP(float) override {}
  void BurstHP() override { ++bursts; }
  void Show() override {}
  void Hide() override {}
  void ShowInstant() override {}
  void HideInstant() override {}
  void SetMaxHp(float) override {}
};

// An ability that records what the button sampling handed it.
struct RecordingMovement : PlayerMovement {
  // Each Ability call overwrites all three flags, so after a frame they hold what the latest
  // sampling passed on. That is how a one-frame click can be told from a hold.
  bool click = false, hold = false, release = false;
  void Ability(bool c, bool h, bool r) override { click = c, hold = h, release = r; }
};

// Gives each test a HUD with a counting boss bar and an empty, tagged ship. The test then adds the
// movement it wants, with its own base record.
class MovementTest : public MovementArena {
 protected:
  MovementTest() {
    GameObject* hud = world.CreateObject("HUD");
    GameObject* bossUI = world.CreateObject("Boss UI", hud);
    bar = bossUI->AddComponent<BurstCounter>();
    // The HUD is inactive while UIController is added, so bossUI is already set when the object
    // becomes active again.
    hud->SetActive(false);
    hud->AddComponent<UIController>()->bossUI = bossUI;
    hud->SetActive(true);
    ship = world.CreateObject("Player");
    ship->SetTag("Player");
  }
  // The record goes in after AddComponent but before the first frame, so the movement starts with
  // it. The first frame also copies the ability record's losses, so a test that wants another loss
  // must set it after Add has returned, or the copy would overwrite it.
  template <class M>
  M* Add(MovementDataBase data) {
    auto* m = ship->AddComponent<M>();
    m->baseMovementData = data;
    world.Frame();  // first frame: the movement finds the boss
    return m;
  }

  BurstCounter* bar = nullptr;
  GameObject* ship = nullptr;
};

// In a frame the speed takes the bonus worked out the frame before, then the bonus is evaluated
// from the parameter, then the parameter climbs by kDt. After 9 frames the parameter is 9/16 =
// 0.5625, but the speed still uses the bonus of frame 8, evaluated at 7/16 = 0.4375, which gives 4
// + 0.4375 × 8 = 7.5.
TEST_F(MovementTest, SpeedClimbsAlongTheCurveToFullSpeedAfterSpeedUpTime) {
  auto* m = Add<PlayerMovementClassic>(LinearSpeedUp(4, 8, 1));
  m->canMove = true;
  Frames(1);
  EXPECT_EQ(m->currentSpeed, 4.0f) << "base speed first";
  Frames(8);  // half a second: the parameter is at 0.5625, the speed follows a frame behind
  EXPECT_EQ(m->speedUpNormalized, 0.5625f);
  EXPECT_EQ(m->currentSpeed, 4.0f + 0.4375f * 8.0f);
  EXPECT_EQ(m->normalizedSpeed, 0.4375f);
  Frames(8);  // 1 s: the parameter reaches 1 ...
  EXPECT_EQ(m->speedUpNormalized, 1.0f);
  // Frame 17 uses the bonus evaluated at 15/16, so the speed is 4 + 7.5 = 11.5. Frame 18 is the
  // first at 12.
  EXPECT_LT(m->currentSpeed, 12.0f);
  Frames(2);  // ... and the speed the frame after it was evaluated there
  EXPECT_EQ(m->currentSpeed, 12.0f);
  EXPECT_EQ(m->normalizedSpeed, 1.0f);
  Frames(10);
  EXPECT_EQ(m->currentSpeed, 12.0f) << "and stays";
  EXPECT_EQ(bar->bursts, 0);
}

TEST_F(MovementTest, ClassicPressAtFullSpeed) {
  AudioManager& audio = world.Service<AudioManager>();
  auto* m = Add<PlayerMovementClassic>(LinearSpeedUp(4, 8, 1));
  // The record's losses were copied at the first frame.
  EXPECT_EQ(m->abilityStartSpeedLoss, m->abilityMovementData.abilityStartSpeedLoss);
  EXPECT_EQ(m->hitSpeedLoss, m->abilityMovementData.hitSpeedLoss);
  EXPECT_EQ(m->abilityEndSpeedLoss, 0.0f);
  m->abilityStartSpeedLoss = 0.5f;

  m->canMove = true;
  int presses = 0;
  m->onButtonPressed.AddListener([&] { ++presses; });
  Frames(20);
  ASSERT_EQ(m->normalizedSpeed, 1.0f);
  int playing = audio.playingCount();
  float before = m->positionInUnits;

  input.Key(InputEvent::Kind::KeyDown);
  Frames(1);
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(m->direction, PlayerDirection::Right) << "flipped in the frame of the press";
  EXPECT_EQ(m->positionInUnits, before - 12.0f * kDt) << "and moved backwards at full speed";
  // Dropped from 1 to 0.5, then this frame's speed-up step added one frame of climb.
  EXPECT_EQ(m->speedUpNormalized, 0.5f + kDt);
  EXPECT_EQ(m->speedUpValue, 0.5f * 8.0f);
  EXPECT_EQ(bar->bursts, 1);
  EXPECT_EQ(audio.playingCount(), playing + 1) << "the turn is heard at full speed";

  // Held: no second press. Released and pressed again at low speed: no sound.
  Frames(2);
  input.Key(InputEvent::Kind::KeyUp);
  Frames(1);
  m->speedUpNormalized = 0;
  Frames(2);
  ASSERT_LT(m->normalizedSpeed, 0.9f);
  audio.StopAll();
  input.Key(InputEvent::Kind::KeyDown);
  Frames(1);
  EXPECT_EQ(presses, 2);
  EXPECT_EQ(m->direction, PlayerDirection::Left);
  EXPECT_EQ(audio.playingCount(), 0);
}

TEST_F(MovementTest, NegativePositionsKeepTheirSign) {
  // Base speed 16 at 0.0625 s a frame moves the ship exactly 1 unit. The bonus of 8 must not join
  // in, hence the flat curve on the next line.
  auto* m = Add<PlayerMovementClassic>(LinearSpeedUp(16, 8, 1));
  m->baseMovementData.speedUpCurve = AnimationCurve::Linear({{0, 0}, {1, 0}});  // no speed-up: 1 unit a frame
  m->direction = PlayerDirection::Right;
  m->canMove = true;
  Frames(1);
  EXPECT_EQ(m->positionInUnits, -1.0f);
  // The arena is 40 units round, so -1 unit is -1 / 40 × 360 = -9 degrees.
  EXPECT_FLOAT_EQ(m->angle, -9.0f);
  ExpectNear(ship->transform().position(), {0, 1});  // 39 units round: on the last edge
  // Forty frames make one full round: -1 - 40 = -41, and the remainder by 40 is -1 again. A wrap
  // into 0 to 40 would give 39, the same point on the edge but another number.
  Frames(40);
  EXPECT_EQ(m->positionInUnits, -1.0f) << "the remainder keeps the sign of the dividend";
  // One more unit gives -40.5, which passes the end of the round and wraps to -0.5.
  m->SetPositionInUnits(-39.5f);
  Frames(1);
  EXPECT_EQ(m->positionInUnits, -0.5f);
  ExpectNear(ship->transform().position(), {0, 0.5f});
}

TEST_F(MovementTest, ButtonOverTheInterface) {
  auto* m = Add<RecordingMovement>(LinearSpeedUp(4, 8, 1));
  m->canMove = true;
  bool overUI = true;
  // The callback holds overUI by reference, so changing the variable moves the pointer on or off
  // the interface without a new input event.
  world.input().pointerOverInterface = [&overUI](Vector2) { return overUI; };

  input.Pointer(InputEvent::Kind::PointerDown);
  Frames(1);
  EXPECT_FALSE(m->click) << "a press that begins over the interface is no click";
  EXPECT_FALSE(m->hold);
  // The ignored press must not be remembered as held either, or leaving the interface with the
  // pointer down could be taken for part of a real press.
  EXPECT_FALSE(m->_previouslyPressed);
  input.Pointer(InputEvent::Kind::PointerUp);
  Frames(1);

  overUI = false;
  input.Pointer(InputEvent::Kind::PointerDown);
  Frames(1);
  EXPECT_TRUE(m->click);
  EXPECT_TRUE(m->hold);
  // With no new event the button is still down: click lasts one frame and hold goes on.
  Frames(1);
  EXPECT_FALSE(m->click);
  EXPECT_TRUE(m->hold);
  EXPECT_FALSE(m->release);

  overUI = true;  // the held pointer slides onto a button
  Frames(1);
  EXPECT_TRUE(m->release) << "released in the first frame over the interface";
  EXPECT_FALSE(m->hold);
  Frames(1);
  EXPECT_FALSE(m->release) << "and only then";

  // The Space key and the gamepad button are the same button.
  overUI = false;
  input.queued.push_back({InputEvent::Kind::PadDown, Key::Space, {}});
  Frames(1);
  EXPECT_TRUE(m->click);
}

// A pause stops the flip and the motion together, while the speed parameter keeps climbing.
TEST_F(MovementTest, PausedStateSkipsTheMovementStepOnly) {
  struct Paused : Component, GameStateSource {
    void OnCreate() override { RegisterAs<GameStateSource>(); }
    GameState GetGameState() const override { return GameState::Paused; }
  };
  auto* m = Add<PlayerMovementClassic>(LinearSpeedUp(4, 8, 1));
  m->canMove = true;
  // The state source appears after the movement's first frame, so the movement has to find it
  // later than its start for this test to pass.
  world.CreateObject("GameManager")->AddComponent<Paused>();
  input.Key(InputEvent::Kind::KeyDown);
  Frames(4);
  EXPECT_EQ(m->positionInUnits, 0.0f);
  // The press during the pause does not turn the ship, so it still faces its starting direction.
  EXPECT_EQ(m->direction, PlayerDirection::Left);
  EXPECT_EQ(m->speedUpNormalized, 4 * kDt) << "the speed-up step still runs";
}

TEST_F(MovementTest, PausingTwiceDropsTwoAndTheNextStepClamps) {
  auto* m = Add<PlayerMovementClassic>(LinearSpeedUp(4, 8, 1));
  m->speedUpNormalized = 0.4f;
  m->canMove = true;
  // Each pause takes a full 1 off the parameter without clamping: 0.4 - 1 - 1 = -1.6. The limit to
  // 0 belongs to the speed-up step, which does not run while canMove is false.
  m->PauseMovement();
  m->PauseMovement();
  EXPECT_FALSE(m->canMove);
  EXPECT_FLOAT_EQ(m->speedUpNormalized, -1.6f);
  EXPECT_EQ(bar->bursts, 2) << "every reduction pulses the boss bar";
  Frames(3);
  EXPECT_FLOAT_EQ(m->speedUpNormalized, -1.6f) << "no step while stopped";
  m->ResumeMovement();
  Frames(1);
  // The clamp comes after the climb: -1.6 + 0.0625 is still negative and becomes exactly 0, not
  // kDt.
  EXPECT_EQ(m->speedUpNormalized, 0.0f);
  EXPECT_EQ(m->speedUpValue, 0.0f);

  // A hit takes off hitSpeedLoss instead of the full 1 of a pause: 1 - 0.25 = 0.75.
  m->hitSpeedLoss = 0.25f;
  m->speedUpNormalized = 1;
  m->SpeedReduce(SpeedReductionType::Hit);
  EXPECT_EQ(m->speedUpNormalized, 0.75f);
  EXPECT_EQ(bar->bursts, 3);
  // The cast makes a value that is no known reduction, and it has to throw rather than pass
  // silently as a loss of 0.
  EXPECT_THROW(m->SpeedReduce(static_cast<SpeedReductionType>(4)), std::out_of_range);
}

TEST_F(MovementTest, DefaultStartAndIntroFlight) {
  // The start point depends on the shape and rotation of the boss, so this test builds its own
  // world. The fixture's Frames does not advance it; w.Frame does.
  World w(Options());
  MakeBoss(w, Square5);  // rotation 45: the start point is at perimeter angle -45
  GameObject* s = w.CreateObject("Player");
  auto* m = s->AddComponent<PlayerMovementClassic>();
  w.Frame();
  m->DefaultStart();
  EXPECT_TRUE(m->canMove);
  // The square's side is 7.071, so its perimeter is 28.284, and -45 / 360 of that is -3.5355. This
  // lands on the middle of the right edge, half a side from the centre.
  EXPECT_NEAR(m->positionInUnits, -3.5355f, 1e-3f);
  ExpectNear(s->transform().position(), {3.5355f, 0});

  GameObject* s2 = w.CreateObject("Player 2");
  s2->transform().SetPosition({-20, -10, 0});
  auto* intro = s2->AddComponent<PlayerMovementClassic>();
  // The far-off last point would show at once in the final position if the flight used it instead
  // of the computed start point.
  intro->introPath = {{-10, -6, 0}, {-4, -8, 0}, {99, 99, 0}};  // the last one is replaced
  w.Frame();
  RoutineHandle flight = intro->StartRoutine(intro->AnimationStart());
  // The routine sets the perimeter position before its first wait, so it is right while the ship
  // itself is still on its way.
  EXPECT_NEAR(intro->positionInUnits, -3.5355f, 1e-3f);
  // The flight must still run after 39 frames and be over after 42, so it lasts between 2.4375 and
  // 2.625 s.
  for (int i = 0; i < 39; ++i) w.Frame();  // 2.4375 s
  EXPECT_TRUE(flight.running());
  for (int i = 0; i < 3; ++i) w.Frame();
  EXPECT_FALSE(flight.running());
  ExpectNear(s2->transform().position(), {3.5355f, 0});
  EXPECT_FALSE(intro->canMove) << "the fight flow lets it move";
}

// Each type runs on a ship of its own in one shared world, and every record gets a recognisable
// value. A record handed to the wrong ability would show up as a wrong number.
TEST(PlayerMovements, EquipsTheAuthoredTypeWithItsRecords) {
  World w;
  struct Case {
    PlayerMovementType type;
    bool (*added)(GameObject&);  // the ability's class is on the ship
  };
  // For these types the ship must end up with no movement at all, so the check asks for the common
  // base class.
  auto none = [](GameObject& s) { return s.GetComponent<PlayerMovement>() == nullptr; };
  const Case cases[] = {
      {PlayerMovementType::Classic, [](GameObject& s) { return s.GetComponent<PlayerMovementClassic>() != nullptr; }},
      {PlayerMovementType::Dash, [](GameObject& s) { return s.GetComponent<PlayerMovementDash>() != nullptr; }},
      {PlayerMovementType::Ghost, [](GameObject& s) { return s.GetComponent<PlayerMovementGhost>() != nullptr; }},
      {PlayerMovementType::Reverse, [](GameObject& s) { return s.GetComponent<PlayerMovementReverse>() != nullptr; }},
      {PlayerMovementType::Triple, [](GameObject& s) { return s.GetComponent<PlayerMovementTriple>() != nullptr; }},
      {PlayerMovementType::Teleport, none},
      {PlayerMovementType::Hop, none},
      {PlayerMovementType::Unimplemented, none}};
  for (const Case& c : cases) {
    GameObject* s = w.CreateObject("Player");
    auto* p = s->AddComponent<PlayerMovements>();
    // With loading from the save off, the movementType of the case decides what is equipped.
    p->loadFromSave = false;
    p->movementType = c.type;
    p->classicData.abilityStartSpeedLoss = 0.3f;
    p->dashData.dashSpeed = 21;
    p->ghostData.ghostOffset = 3;
    p->reverseData.reverseChargeTime = 0.7f;
    p->tripleData.maxSpeed = 13;
    p->baseData.baseSpeed = 7;
    p->introPath = {{1, 2, 0}};
    // The capture lives for one case only, so a failure message quotes a line logged by that type
    // and not by an earlier one.
    LogCapture log;
    w.Frame();
    EXPECT_TRUE(p->Started()) << ToString(c.type) << (log.lines().empty() ? "" : ": " + log.lines().front().text);
    EXPECT_TRUE(c.added(*s)) << ToString(c.type);
    EXPECT_FALSE(log.Contains("not built yet")) << ToString(c.type);
    if (PlayerMovement* m = s->GetComponent<PlayerMovement>()) {
      EXPECT_EQ(m->baseMovementData.baseSpeed, 7) << ToString(c.type);
      EXPECT_EQ(m->introPath.size(), 1u);
    }
    if (auto* m = s->GetComponent<PlayerMovementClassic>()) {
      EXPECT_EQ(m->abilityMovementData.abilityStartSpeedLoss, 0.3f);
    }
    if (auto* m = s->GetComponent<PlayerMovementDash>()) {
      EXPECT_EQ(m->abilityMovementData.dashSpeed, 21);
    }
    if (auto* m = s->GetComponent<PlayerMovementGhost>()) {
      EXPECT_EQ(m->abilityMovementData.ghostOffset, 3);
    }
    if (auto* m = s->GetComponent<PlayerMovementReverse>()) {
      EXPECT_EQ(m->abilityMovementData.reverseChargeTime, 0.7f);
    }
    if (auto* m = s->GetComponent<PlayerMovementTriple>()) {
      EXPECT_EQ(m->abilityMovementData.maxSpeed, 13);
    }
  }
  GameObject* s = w.CreateObject("Player");
  auto* p = s->AddComponent<PlayerMovements>();
  // The call is made directly rather than through a frame, so the exception for a value outside
  // the enum reaches the test itself.
  p->movementType = static_cast<PlayerMovementType>(8);
  EXPECT_THROW(p->InitializeMovement(), std::out_of_range);
}

TEST(PlayerMovements, TheAuthoredRecordsLoad) {
  std::string error;
  auto r = MovementRecords::Load(std::string(RIMRIDER_SOURCE_DIR) + "/assets/player/movement.json", &error);
  ASSERT_TRUE(r) << error;
  // The curve has to start at 0 and end at 1, so that a ship begins at its base speed and reaches
  // exactly base plus bonus.
  EXPECT_EQ(r->base.Curve(0), 0.0f);
  EXPECT_EQ(r->base.Curve(1), 1.0f);
  EXPECT_FALSE(r->introPath.empty());

  // A speed-up time of 0 is refused while parsing, and nothing is returned, although the other
  // base values are usable.
  EXPECT_FALSE(MovementRecords::Parse(R"({"base": {"baseSpeed": 8, "bonusSpeed": 8, "speedUpTime": 0,
      "speedUpCurve": [[0, 0], [1, 1]]}, "classic": {"hitSpeedLoss": 0.5, "abilityStartSpeedLoss": 0.3},
      "introPath": [[0, 0]]})", "m.json", &error));
  // Searching backwards from position 0 can match only at the start, so this is a prefix test:
  // file name and full key path are fixed, the rest of the message is free.
  EXPECT_EQ(error.rfind("m.json: key \"base.speedUpTime\": expected", 0), 0u) << error;
}

}  // namespace
}  // namespace rr::test
