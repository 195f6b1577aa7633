// Scene switching at a fixed frame time: SceneMng's fade, switch and fade back at exact frames
// (also with the game stopped), its single kept instance, the map-to-level transition, the
// level-loading sequence with its held background load, a level missing from the table, the
// loading scene as built, and the end-of-level text screen.
#include <gtest/gtest.h>

#include "enemies/HealthTestKit.h"
#include "fight/LevelLookup.h"
#include "fight/LevelLoadingSequence.h"
#include "fight/NG_FinishLevel1.h"
#include "fight/PreloadScene.h"
#include "fight/SceneMng.h"
#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/text/Localization.h"
#include "platform/text/Text.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "presentation/CameraController.h"
#include "progress/DataManager.h"
#include "progress/SaveTestKit.h"

namespace rr::test {
namespace {

// All tests in this file count time in these frames, so 0.3 s is 6 frames and 0.5 s is 10.
constexpr float kDt = 0.05f;  // a frame, seconds

/// Test scenes that leave a marker object named after themselves.
void RegisterMarkerScene(const std::string& name) {
  // The name is captured by value because the builder runs later, at scene load, when the string
  // passed in may already be gone.
  Scenes::Register(name, [name](World& w) { w.CreateObject("in " + name); });
}

// Pairs each id with the name the fixtures register marker scenes under: 12 becomes
// "test_level_12". An id whose marker scene is not registered would have nothing to switch to.
LevelLookup Table(std::vector<int> ids) {
  LevelLookup t;
  for (int id : ids) t.levelDict.push_back({id, "test_level_" + std::to_string(id), {}});
  return t;
}

class SceneSwitchingTest : public ::testing::Test {
 protected:
  SceneSwitchingTest() : world(FixedFrames(kDt)) {
    for (const char* s : {"test_start", "m_MissionSelect", "test_level_1", "test_level_12"}) RegisterMarkerScene(s);
    // A bare marker stands under the loading scene's name, so these tests see the arrival there
    // without a loading sequence running on to a level.
    Scenes::Register(SceneMng::LOADING_SCENE, [](World& w) { w.CreateObject("in loading"); });
    world.LoadSceneNow("test_start");
    SceneMng::AddTo(world);
    mng = world.Find<SceneMng>();
    // One frame passes before any test body begins, so the frame counts in the tests start after
    // it.
    world.Frame();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame();
  }
  float Overlay() const { return mng->fadeImg->color.a; }

