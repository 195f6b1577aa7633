// The control moves in fights built from level folders: what each does on its first frame, which
// remove themselves, what a clear leaves alone, the boss text's timing, and the won sequence's
// timed calls into the camera.
#include <gtest/gtest.h>

#include "enemies/BossHP.h"

#include "fight/Boss.h"
#include "fight/BossText.h"
#include "fight/FightSceneKit.h"
#include "fight/FightSettings.h"
#include "fight/ZoomCamera.h"
#include "platform/base/Log.h"
#include "platform/text/Text.h"
#include "platform/ui/Image.h"

namespace rr::test {
namespace {

/// A camera controller that keeps its zoom and notes every call with the game time.
struct TestCamera : Component, CameraControl {
  // Zoom changes are stored here and not noted in the call list, so tests can count the timed
  // calls without zoom steps mixed in.
  float zoom = 1;
  std::vector<std::pair<std::string, double>> calls;
  // Registering under the interface lets the moves find this component by the interface alone,
  // without knowing the test type.
  void OnCreate() override { RegisterAs<CameraControl>(); }
  // The noted time is the world's clock, not the time since some event, so a test subtracts its
  // own starting moment.
  void Note(const std::string& what) { calls.emplace_back(what, world().time().time); }
  void Freeze(float s) override { Note("Freeze " + FloatToString(s)); }
  void SetTargetScale(float scale, float s) override { Note("SetTargetScale " + FloatToString(scale) + " " + FloatToString(s)); }
  void SetRotation(float d, float s) override { Note("SetRotation " + FloatToString(d) + " " + FloatToString(s)); }
  void SetTargetMode(GameObject* t) override { Note("SetTargetMode " + (t ? t->name() : std::string("none"))); }
  void SetCombatMode() override { Note("SetCombatMode"); }
  float GetZoom() const override { return zoom; }
  void SetZoom(float z) override { zoom = z; }
  Object* ZoomTarget() override { return this; }
};

struct TestPalettes : Component, PaletteControl {
  std::vector<int32_t> asked;
  void OnCreate() override { RegisterAs<PaletteControl>(); }
  // The expectations run inside each call, so any palette change that asks to be instant or forced
  // fails the test that caused it.
  void TransitionPaletteCheap(int32_t id, bool instant, bool force) override {
    EXPECT_FALSE(instant);
    EXPECT_FALSE(force);
    asked.push_back(id);
  }
  Color EnemyColor() const override { return Color::Grey(0.6f); }
  Color BackgroundColor() const override { return Color::Grey(0); }
};

// A test calls Fight first: it writes the phase, starts the fight and then swaps in the camera and
// palette doubles. Only after that are the two pointers usable, and the world owns what they point
// to.
class ControlMoveTest : public FightTest {
 protected:
  /// Starts a restarted fight (no intro: the clock runs from the first frame) on this phase.
  void Fight(const std::string& moves) {
    // The phase file has to be on disk before the fight starts, because the moves are built from
    // it.
    Phase(0, moves);
    Start(3, false);
    // The test's controller stands in for the scene's: the moves reach whichever is registered.
    if (CameraControl* real = world->Find<CameraControl>()) world->Unregister<CameraControl>(real);
    // The scene's controller has been unregistered by now, so a lookup by interface can only give
    // this one.
    camera = world->CreateObject("Camera Controller")->AddComponent<TestCamera>();
    if (PaletteControl* real = world->Find<PaletteControl>()) world->Unregister<PaletteControl>(real);
    palettes = world->CreateObject("Palette Manager")->AddComponent<TestPalettes>();
  }
  /// The objects under the attacks holder.
  size_t HolderChildren() const {
    GameObject* holder = world->FindWithTag("AttacksHolder");
    return holder ? holder->children().size() : 0;
  }
  TestCamera* camera = nullptr;
  TestPalettes* palettes = nullptr;
};

TEST_F(ControlMoveTest, OneShotMovesRemoveThemselvesAndTheOthersStay) {
  Fight(R"([{"Tick": 0.1, "Type": "TransitionPalette", "PaletteId": 4},
            {"Tick": 0.2, "Type": "MoveBoss", "X": 2, "Y": -1},
            {"Tick": 0.3, "Type": "ZoomCamera", "TimeToZoom": 0.5, "ZoomTo": 3},
            {"Tick": 0.4, "Type": "BossInitializer", "EnemyScale": 2, "TimeToScale": 0.5},
            {"Tick": 10, "Type": "ClearAttacks"}])");
  // The ship rides the moved outline and hits the boss; its punches would hide the scale.
  world->FindWithTag("Boss")->GetComponent<BossHP>()->SetImmune(true);
  Run(2);
  EXPECT_EQ(HolderChildren(), 5u);
  Run(60);
  EXPECT_EQ(palettes->asked, std::vector<int32_t>{4});
  EXPECT_EQ(world->FindWithTag("Boss")->transform().position(), (Vector3{2, -1, 0}));
  EXPECT_FLOAT_EQ(camera->zoom, 3);
  GameObject* sprite = world->FindWithTag("Boss")->FindChild("Sprite");
  EXPECT_NEAR(sprite->transform().localScale().x, 2.0f, 1e-4f);
  // TransitionPalette and ZoomCamera are gone; MoveBoss, BossInitializer and the dormant clear stay.
  EXPECT_EQ(HolderChildren(), 3u);
}

// A duration of 0 has no steps to interpolate over, so the target value is set directly and the
// move still removes itself.
TEST_F(ControlMoveTest, AZoomOfNoTimeIsImmediate) {
  Fight(R"([{"Tick": 0, "Type": "ZoomCamera", "TimeToZoom": 0, "ZoomTo": 1.5}])");
  Run(4);
  EXPECT_FLOAT_EQ(camera->zoom, 1.5f);
  EXPECT_EQ(HolderChildren(), 0u);
}

// The run stops about half a second after the clear, long before the text's own end near 6 s and
// before the move at 3 s. Anything missing at that point was taken by the clear.
TEST_F(ControlMoveTest, AClearLeavesDormantMovesAndBossTextsAlone) {
  Fight(R"([{"Tick": 0.1, "Type": "BossText", "Text": "hello", "ActiveTime": 5},
            {"Tick": 0.5, "Type": "ClearAttacks"},
            {"Tick": 3, "Type": "MoveBoss", "X": 1, "Y": 1}])");
  LogCapture log;
  Run(60);
  EXPECT_TRUE(log.Has(LogLevel::Info, "Clearing attacks!"));
  EXPECT_EQ(HolderChildren(), 1u) << "the clear removed itself; the dormant MoveBoss stays";
  // A waiting move is an inactive object in the holder, and that is what sets it apart from an
  // attack in play.
  EXPECT_FALSE(world->FindWithTag("AttacksHolder")->children().front()->activeSelf());
  BossText* text = world->FindObjectOfType<BossText>();
  ASSERT_NE(text, nullptr) << "the boss text lives under the HUD root";
  // About four seconds have now passed in all, which is beyond the waiting move's tick at 3 s.
  Run(3 * 60);
  EXPECT_EQ(world->FindWithTag("Boss")->transform().position(), (Vector3{1, 1, 0})) << "the dormant move still fires";
}

