// The boss HUD: segments shown by ID and used up by damage, the hit bar and the burst piece
// that falls, fades and goes, show and hide with their warnings, the pixel rule, the
// difficulty pips, and the two arena decorations.
#include <gtest/gtest.h>

#include "enemies/BossAreaScaler.h"
#include "enemies/BossHP.h"
#include "enemies/HealthTestKit.h"
#include "enemies/RotateWithPlayer.h"
#include "enemies/UI_BossDifficultyIndicator.h"
#include "enemies/UI_BossHP.h"
#include "enemies/UI_BossHpIncrement.h"
#include "fight/ArenaTestKit.h"
#include "platform/base/Log.h"
#include "platform/core/Template.h"
#include "platform/text/Text.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "player/PlayerMovement.h"

namespace rr::test {
namespace {

// One sixteenth of a second, so four frames are 0.25 s.
constexpr float kDt = 0.0625f;

// Builds a boss of 1200 HP and a boss bar by hand, with bars 200 wide and four segments, and runs
// one frame so the bar has read the boss's health. The object stays inactive until its fields are
// filled in, so the bar does not start with empty references.
class BossHudTest : public ::testing::Test {
 protected:
  BossHudTest() : world(FixedFrames(kDt)) {
    GameObject* boss = world.CreateObject("Boss");
    boss->SetTag("Boss");
    boss->AddComponent<BossHP>()->HP = 1200;
    GameObject* ui = world.CreateObject("Boss UI");
    ui->SetActive(false);
    ui->AddComponent<RectTransform>()->anchoredPosition = {0, -40};
    bar = ui->AddComponent<UI_BossHP>();
    bar->bossHideY = 100;
    bar->hpBar = Rect(ui, "Bar", 200);
    bar->hpBarHit = Rect(ui, "Hit", 200);
    bar->hpBarHit->gameObject().AddComponent<Image>();
    bar->hpText = world.CreateObject("Text", ui)->AddComponent<Text>();
    GameObject* segments = world.CreateObject("Segments", ui);
    bar->hpIncrementParent = segments;
    // One segment more than 1200 HP needs, so the tests can see the spare one hidden.
    for (int id : {0, 1, 2, 3}) {
      GameObject* s = world.CreateObject("Segment", segments);
      auto* seg = s->AddComponent<UI_BossHpIncrement>();
      seg->ID = id;
      seg->fillObject = world.CreateObject("Fill", s);
      seg->borderObject = s->AddComponent<Image>();
      // The address of an int passes for a texture. The tests only compare the pointer; it must
      // not be followed or drawn.
      seg->selectedSprite = reinterpret_cast<const TextureSource*>(&selected);
      segs.push_back(seg);
    }
    ui->SetActive(true);
    world.Frame();
  }
  RectTransform* Rect(GameObject* parent, const char* name, float width) {
    auto* r = world.CreateObject(name, parent)->AddComponent<RectTransform>();
    r->sizeDelta = {width, 10};
    return r;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame();
  }
  // Finds the falling piece by its object name; null while there is none.
  GameObject* Burst() { return world.FindObject("Hit Burst"); }

