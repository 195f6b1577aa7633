// Designer mode: the watcher sees a saved file once a second, a good edit replaces the copy the
// fight plays from, a broken one is reported with its place and leaves the copy alone.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "app/FightScene.h"
#include "app/LevelWatcher.h"
#include "fight/BossPathGenerator.h"
#include "fight/MoveRegistry.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/text/Text.h"
#include "progress/SaveFile.h"

namespace fs = std::filesystem;

namespace rr::test {
namespace {

constexpr const char* kGoodPhase = R"({"Moves": [{"Tick": 0, "Type": "MoveBoss", "X": 0, "Y": 0}]})";

class LevelWatcherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    root = fs::temp_directory_path() / ("rimrider_watch_" + std::to_string(::getpid()) + "_" + name);
    fs::remove_all(root);
    fs::create_directories(root / "m_Level_Watch");
    Write("phase0.json", kGoodPhase);
  }
  void TearDown() override { fs::remove_all(root); }
  // Writes a level file and moves its modification time on, as a save a second later would.
  void Write(const std::string& file, const std::string& text) {
    const fs::path p = root / "m_Level_Watch" / file;
    std::ofstream(p) << text;
    fs::last_write_time(p, fs::file_time_type::clock::now() + std::chrono::seconds(++_saves));
  }
  std::string Played(const app::LevelWatcher& w, const std::string& file) {
    std::ifstream in(fs::path(w.playFolder()) / file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::string folder() const { return (root / "m_Level_Watch").string(); }

  fs::path root;

 private:
  int _saves = 0;
};

TEST_F(LevelWatcherTest, ASavedFileIsSeenAtTheNextLookOnceASecond) {
  app::LevelWatcher w(folder(), (root / "play").string());
  EXPECT_FALSE(w.Poll(1.0)) << "nothing changed";
  Write("phase0.json", R"({"Moves": []})");
  EXPECT_FALSE(w.Poll(1.5)) << "half a second after the last look: not yet";
  EXPECT_TRUE(w.Poll(2.0));
  EXPECT_FALSE(w.Poll(3.0)) << "seen once";
  Write("phase1.json", kGoodPhase);  // a new file counts
  EXPECT_TRUE(w.LookNow());
  fs::remove(root / "m_Level_Watch" / "phase1.json");  // and a removed one
  EXPECT_TRUE(w.LookNow());
}

TEST_F(LevelWatcherTest, ABrokenEditIsLocatedAndTheLastGoodCopyStays) {
  app::LevelWatcher w(folder(), (root / "play").string());
  ASSERT_EQ(w.Accept(), "");
  EXPECT_EQ(Played(w, "phase0.json"), kGoodPhase);

  Write("phase0.json", "{\"Moves\": [\n  {\"Tick\": 0, \"Type\": \"MoveBoss\",, }\n]}");
  ASSERT_TRUE(w.LookNow());
  const std::string error = w.Accept();
  EXPECT_NE(error.find("phase0.json"), std::string::npos) << error;
  EXPECT_NE(error.find("line 2, column"), std::string::npos) << "the line of the fault: " << error;
  EXPECT_EQ(Played(w, "phase0.json"), kGoodPhase) << "the fight keeps the last good script";

  World world;
  app::LevelWatcher::ShowError(world, error);
  GameObject* shown = world.FindObject(app::LevelWatcher::ERROR_OBJECT);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->GetComponentInChildren<Text>()->text(), error + "\n\n" + app::LevelWatcher::KEEPS_PLAYING);
  // A folder full of faults shows the first few; the log has the rest.
  app::LevelWatcher::ShowError(world, "p0\np1\np2\np3\np4\np5\np6\np7");
  world.Frame();
  shown = world.FindObject(app::LevelWatcher::ERROR_OBJECT);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->GetComponentInChildren<Text>()->text(),
            std::string("p0\np1\np2\np3\np4\np5\n... and 2 more in the log\n\n") + app::LevelWatcher::KEEPS_PLAYING);

  const std::string fixed = R"({"Moves": [{"Tick": 2, "Type": "MoveBoss", "X": 1, "Y": 0}]})";
  Write("phase0.json", fixed);
  ASSERT_TRUE(w.LookNow());
  EXPECT_EQ(w.Accept(), "");
  EXPECT_EQ(Played(w, "phase0.json"), fixed);
}

// Every file of the folder keeps its last good copy: a broken edit of any file the fight reads is
// refused with its place, named relative to the folder, and the fight built from the copy plays
// the good files and names them the same way (never by the copy's path).
TEST_F(LevelWatcherTest, EveryFileKeepsItsLastGoodCopy) {
  const std::map<std::string, std::string> good = {
      {"phase0.json", kGoodPhase},
      {"boss_shape.json", R"({"size": 5, "rotation": 0, "numVertex": 6})"},
      {"fight.json", R"({"bossHp": 300, "note": "the fight skips it"})"},
  };
  for (const auto& [file, text] : good) Write(file, text);
  app::LevelWatcher w(folder(), (root / "play").string());
  ASSERT_EQ(w.Accept(), "");
  struct Case {
    const char* file;
    const char* text;
    const char* error;
  };
  for (const Case& c : std::vector<Case>{
           {"boss_shape.json", "{\"size\": 5,\n \"rotation\": 0 \"numVertex\": 6}",
            "boss_shape.json: line 2, column 26: not valid JSON: syntax error while parsing object - unexpected string "
            "literal; expected '}'"},
           {"boss_shape.json", R"({"size": 5, "rotation": 0, "numVertex": 2})",
            "boss_shape.json: line 1, column 28: key \"numVertex\": expected the polygon's corner count, 3 to 360"},
           {"fight.json", R"({"bossHp": "many"})",
            "fight.json: line 1, column 2: key \"bossHp\": \"many\" is not a whole number of hit points from 1 to "
            "1000000"},
           {"phase0.json", R"({"Moves": [{"Tick": 0, "Type": "DoomLine"}]})",
            "phase0.json: line 1, column 12: move 0 (DoomLine), key \"Speed\": required number is missing"},
       }) {
    SCOPED_TRACE(c.text);
    Write(c.file, c.text);
    ASSERT_TRUE(w.LookNow());
    EXPECT_EQ(w.Accept(), c.error);
    for (const auto& [file, text] : good) EXPECT_EQ(Played(w, file), text) << file;
    Write(c.file, good.at(c.file));
  }

  MoveRegistry::Clear();
  RegisterGameMoves();
  const std::string previousData = Paths::PersistentDataDir();
  fs::create_directories(root / "data");
  Paths::SetPersistentDataDir((root / "data").string());
  {
    LogCapture log;
    World world;
    app::FightSceneSetup setup{w.playFolder(), 2, false, true};
    app::BuildFightScene(world, setup, true);
    world.Frame();
    auto* boss = world.FindObjectOfType<BossPathGenerator>();
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->numVertex, 6) << "the last good outline, not the built-in square";
    EXPECT_TRUE(log.Has(LogLevel::Warning, "fight.json: line 1, column 17: key \"note\" is not a fight setting; skipped"));
    for (const LogLine& line : log.lines()) EXPECT_EQ(line.text.find(w.playFolder()), std::string::npos) << line.text;
  }
  Paths::SetPersistentDataDir(previousData);
  MoveRegistry::Clear();
}

}  // namespace
}  // namespace rr::test