TEST_F(ControlMoveTest, ABossTextFadesInStaysAndGoes) {
  Fight(R"([{"Tick": 0, "Type": "BossText", "Text": "hello", "ActiveTime": 2}])");
  ASSERT_TRUE(RunUntil([&] { return world->FindObjectOfType<BossText>() != nullptr; }));
  BossText* text = world->FindObjectOfType<BossText>();
  Ref<GameObject> obj = &text->gameObject();
  Run(2);
  const double shown = world->time().time;
  EXPECT_EQ(text->localizedText.entry().table, "Boss Text");
  EXPECT_EQ(text->localizedText.entry().key, "hello");
  // Centred above the place of the player's health bar (anchored y 40, height 24).
  auto* rt = obj->GetComponent<RectTransform>();
  EXPECT_EQ(rt->anchoredPosition.x, 0);
  EXPECT_FLOAT_EQ(rt->anchoredPosition.y, 40 + 12 + BossText::ROW_GAP + rt->rect().height() / 2);
  RunUntil([&] { return world->time().time - shown >= 1.0; });
  EXPECT_FLOAT_EQ(text->textDisplay->color.a, 1.0f);
  EXPECT_FLOAT_EQ(text->background->color.a, BossText::BACKGROUND_ALPHA);
  RunUntil([&] { return world->time().time - shown >= 2.5; });
  ASSERT_TRUE(obj);
  EXPECT_LT(text->textDisplay->color.a, 1.0f);
  EXPECT_TRUE(RunUntil([&] { return !obj; }, 40)) << "gone at ActiveTime + 1 s";
  EXPECT_NEAR(world->time().time - shown, 3.0, 0.1);
}

