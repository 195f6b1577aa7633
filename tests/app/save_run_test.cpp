// The save as a player meets it, through the executable: a save that cannot be written is told
// on stderr and the run still ends well; a save that is a link is written through it (a
// dangling one is a new player); a broken save is kept aside and the last good copy loaded, told
// once; a first launch takes the system's language and --lang makes another the player's.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/RimriderRunKit.h"
#include "platform/base/Files.h"
#include "progress/SaveFile.h"

namespace rr {
namespace {

namespace fs = std::filesystem;
using Outcome = test::RunOutcome;

class SaveRunTest : public test::RimriderRun {
 protected:
  SaveRunTest() : RimriderRun("rimrider_saverun_") {}
  void SetUp() override {
    RimriderRun::SetUp();
    fs::create_directories(dir / "data");
    fs::create_directories(dir / "m_Level_1");
    std::ofstream(dir / "m_Level_1" / "phase0.json") << R"({"Moves": [{"Tick": 1, "Type": "Win"}]})";
  }
  fs::path Save() const { return dir / "data" / "gamedata.save"; }
  // A short won fight of level 1 with its data in DIR/data; `env` goes before the command.
  Outcome Win(const std::string& env = "", const std::string& more = "") {
    return Run("--headless --level-dir DIR/m_Level_1 --data-dir DIR/data " + more, "", dir / "stdout.txt", env);
  }
};

TEST_F(SaveRunTest, ASaveThatCannotBeWrittenIsToldAndTheRunEndsWell) {
  fs::create_directories(Save());  // a folder in the save's place
  Outcome r = Win();
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.lastLine.rfind("level 1: won in 1.0", 0), 0u) << r.lastLine;
  const std::string told = "rimrider: Could not write the save file: " + Save().string() +
                           ": is a folder, not a regular file; not replacing it\n";
  EXPECT_NE(r.output.find(told), std::string::npos) << r.output;
  // The tool's write of a save says so with its status.
  std::ofstream(dir / "save.json") << "{}";
  Outcome tool = Run("save write DIR/save.json DIR/data/gamedata.save");
  EXPECT_EQ(tool.status, 1);
  EXPECT_NE(tool.output.find("is a folder, not a regular file"), std::string::npos) << tool.output;
}

TEST_F(SaveRunTest, ASaveThatIsALinkIsWrittenThroughIt) {
  fs::create_directories(dir / "elsewhere");
  for (const char* target : {"kept.save", "none.save"}) {
    SCOPED_TRACE(target);
    fs::remove(Save());
    fs::create_symlink(fs::path("../elsewhere") / target, Save());
    if (std::string(target) == "kept.save") {
      PlayerData older;
      older.LoadDefaultSettings();
      older._levelDeaths.Set(2, 7);
      ASSERT_TRUE(SaveFile::WriteFile((dir / "elsewhere" / target).string(), older));
    }
    Outcome r = Win();
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.output.find("rimrider: "), std::string::npos) << "nothing to tell:\n" << r.output;
    EXPECT_TRUE(fs::is_symlink(Save())) << "the link stays";
    PlayerData onDisk = SaveFile::ReadFile((dir / "elsewhere" / target).string());
    EXPECT_GT(onDisk.GetLevelTime(1), 0.9f) << "the win went to the link's target";
    EXPECT_EQ(onDisk._levelDeaths.Find(2) != nullptr, std::string(target) == "kept.save")
        << "a dangling link is a new player";
  }
}

TEST_F(SaveRunTest, ABrokenSaveIsKeptAsideAndTheLastGoodCopyLoadedOnce) {
  PlayerData good;
  good.LoadDefaultSettings();
  good._levelDeaths.Set(2, 7);
  ASSERT_TRUE(SaveFile::WriteFile(Save().string(), good));
  ASSERT_TRUE(SaveFile::WriteFile(Save().string(), good));  // now also the backup
  ASSERT_TRUE(Files::WriteAtomic(Save().string(), std::string_view("garbage")));
  Outcome r = Win();
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.output.find("rimrider: Could not read the save file (" + Save().string() + ": "), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("); the last good copy was loaded; the unreadable file is kept as " + Save().string() +
                          ".broken\n"),
            std::string::npos)
      << r.output;
  EXPECT_EQ(*Files::ReadText(Save().string() + ".broken"), "garbage");
  PlayerData onDisk = SaveFile::ReadFile(Save().string());
  EXPECT_EQ(*onDisk._levelDeaths.Find(2), 7) << "the good copy's progress goes on";
  EXPECT_GT(onDisk.GetLevelTime(1), 0.9f);

  Outcome again = Win();
  EXPECT_EQ(again.output.find("rimrider: "), std::string::npos) << "told once:\n" << again.output;
  EXPECT_EQ(*Files::ReadText(Save().string() + ".broken"), "garbage") << "the next saves leave it";
}

TEST_F(SaveRunTest, AFirstLaunchTakesTheSystemsLanguageAndLangMakesAnotherThePlayers) {
  struct Case {
    const char* env;
    const char* more;
    const char* language;
  };
  for (const Case& c : std::vector<Case>{
           {"LANG=zh_CN.UTF-8", "", "zh-CN"},
           {"LANG=en_US.UTF-8", "", "en"},
           {"LANG=en_US.UTF-8 LC_ALL=zh_SG.UTF-8", "", "zh-CN"},
           {"LANG=zh_CN.UTF-8", "--lang en", "en"},
       }) {
    SCOPED_TRACE(std::string(c.env) + " " + c.more);
    fs::remove(Save());
    fs::remove(Save().string() + ".bak");
    EXPECT_EQ(Win(c.env, c.more).status, 0);
    EXPECT_EQ(SaveFile::ReadFile(Save().string()).language, c.language);
  }
  // A save that names a language keeps it.
  EXPECT_EQ(Win("LANG=zh_CN.UTF-8").status, 0);
  EXPECT_EQ(SaveFile::ReadFile(Save().string()).language, "en");
}

}  // namespace
}  // namespace rr