  World world;
  UI_BossHP* bar = nullptr;
  std::vector<UI_BossHpIncrement*> segs;
  int selected = 0;  // stands for the selected border sprite
};

TEST_F(BossHudTest, SegmentsFollowTheBossHealthAndDamageBurstsOffWhenASegmentIsUsedUp) {
  EXPECT_EQ(bar->_hpIncrements.size(), 3u) << "1200 / 500 = 2: IDs 0, 1, 2";
  EXPECT_FALSE(segs[3]->gameObject().activeSelf());
  // The health is shared evenly among the segments in use: 1200 / 3 = 400, not the 500 that sets
  // their number.
  EXPECT_EQ(bar->_incrementSize, 400.0f);
  EXPECT_EQ(segs[0]->borderObject->texture, segs[0]->selectedSprite);

  // The first segment covers 800 to 1200 HP, so 900 leaves 100 / 400 = 0.25 of it. The main bar
  // keeps its 200 until the burst, and the hit bar shows the lost 0.75 * 200 = 150.
  bar->UpdateBossDisplayHP(0.75f);  // 900 HP: a quarter of the first segment left
  EXPECT_EQ(bar->_currentPercentageHp, 0.25f);
  EXPECT_EQ(bar->hpBarHit->sizeDelta.x, 150.0f) << "the lost three quarters stand as the hit bar";
  EXPECT_EQ(bar->hpBar->sizeDelta.x, 200.0f);
  EXPECT_EQ(bar->hpText->text(), "HP: 900") << "the health left, not the segment's share of the whole";
  EXPECT_EQ(Burst(), nullptr);

  // 600 HP lie in the segment from 400 to 800, at 200 / 400 = 0.5. Using up a segment bursts
  // without the usual wait, and the piece is as wide as the bar's drop from 200 to 100.
  bar->UpdateBossDisplayHP(0.5f);  // 600 HP: into the second segment
  EXPECT_FALSE(segs[0]->_isFilled);
  EXPECT_FALSE(segs[0]->fillObject->activeSelf());
  EXPECT_EQ(segs[1]->borderObject->texture, segs[1]->selectedSprite);
  EXPECT_EQ(bar->hpBar->sizeDelta.x, 100.0f) << "burst at once to the new fill";
  GameObject* piece = Burst();
  ASSERT_NE(piece, nullptr);
  EXPECT_EQ(piece->GetComponent<RectTransform>()->sizeDelta.x, 0.5f * 200) << "what was lost since the bar last burst";
  EXPECT_EQ(bar->hpBarHit->sizeDelta.x, 0.0f);
  Frames(4);
  EXPECT_LT(piece->GetComponent<RectTransform>()->anchoredPosition.y, 0.0f) << "falling";
  EXPECT_LT(piece->GetComponent<Image>()->color.a, 1.0f) << "fading";
  // Ten frames since the burst, 0.625 s. The piece is freed by now, so it is looked up by name and
  // the old pointer is left alone.
  Frames(6);
  EXPECT_EQ(Burst(), nullptr) << "gone after half a second";
}

// A boss that fights in phases: one segment per phase, each ending at its threshold, so a
// 7000-HP boss of two phases never reads "HP: 6500" over a bar a quarter full.
TEST(BossHudPhasesTest, SegmentsFollowThePhaseThresholds) {
  struct Case {
    std::vector<float> thresholds;  // percent
    float fraction;                 // health left
    size_t segments;
    float fill;
    int usedUp;
  };
  for (const Case& c : std::vector<Case>{
           {{50}, 0.9f, 2, 0.8f, 0},
           {{50}, 0.5f, 2, 1.0f, 1},   // exactly at the threshold: the next phase's bar is full
           {{50}, 0.25f, 2, 0.5f, 1},
           {{60, 30}, 0.45f, 3, 0.5f, 1},
           {{60, 30}, 0.15f, 3, 0.5f, 2},
       }) {
    SCOPED_TRACE(c.fraction);
    World world(FixedFrames(kDt));
    GameObject* boss = world.CreateObject("Boss");
    boss->SetTag("Boss");
    auto* hp = boss->AddComponent<BossHP>();
    hp->HP = 7000;
    hp->phaseHpValues = c.thresholds;
    GameObject* ui = world.CreateObject("Boss UI");
    ui->AddComponent<RectTransform>();
    auto* bar = ui->AddComponent<UI_BossHP>();
    GameObject* segments = world.CreateObject("Segments", ui);
    bar->hpIncrementParent = segments;
    for (int id : {0, 1, 2, 3}) {
      auto* seg = world.CreateObject("Segment", segments)->AddComponent<UI_BossHpIncrement>();
      seg->ID = id;
    }
    world.Frame();
    EXPECT_EQ(bar->_hpIncrements.size(), c.segments);
    // Health goes down in small steps, as hits take it.
    for (float f = 1.0f; f > c.fraction + 0.001f; f -= 0.01f) bar->UpdateBossDisplayHP(f);
    bar->UpdateBossDisplayHP(c.fraction);
    EXPECT_NEAR(bar->_currentPercentageHp, c.fill, 1e-4f);
    EXPECT_EQ(bar->_incrementIndex, c.usedUp);
  }
}

TEST_F(BossHudTest, AStandingHitBarBurstsAfterTimeToBurst) {
  // 340 of the segment's 400 HP are left, 0.85, so the bar ends at 0.85 * 200 = 170 once it
  // bursts.
  bar->UpdateBossDisplayHP(0.95f);  // 1140 HP: 0.85 of the first segment
  Frames(4);
  EXPECT_EQ(Burst(), nullptr) << "0.25 s < 0.3 s";
  // The fifth frame brings the wait to 0.3125 s, past the 0.3 s.
  Frames(1);
  EXPECT_NE(Burst(), nullptr);
  EXPECT_EQ(bar->hpBar->sizeDelta.x, 170.0f);
}

TEST_F(BossHudTest, ShowAndHideWarnWhenAlreadyThere) {
  LogCapture log;
  RectTransform* r = bar->gameObject().GetComponent<RectTransform>();
  // The bar starts out showing, so the first Show already warns.
  bar->Show();
  EXPECT_TRUE(log.Has(LogLevel::Warning, "Attempted to show BossHP UI element while already showing"));
  bar->Hide();
  // Hide slides over several frames; 0.625 s is enough to reach bossHideY. The instant calls below
  // need no frame.
  Frames(10);
  EXPECT_NEAR(r->anchoredPosition.y, 100, 1e-3f);
  bar->HideInstant();
  EXPECT_TRUE(log.Has(LogLevel::Warning, "Attempted to hide BossHP UI element while already hidden"));
  bar->ShowInstant();
  // The height the fixture gave the object before the bar woke is its shown position.
  EXPECT_EQ(r->anchoredPosition.y, -40.0f);
  EXPECT_TRUE(bar->_isShowing);
}

TEST(BossHudRules, ThePixelRule) {
  struct Case {
    float firstMinusThird, width;
    int skip;
  };
  // The negative rows fit 2 plus the quotient cut toward zero: -400 / 200 = -2 gives 0, while -190
  // / 200 cuts to 0 and gives 2. The result can be negative, as the -800 row shows.
  for (Case c : {Case{800, 200, 0}, Case{600, 200, 1}, Case{-200, 200, 1}, Case{-400, 200, 0}, Case{-800, 200, -2},
                 Case{-190, 200, 2}})
    EXPECT_EQ(UI_BossHP::SkipEveryPixels(c.firstMinusThird, c.width), c.skip) << c.firstMinusThird;
}

TEST(BossHudRules, DifficultyPipsShowTheFirstDAndRefuseOutsideOneToTen) {
  World world;
  auto* ind = world.CreateObject("Difficulty")->AddComponent<UI_BossDifficultyIndicator>();
  for (int i = 0; i < 10; ++i) ind->difficultyBlocks.emplace_back(world.CreateObject("Pip"));
  auto shown = [&] {
    int n = 0;
    // Adds 1 for each active pip, since the bool counts as 0 or 1.
    for (auto& p : ind->difficultyBlocks) n += p->activeSelf();
    return n;
  };
  ind->SetDifficulty(10);
  EXPECT_EQ(shown(), 10);
  ind->SetDifficulty(3);
  EXPECT_EQ(shown(), 3);
  EXPECT_TRUE(ind->difficultyBlocks[2]->activeSelf());
  EXPECT_FALSE(ind->difficultyBlocks[3]->activeSelf());
  LogCapture log;
  // Both values lie just outside the range. Each logs one error and leaves the three pips from
  // before.
  ind->SetDifficulty(0);
  ind->SetDifficulty(11);
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
  EXPECT_TRUE(log.Has(LogLevel::Error, "Attempted to set difficulty of level to an int value outside [1,10]"));
  EXPECT_EQ(shown(), 3);
}

// Fills in Ability with nothing so that a PlayerMovement can be created; the test needs only its
// direction.
struct StillMovement : PlayerMovement {
  void Ability(bool, bool, bool) override {}
};

TEST(BossHudRules, TheArenaDecorationsFollowTheShapeSizeAndTheShipsDirection) {
  World world(FixedFrames(kDt));
  BossPathGenerator* g = MakeBoss(world, Square5);
  auto* scaler = world.CreateObject("Area", &g->gameObject())->AddComponent<BossAreaScaler>();
  auto* ship = world.CreateObject("Player")->AddComponent<StillMovement>();
  auto* spin = world.CreateObject("Rings")->AddComponent<RotateWithPlayer>();
  spin->player = ship;
  world.Frame();
  // The scale is the shape's size over 12: 5 / 12 here, and 24 / 12 = 2 after the size changes, so
  // the size is read again while running.
  EXPECT_FLOAT_EQ(scaler->transform().localScale().x, 5.0f / 12.0f);
  EXPECT_GT(spin->currentSpeed, 0.0f) << "running Left";
  float z = spin->transform().localEulerAngles().z;
  g->size = 24;
  ship->direction = PlayerDirection::Right;
  world.Frame();
  EXPECT_FLOAT_EQ(scaler->transform().localScale().y, 2.0f);
  // The target flips with the ship's direction, and one frame is enough to carry the current speed
  // below zero, so the angle falls.
  EXPECT_EQ(spin->targetSpeed, -100.0f);
  EXPECT_LT(spin->currentSpeed, 0.0f);
  EXPECT_LT(spin->transform().localEulerAngles().z, z) << "turning back";
}

}  // namespace
}  // namespace rr::test