TEST_F(ControlMoveTest, ABossTextShorterThanItsFadeNeverShowsFully) {
  Fight(R"([{"Tick": 0, "Type": "BossText", "Text": "hi", "ActiveTime": 0.2}])");
  ASSERT_TRUE(RunUntil([&] { return world->FindObjectOfType<BossText>() != nullptr; }));
  BossText* text = world->FindObjectOfType<BossText>();
  Ref<GameObject> obj = &text->gameObject();
  Run(1);
  const double shown = world->time().time;
  float most = 0;
  // The object is tested before its alpha is read, since the frame at the end of the previous pass
  // may have destroyed it. The 2 s limit ends the loop if it never goes.
  while (obj && world->time().time - shown < 2) {
    most = std::max(most, text->textDisplay->color.a);
    world->Frame();
  }
  EXPECT_LT(most, 1.0f);
  // Removal still comes one second after the active time, 0.2 + 1 = 1.2 s, even though the fade-in
  // was cut short.
  EXPECT_NEAR(world->time().time - shown, 1.2, 0.1);
}

TEST_F(ControlMoveTest, TheEndOfTheFightRemovesABossText) {
  Fight(R"([{"Tick": 0, "Type": "BossText", "Text": "hi", "ActiveTime": 5}])");
  ASSERT_TRUE(RunUntil([&] { return world->FindObjectOfType<BossText>() != nullptr; }));
  Run(2);
  gm()->SetGameStateOver(true);
  // One frame is enough: the end of the fight removes the text at once, with no fade, although
  // most of its 5 s remain.
  Run(1);
  EXPECT_EQ(world->FindObjectOfType<BossText>(), nullptr);
}

TEST_F(ControlMoveTest, TheWonSequenceCallsTheCameraOnTime) {
  Fight(R"([{"Tick": 0, "Type": "MoveBoss", "X": 0, "Y": 0}])");
  Run(30);
  GameObject* ship = world->FindWithTag("Player");
  // The position is copied before the fight ends because the sequence moves the ship, and its
  // final place is worked out from where it started.
  const Vector3 p = ship->transform().position();
  const double end = world->time().time;
  gm()->SetGameStateOver(true);
  ASSERT_TRUE(RunUntil([&] { return gm()->sequenceEnded(); }));
  // Exactly three calls are expected, so an extra or repeated camera call fails here before the
  // order is examined.
  ASSERT_EQ(camera->calls.size(), 3u);
  EXPECT_EQ(camera->calls[0].first, "Freeze 0.1");
  // Times count from the moment the fight is over, and 0.03 s allows for almost two frames of
  // delay.
  EXPECT_NEAR(camera->calls[0].second - end, 0.70, 0.03);
  EXPECT_EQ(camera->calls[1].first, "SetTargetScale 1.8 0.1");
  EXPECT_EQ(camera->calls[2].first, "SetRotation 20 0.15");
  EXPECT_NEAR(camera->calls[2].second - end, 1.15, 0.03);
  // The ship ends 35 units out along its direction; the boss sprite is switched off.
  const Vector3 out = Vector3(p.x, p.y, 0).normalized() * -35.0f;
  // The factor is negative, so the ship ends on the far side of the centre: one at (0, -4) has
  // direction (0, -1) and finishes at (0, 35).
  EXPECT_NEAR(ship->transform().position().x, out.x, 1e-3f);
  EXPECT_NEAR(ship->transform().position().y, out.y, 1e-3f);
  EXPECT_FALSE(world->FindWithTag("Boss")->FindChild("Sprite")->activeSelf());
}