  World world;
  SceneMng* mng = nullptr;
};

// The 0.3 s fade-in takes 6 frames and the 0.1 s fade-out 2, so the whole switch is over on frame
// 8. With timeScale 0 the counts must be the same, which means the fade cannot run on scaled time.
TEST_F(SceneSwitchingTest, LoadSceneSwitchesAfterTheFadeInAndClearsAfterTheFadeOut) {
  for (float timeScale : {1.0f, 0.0f}) {  // a switch asked for while the game is stopped plays the same
    // The first pass ends in m_MissionSelect, so each pass has to go back to the start scene
    // before it can observe a switch.
    world.LoadSceneNow("test_start");
    world.time().timeScale = timeScale;
    // Created anew in each pass, so the warning checked below must come from this pass and not
    // from the one before.
    LogCapture log;
    mng->LoadScene("m_MissionSelect", 0.3f, 0.1f);
    Frames(5);  // 0.25 s
    EXPECT_EQ(world.activeScene(), "test_start") << timeScale;
    EXPECT_GT(Overlay(), 0.5f);
    world.Frame();  // 0.3 s: opaque, and the switch at the end of this frame
    EXPECT_EQ(world.activeScene(), "m_MissionSelect") << timeScale;
    EXPECT_NE(world.FindObject("in m_MissionSelect"), nullptr);
    // The overlay is still fully opaque on the frame of the switch, which keeps the change of
    // scene hidden.
    EXPECT_EQ(Overlay(), 1.0f);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Called SetLowPasFilter()"));
    world.Frame();  // 0.35 s
    EXPECT_GT(Overlay(), 0.0f);
    EXPECT_TRUE(mng->fading());
    world.Frame();  // 0.4 s: clear again
    EXPECT_EQ(Overlay(), 0.0f) << timeScale;
    EXPECT_FALSE(mng->fading());
    // A clear overlay still covers the screen, so it must stop being a raycast target or it would
    // take the pointer input meant for the scene beneath.
    EXPECT_FALSE(mng->fadeImg->raycastTarget);
    EXPECT_EQ(world.Find<SceneMng>(), mng);  // it lived through the switch
    EXPECT_EQ(world.Find<SceneSwitcher>(), static_cast<SceneSwitcher*>(mng));
  }
}

TEST_F(SceneSwitchingTest, ASecondSceneMngRemovesItselfAndTheFirstKeepsServing) {
  // The copy is renamed so that the lookup by name below can tell it from the first manager.
  Instantiate(*Templates::Find(SceneMng::TEMPLATE), nullptr)->SetName("second");
  world.Frame();
  EXPECT_EQ(world.FindObject("second"), nullptr);
  EXPECT_EQ(world.Find<SceneMng>(), mng);
  // One frame is enough here: the tutorial goes to the loading scene without a timed fade before
  // the switch.
  mng->LoadTutorial();
  world.Frame();
  EXPECT_EQ(world.activeScene(), SceneMng::LOADING_SCENE);
}

TEST_F(SceneSwitchingTest, TheLevelTransitionGrowsTheNodeCopyThenLoads) {
  Templates::Register({"test_node", [](GameObject& root) {
                         root.AddComponent<RectTransform>();
                         root.world().CreateObject("Checkmark", &root);
                       }});
  GameObject* map = world.CreateObject("Map UI");
  map->SetTag(SceneMng::MAP_UI_TAG);
  GameObject* node = world.CreateObject("Node 3");
  GameObject* check = world.CreateObject("Checkmark", node);
  // The node's checkmark is at half scale while the template's is left at its default, so reading
  // 0.5 on the copy shows that the scale was carried over from the node.
  check->transform().SetLocalScale({0.5f, 0.5f, 1});
  mng->levelNodeUi = "test_node";
  // Half a second is 10 frames: 2 and 7 run below with the start scene still active, and the tenth
  // switches.
  mng->timeToLoadLevel = 0.5f;
  mng->finalNodeSize = 10;
  // The second argument names no registered scene. The transition still ends in the loading scene,
  // so the destination does not depend on it.
  mng->LoadLevel(node, "ignored");
  ASSERT_EQ(map->children().size(), 1u);
  GameObject* copy = map->children().front();
  EXPECT_EQ(copy->FindChild("Checkmark")->transform().localScale().x, 0.5f);
  Frames(2);  // 0.1 s: the checkmark is gone
  EXPECT_NEAR(copy->FindChild("Checkmark")->transform().localScale().x, 0, 1e-5f);
  Frames(7);
  EXPECT_EQ(world.activeScene(), "test_start");
  world.Frame();  // 0.5 s
  EXPECT_EQ(world.activeScene(), SceneMng::LOADING_SCENE);

  // Without a node template there is nothing to grow: straight on, and said so.
  world.LoadSceneNow("test_start");
  mng->levelNodeUi = "no such template";
  LogCapture log;
  mng->LoadLevel(world.CreateObject("Node"), "");
  world.Frame();
  EXPECT_EQ(world.activeScene(), SceneMng::LOADING_SCENE);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

class LoadingSequenceTest : public TempDataDir {
 protected:
  void SetUp() override {
    TempDataDir::SetUp();
    world = std::make_unique<World>(FixedFrames(kDt));
    for (const char* s : {"test_start", "test_level_0", "test_level_1", "test_level_12"}) RegisterMarkerScene(s);
    world->LoadSceneNow("test_start");
  }
  void TearDown() override {
    world.reset();
    TempDataDir::TearDown();
  }
  /// A loading sequence on `table` that waits for LoadLevel(); a DataManager at `level` unless -1.
  LevelLoadingSequence* Sequence(const LevelLookup& table, int level) {
    // With -1 no DataManager is created at all, which is how the fallback level gets tested.
    if (level >= 0) {
      auto* data = world->CreateObject("DataManager")->AddComponent<DataManager>();
      data->SetLastLevelAttemptedIndex(level);
    }
    GameObject* obj = world->CreateObject("Loading");
    // Kept inactive until the fields are set, so the sequence does not start with an empty table,
    // no label or the default show time.
    obj->SetActive(false);
    label = world->CreateObject("Name", obj)->AddComponent<Text>();
    auto* seq = obj->AddComponent<LevelLoadingSequence>();
    // Only the address is stored, so callers must pass a named table that outlives the frames they
    // run, not a temporary.
    seq->levelDict = &table;
    seq->levelLabel = label;
    seq->showTime = -1;
    obj->SetActive(true);
    return seq;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Frame();
  }

  std::unique_ptr<World> world;
  Text* label = nullptr;
};

TEST_F(LoadingSequenceTest, TheLevelLoadsInTheBackgroundAndSwitchesOnlyWhenLetIn) {
  const LevelLookup table = Table({0, 1, 12});
  LevelLoadingSequence* seq = Sequence(table, 12);
  world->Frame();
  EXPECT_EQ(seq->levelId(), 12);
  EXPECT_EQ(seq->sceneName(), "test_level_12");
  EXPECT_EQ(label->text(), world->Service<Localization>().Get({"Level Name", "12"}));
  // Guards the comparison above, which would also pass if both strings were empty.
  EXPECT_NE(label->text(), "");
  // Euler angles can read as 350 for a tilt of -10. DeltaAngle gives the signed value, so the 5 to
  // 15 degree range can be checked for a tilt to either side.
  const float tilt = Mathf::DeltaAngle(0, seq->transform().localEulerAngles().z);
  EXPECT_GE(std::fabs(tilt), 5 - 1e-4f);
  EXPECT_LE(std::fabs(tilt), 15 + 1e-4f);

  Frames(100);  // held: the load is ready but never reports done
  EXPECT_EQ(world->activeScene(), "test_start");
  const SceneLoad* load = seq->gameObject().GetComponent<PreloadScene>()->asyncOperation();
  ASSERT_NE(load, nullptr);
  EXPECT_FALSE(load->isDone);
  EXPECT_FLOAT_EQ(load->progress, 0.9f);

  seq->LoadLevel();
  world->Frame();
  EXPECT_EQ(world->activeScene(), "test_level_12");
  EXPECT_NE(world->FindObject("in test_level_12"), nullptr);
}

TEST_F(LoadingSequenceTest, WithoutADataManagerLevelOneIsLoaded) {
  const LevelLookup table = Table({1});
  LogCapture log;
  LevelLoadingSequence* seq = Sequence(table, -1);
  world->Frame();
  EXPECT_TRUE(log.Has(LogLevel::Warning, "Couldn't find DataManager, setting LastAttemptedLevel to 1"));
  EXPECT_EQ(seq->sceneName(), "test_level_1");
}

TEST_F(LoadingSequenceTest, ALevelMissingFromTheTableLoadsNothingAndSaysSo) {
  const LevelLookup table = Table({0, 1});
  // Capturing starts before the sequence is built, so a warning logged on activation is caught as
  // well as one from the first frame.
  LogCapture log;
  LevelLoadingSequence* seq = Sequence(table, 12);
  world->Frame();
  EXPECT_TRUE(log.Has(LogLevel::Warning, "LevelLoadingSequence: level 12 is not in the level table; no level is loaded"));
  EXPECT_EQ(seq->sceneName(), "");
  EXPECT_EQ(seq->gameObject().GetComponent<PreloadScene>()->asyncOperation(), nullptr);
  // Letting the level in with no load under way must do nothing: there is no operation to release,
  // and the start scene stays.
  seq->LoadLevel();
  Frames(5);
  EXPECT_EQ(world->activeScene(), "test_start");
}

TEST_F(LoadingSequenceTest, TheBuiltLoadingSceneJittersItsCameraAndGoesOnByItself) {
  // The scene builder is not handed a table, so the test table is made the default before the
  // scene loads. The default is shared by the whole process and is set from the asset table again
  // at the end.
  LevelLookup::SetDefault(Table({0, 1}));
  Scenes::Register(LevelLoadingSequence::SCENE, LevelLoadingSequence::BuildScene);
  world->LoadSceneNow(LevelLoadingSequence::SCENE);
  world->Frame();
  auto* cam = world->Find<CameraController>();
  ASSERT_NE(cam, nullptr);
  EXPECT_EQ(cam->cameraType, CameraType::LevelLoadSequence);
  EXPECT_EQ(cam->transform().position().z, CameraController::LOADING_RIG_Z);
  ASSERT_NE(world->Find<SceneMng>(), nullptr);
  // A new player's last attempted level comes from the fresh save.
  const auto* seq = world->FindObjectOfType<LevelLoadingSequence>();
  ASSERT_NE(seq, nullptr);
  const std::string level = "test_level_" + std::to_string(seq->levelId());
  ASSERT_EQ(seq->sceneName(), level);
  // The division may round down by a frame, so the checks leave a margin. With the frame already
  // run, the first check falls at frames - 1 and the second at frames + 2.
  const int frames = static_cast<int>(LevelLoadingSequence::SHOW_TIME / kDt);
  Frames(frames - 2);
  EXPECT_EQ(world->activeScene(), LevelLoadingSequence::SCENE);
  Frames(3);
  EXPECT_EQ(world->activeScene(), level);
  LevelLookup::SetDefault(LevelLookup::Load(std::string(RIMRIDER_SOURCE_DIR) + "/assets/" +
                                            std::string(LevelLookup::TABLE_ASSET))
                              .value_or(LevelLookup{}));
}

TEST_F(SceneSwitchingTest, TheEndOfLevelScreenTypesItsTextAndShowsContinueFromFiveSeconds) {
  GameObject* screen = world.CreateObject("Finish");
  // The text and button must be in place before the component wakes, because it takes the text it
  // finds there as the authored text.
  screen->SetActive(false);
  auto* text = world.CreateObject("Text", screen)->AddComponent<Text>();
  text->SetText("Thanks for playing");
  GameObject* button = world.CreateObject("Continue", screen);
  auto* finish = screen->AddComponent<NG_FinishLevel1>();
  finish->text = text;
  finish->continueBtn = button;
  screen->SetActive(true);
  world.Frame();
  EXPECT_EQ(finish->authoredText(), "Thanks for playing");
  EXPECT_EQ(text->text(), "Thanks for playing");
  EXPECT_TRUE(text->isTyping());
  EXPECT_EQ(button->transform().localScale().x, 0);
  // With the first frame this makes 100 frames, exactly 5 s, when the button is only about to
  // grow.
  Frames(99);  // 5 s
  EXPECT_NEAR(button->transform().localScale().x, 0, 1e-5f);
  // Now 111 frames, 5.55 s: the button has grown from 0 to full size in the half second after 5 s.
  Frames(11);  // 5.5 s and a frame
  EXPECT_NEAR(button->transform().localScale().x, 1, 1e-4f);
  Frames(100);  // past 10 s
  EXPECT_FALSE(text->isTyping());
  // The text comes to rest tilted by 2 degrees. The absolute value accepts either side.
  EXPECT_NEAR(std::fabs(Mathf::DeltaAngle(0, text->transform().localEulerAngles().z)), 2, 1e-3f);

  finish->ChangeToMissionSelect();
  Frames(6);
  EXPECT_EQ(world.activeScene(), "m_MissionSelect");
}

}  // namespace
}  // namespace rr::test