namespace rr::test {
namespace {

// Follows the whole way from a named UI event through the UIController and its bossUI to a bar
// made from the registered template. The boss must exist with its health set before the first
// frame, in which the bar chooses its segments.
TEST(BossHudTemplate, TheBusReachesTheBarBuiltFromTheTemplate) {
  World world(FixedFrames(kDt));
  GameObject* boss = world.CreateObject("Boss");
  boss->SetTag("Boss");
  boss->AddComponent<BossHP>()->HP = 2000;  // 2000 / 500 = 4: IDs 0 to 3
  UI_BossHP::RegisterTemplate();
  GameObject* hud = world.CreateObject("HUD");
  GameObject* bossUI = world.CreateObject("Boss UI", hud);
  Instantiate(*Templates::Find(UI_BossHP::TEMPLATE), bossUI);
  hud->SetActive(false);
  auto* ui = hud->AddComponent<UIController>();
  ui->bossUI = bossUI;
  hud->SetActive(true);
  world.Frame();
  // The bar sits below bossUI and not on it, so it is found through the children.
  auto* bar = bossUI->GetComponentInChildren<UI_BossHP>();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->_hpIncrements.size(), 4u);
  ui->TriggerUIEvent("bossHp", 0.9f);  // 1800 HP: still the first of four 500-HP segments
  EXPECT_TRUE(bar->_hpIncrements[0]->_isFilled);
  // The second segment covers 1000 to 1500 HP, so 1400 fills 400 / 500 = 0.8 of it. The template's
  // bar is 480 wide and its width is cut to whole pixels: 384.
  ui->TriggerUIEvent("bossHp", 0.7f);  // 1400 HP: into the second
  EXPECT_FALSE(bar->_hpIncrements[0]->_isFilled);
  EXPECT_EQ(bar->hpBar->sizeDelta.x, static_cast<float>(static_cast<int>(0.8f * 480)));
}

}  // namespace
}  // namespace rr::test