TEST(FightSettingsTest, BadValuesFallBackOneByOne) {
  LogCapture log;
  FightSettings s = FightSettings::Parse(
      R"({"gameType": "Tutorial", "bossHp": 250, "phaseHpValues": [60, 20], "attack": "Juggle", "movement": "Reverse"})",
      "fight.json", 3);
  EXPECT_EQ(s.gameType, GameType::Tutorial);
  EXPECT_EQ(s.attack, PlayerAttackType::Juggle);
  EXPECT_EQ(s.movement, PlayerMovementType::Reverse);
  EXPECT_EQ(s.bossHp, 250);
  EXPECT_EQ(s.phaseHpValues, (std::vector<float>{60, 20}));
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);

  struct Case {
    const char* text;
    const char* warning;
  };
  for (const Case& c : std::vector<Case>{
           {R"({"gameType": "Arcade"})", "fight.json: line 1, column 2: key \"gameType\": \"Arcade\" is not"},
           {R"({"bossHp": 0})", "fight.json: line 1, column 2: key \"bossHp\": 0 is not"},
           {R"({"bossHp": 2.5})", "fight.json: line 1, column 2: key \"bossHp\": 2.5 is not"},
           {R"({"phaseHpValues": [40, 60]})", "fight.json: line 1, column 2: key \"phaseHpValues\": [40,60] is not"},
           {R"({"phaseHpValues": [100]})", "fight.json: line 1, column 2: key \"phaseHpValues\": [100] is not"},
           {R"({"cameraZoom": -1})", "fight.json: line 1, column 2: key \"cameraZoom\": -1 is not"},
           {R"({"attack": "Laser"})", "fight.json: line 1, column 2: key \"attack\": \"Laser\" is not an attack module name"},
           {R"({"attack": "Unimplemented"})", "fight.json: line 1, column 2: key \"attack\": \"Unimplemented\" is not"},
           {R"({"movement": "Hop"})", "fight.json: line 1, column 2: key \"movement\": \"Hop\" is not a movement module name"},
           {R"({"movement": 2})", "fight.json: line 1, column 2: key \"movement\": 2 is not a movement module name"},
           {R"({"bosHp": 5})", "fight.json: line 1, column 2: key \"bosHp\" is not a fight setting; skipped"},
           {R"([1])", "fight.json: expected an object"},
       }) {
    log.Clear();
    FightSettings d = FightSettings::Parse(c.text, "fight.json", 3);
    EXPECT_TRUE(log.Contains(c.warning)) << c.text;
    EXPECT_EQ(d.bossHp, FightSettings::DEFAULT_HP) << c.text;
    EXPECT_EQ(d.gameType, GameType::Campaign) << c.text;
    EXPECT_EQ(d.phaseHpValues.size(), 2u) << c.text;
  }
  EXPECT_EQ(FightSettings::EvenThresholds(4), (std::vector<float>{75, 50, 25}));
  EXPECT_TRUE(FightSettings::EvenThresholds(1).empty());
}

}  // namespace
}  // namespace rr::test
