// The credits: the file's checks (each refused file with its message), the shipped credits
// (every library and font with its licence, "Thanks for playing" last), and the real scene at
// a fixed frame time: it rolls to its end and leads to the map, presses speed it up or leave
// it, and the save remembers that the credits were seen.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/CreditsScene.h"
#include "fight/GameManager.h"
#include "fight/LevelLookup.h"
#include "fight/LevelRoad.h"
#include "fight/WinOverlay.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/text/Localization.h"
#include "platform/text/Text.h"
#include "platform/ui/RectTransform.h"
#include "progress/DataManager.h"
#include "progress/PlayerData.h"
#include "progress/SaveFile.h"
#include "progress/SaveTestKit.h"
#include "ui/MapSceneKit.h"  // QueuedInput
#include "ui/CreditsData.h"
#include "ui/UI_Credits.h"

namespace rr::test {
namespace {

constexpr float kDt = 1.0f / 60;  // seconds
constexpr const char* kMap = "m_MissionSelect";

TEST(CreditsData, RefusedFilesNameTheFileAndTheEntry) {
  struct Case {
    const char* json;
    const char* problem;
  } cases[] = {
      {R"({"lines": []})", R"(c.json: expected {"lines": [...]} with at least one line)"},
      {R"({"rows": [{"style": "end", "key": "K"}]})", R"(c.json: expected {"lines": [...]} with at least one line)"},
      {R"({"lines": [3, {"style": "end", "key": "K"}]})", "c.json: lines[0]: expected an object"},
      {R"({"lines": [{"key": "K"}, {"style": "end", "key": "K"}]})", R"(c.json: lines[0]: expected "style" (a string))"},
      {R"({"lines": [{"style": "big", "key": "K"}, {"style": "end", "key": "K"}]})",
       R"(c.json: lines[0]: unknown style "big")"},
      {R"({"lines": [{"style": "name", "key": "K", "colour": 1}, {"style": "end", "key": "K"}]})",
       R"(c.json: lines[0]: unknown key "colour")"},
      {R"({"lines": [{"style": "name", "key": "K", "text": "T"}, {"style": "end", "key": "K"}]})",
       R"(c.json: lines[0]: expected one of "key" and "text")"},
      {R"({"lines": [{"style": "name"}, {"style": "end", "key": "K"}]})",
       R"(c.json: lines[0]: expected one of "key" and "text")"},
      {R"({"lines": [{"style": "name", "text": ""}, {"style": "end", "key": "K"}]})",
       R"(c.json: lines[0]: "text" must be a text that is not empty)"},
      {R"({"lines": [{"style": "gap", "text": "T"}, {"style": "end", "key": "K"}]})",
       "c.json: lines[0]: a gap shows nothing"},
      {R"({"lines": [{"style": "licence", "key": "K"}, {"style": "end", "key": "K"}]})",
       R"(c.json: lines[0]: a licence takes "text" only)"},
      {R"({"lines": [{"style": "name", "text": "T"}]})", R"(c.json: lines[0]: the last line must be the "end" line)"},
      {R"({"lines": [{"style": "end", "key": "K"}, {"style": "end", "key": "K"}]})",
       R"(c.json: lines[0]: only the last line may be the "end" line)"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> problems;
    EXPECT_FALSE(CreditsData::Parse(c.json, "c.json", problems)) << c.json;
    ASSERT_EQ(problems.size(), 1u) << c.json;
    EXPECT_EQ(problems[0], c.problem);
  }
  std::vector<std::string> problems;
  EXPECT_FALSE(CreditsData::Parse("{", "c.json", problems));
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].rfind("c.json", 0), 0u) << problems[0];
}

TEST(CreditsData, TheShippedCreditsNameEveryLibraryWithItsLicence) {
  std::vector<std::string> problems;
  auto credits = CreditsData::Load(Paths::Asset(CreditsData::ASSET), problems);
  ASSERT_TRUE(credits) << (problems.empty() ? "" : problems[0]);
  ASSERT_FALSE(credits->lines.empty());
  EXPECT_EQ(credits->lines.back().key, "Thanks for playing");
  for (const char* name : {"SDL2", "SDL2_image", "SDL2_ttf", "SDL2_mixer", "Box2D", "nlohmann-json", "libcurl",
                           "cpp-httplib", "SQLite", "PostgreSQL libpq", "OpenSSL", "DejaVu", "WenQuanYi Micro Hei"}) {
    SCOPED_TRACE(name);
    size_t i = 0;
    while (i < credits->lines.size() && credits->lines[i].text != name) ++i;
    ASSERT_LT(i + 1, credits->lines.size()) << "not named";
    EXPECT_EQ(credits->lines[i].style, CreditsStyle::Name);
    EXPECT_EQ(credits->lines[i + 1].style, CreditsStyle::Licence) << "its licence follows";
  }
  bool team = false;
  for (const CreditsLine& l : credits->lines) team = team || l.key == "Credits Team";
  EXPECT_TRUE(team);
  // Every key is in both languages' tables.
  World w;
  Localization& texts = w.Service<Localization>();
  for (const char* locale : {"en", "zh-CN"}) {
    ASSERT_TRUE(texts.SelectLocale(locale));
    for (const CreditsLine& l : credits->lines) {
      if (!l.key.empty()) {
        EXPECT_TRUE(texts.Has("UI Text", l.key)) << locale << ": " << l.key;
      }
    }
    EXPECT_TRUE(texts.Has("UI Text", CreditsData::LICENCE_KEY)) << locale;
  }
}

class CreditsScene : public TempDataDir {
 protected:
  void SetUp() override {
    TempDataDir::SetUp();
    Scenes::Register(kMap, [](World&) {});
    Scenes::Register(UI_Credits::SCENE, [](World& w) { app::BuildCreditsScene(w); });
    PlayerData save;
    save.LoadDefaultSettings();
    save.language = "en";
    save.SetLastLevelAttemptedIndex(99);
    ASSERT_FALSE(save.HasSeenCredits());
    ASSERT_TRUE(SaveFile::WriteFile(SaveFile::Path(), save));
    Build();
  }
  /// The scene as the game builds it, from the credits asset.
  void Build() {
    world.reset();  // one World at a time
    WorldOptions o;
    o.fixedFrameTime = kDt;
    world = std::make_unique<World>(o);
    world->SetInputSource(&input);
    app::BuildCreditsScene(*world);
    roll = world->FindObjectOfType<UI_Credits>();
    ASSERT_NE(roll, nullptr);
  }
  void TearDown() override {
    world.reset();
    Scenes::Unregister(kMap);
    Scenes::Unregister(UI_Credits::SCENE);
    TempDataDir::TearDown();
  }
  /// Frames until the scene is the map (at most `limit`).
  int RunToMap(int limit) {
    for (int i = 1; i <= limit; ++i) {
      world->Frame();
      if (world->activeScene() == kMap) return i;
    }
    return -1;
  }
  void Press(InputEvent::Kind kind, Key key = Key::Space) {
    input.next.push_back({kind, key, {640, 360}});
    world->Frame();
    const InputEvent::Kind up = kind == InputEvent::Kind::KeyDown ? InputEvent::Kind::KeyUp : InputEvent::Kind::PointerUp;
    input.next.push_back({up, key, {640, 360}});
    world->Frame();
  }
  PlayerData Saved() { return SaveFile::ReadFile(SaveFile::Path()); }

  QueuedInput input;
  std::unique_ptr<World> world;
  UI_Credits* roll = nullptr;
};

TEST_F(CreditsScene, RollsToThanksForPlayingRestsThenLeadsToTheMap) {
  // The column rises from startRise to where the end line stands mid-screen, at scrollSpeed.
  const int rollFrames = static_cast<int>(std::ceil((roll->restingRise() - roll->startRise) / (roll->scrollSpeed * kDt)));
  ASSERT_GT(rollFrames, 20 * 60) << "a readable pace: the roll takes its time";
  int frame = 0;
  while (!roll->resting() && frame < rollFrames + 10) {
    world->Frame();
    ++frame;
  }
  EXPECT_EQ(frame, rollFrames + 1) << "the first frame places the column, the roll moves from the second";
  EXPECT_FLOAT_EQ(roll->risen(), roll->restingRise());
  EXPECT_FLOAT_EQ(roll->column->anchoredPosition.y, roll->restingRise());
  // The end line is "Thanks for playing", its middle in the middle of the screen.
  GameObject* last = roll->column->gameObject().children().back();
  EXPECT_EQ(last->GetComponent<Text>()->text(), world->Service<Localization>().Get("UI Text", "Thanks for playing"));
  const RectTransform* rt = last->GetComponent<RectTransform>();
  EXPECT_NEAR(roll->restingRise() + rt->anchoredPosition.y - rt->sizeDelta.y * 0.5f, roll->viewHeight * 0.5f, 0.01f);
  // It rests for endHold, then fades to the map.
  const int restFrames = static_cast<int>(std::lround(roll->endHold / kDt));
  const int fadeFrames = static_cast<int>(std::lround(roll->fadeIn / kDt));
  const int toMap = RunToMap(restFrames + fadeFrames + 10);
  EXPECT_NEAR(toMap, restFrames + fadeFrames, 2);
  EXPECT_TRUE(Saved().HasSeenCredits()) << "written when the credits scene ended";

  // The next win of the campaign's last level, over that save, offers the map instead.
  world.reset();
  world = std::make_unique<World>();
  world->CreateObject("DataManager")->AddComponent<DataManager>();
  GameObject* g = world->CreateObject("GameManager");
  g->SetActive(false);
  g->AddComponent<GameManager>()->SetLevelId(*LevelRoad::LastCampaignLevel(LevelLookup::Default()));
  g->SetActive(true);
  EXPECT_FALSE(WinOverlay::LeadsToCredits(*world));
  EXPECT_EQ(WinOverlay::NextScene(*world), LevelRoad::MAP_SCENE);
}

TEST_F(CreditsScene, PressesSpeedTheRollUpOrLeaveIt) {
  struct Case {
    const char* what;
    std::vector<std::pair<InputEvent::Kind, Key>> presses;
    bool fast, leaving;
  } cases[] = {
      {"one press of Space", {{InputEvent::Kind::KeyDown, Key::Space}}, true, false},
      {"one click", {{InputEvent::Kind::PointerDown, Key::Space}}, true, false},
      {"two presses", {{InputEvent::Kind::KeyDown, Key::Space}, {InputEvent::Kind::PointerDown, Key::Space}}, true, true},
      {"Escape", {{InputEvent::Kind::KeyDown, Key::Escape}}, false, true},
      {"another key", {{InputEvent::Kind::KeyDown, Key::R}}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();  // a fresh scene over a fresh save
    SetUp();
    world->Frame();
    const float before = roll->risen();
    for (const auto& [kind, key] : c.presses) Press(kind, key);
    EXPECT_EQ(roll->fast(), c.fast);
    EXPECT_EQ(roll->leaving(), c.leaving);
    if (c.fast && !c.leaving) {
      // Two frames at the fast pace after the press's own frame.
      world->Frame();
      const float step = roll->risen();
      world->Frame();
      EXPECT_NEAR(roll->risen() - step, roll->scrollSpeed * roll->fastFactor * kDt, 1e-3f);
      EXPECT_GT(step, before);
    }
    if (c.leaving) {
      EXPECT_NEAR(RunToMap(60), std::lround(roll->fadeIn / kDt), 2) << "only the fade before the map";
      EXPECT_TRUE(Saved().HasSeenCredits()) << "seen, even when left early";
    }
  }
}

TEST_F(CreditsScene, BrokenCreditsAreLoggedAndTheRollShowsOnlyItsEnd) {
  // The game's assets, but for a credits file whose last line is no end line.
  const std::filesystem::path assets = dir / "assets";
  std::filesystem::create_directories(assets / "credits");
  for (const auto& entry : std::filesystem::directory_iterator(Paths::AssetsDir()))
    if (entry.path().filename() != "credits") std::filesystem::create_directory_symlink(entry.path(), assets / entry.path().filename());
  const std::string file = (assets / CreditsData::ASSET).string();
  std::ofstream(file) << R"({"lines": [{"style": "name", "text": "Someone"}]})";
  const std::string kept = Paths::AssetsDir();
  Paths::SetAssetsDir(assets.string());
  LogCapture log;
  Build();
  Paths::SetAssetsDir(kept);
  EXPECT_TRUE(log.Has(LogLevel::Error, "Credits: " + file + R"(: lines[0]: the last line must be the "end" line)"));
  ASSERT_EQ(roll->column->gameObject().children().size(), 1u);
  EXPECT_EQ(roll->column->gameObject().children()[0]->GetComponent<Text>()->text(),
            world->Service<Localization>().Get("UI Text", "Thanks for playing"));
  EXPECT_GT(RunToMap(10 * 60), 0) << "the road goes on to the map";
}

TEST_F(CreditsScene, APressWhileTheRollRestsLeavesAtOnce) {
  while (!roll->resting()) world->Frame();
  Press(InputEvent::Kind::PointerDown);
  EXPECT_TRUE(roll->leaving()) << "no speed-up first: the roll is over";
}

}  // namespace
}  // namespace rr::test
