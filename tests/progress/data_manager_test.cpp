// The data manager: load at creation (no file, a good file, a broken file with and without a
// backup), save at destruction, the single-instance rule, erasing, the loadout override, ranks
// and the completion count, the settings that reach other components, and DataChecker.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "platform/base/Files.h"
#include "platform/core/GameObject.h"
#include "platform/text/Localization.h"
#include "platform/base/Log.h"
#include "platform/audio/MusicPlayer.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "progress/DataChecker.h"
#include "progress/DataManager.h"
#include "progress/DataManagerHooks.h"
#include "progress/SaveFile.h"
#include "progress/SaveTestKit.h"

namespace rr {
namespace {

// Each test puts a DataManager into a World over a temporary data folder, then compares the record
// in memory, the files on disk and the captured log. Loading happens inside AddComponent, so files
// must be written, and a LogCapture opened, before Spawn. Saving happens when the manager is
// destroyed, which is why some tests close the World's scope before they read the file. The first
// manager holds the static DataManager::_, so a test that builds several Worlds must end one
// before it fills the next.
WorldOptions Fixed() {
  WorldOptions o;
  o.fixedFrameTime = 0.02f;
  return o;
}

class DataManagerTest : public test::TempDataDir {
 protected:
  DataManager* Spawn(World& w, const char* name = "DataManager") {
    return w.CreateObject(name)->AddComponent<DataManager>();
  }
  void WriteSave(const PlayerData& d) { ASSERT_TRUE(SaveFile::WriteFile(SavePath(), d)); }
  std::string BrokenPath() const { return SavePath() + ".broken"; }
};

TEST_F(DataManagerTest, NoFileGivesANewPlayer) {
  LogCapture log;
  World w(Fixed());
  DataManager* m = Spawn(w);
  EXPECT_TRUE(m->HasLoaded());
  EXPECT_EQ(DataManager::_, m);
  EXPECT_TRUE(log.Has(LogLevel::Info, "Save file not found. Loading default data..."));
  EXPECT_EQ(m->GetLanguage(), "en") << "the tests' system language is C.UTF-8";
  EXPECT_EQ(m->GetCurrentPaletteId(), 5);
  EXPECT_FLOAT_EQ(m->GetMusicVolumeSetting(), 0.8f);
  EXPECT_TRUE(m->GetMovementUnlocked(PlayerMovementType::Classic));
  EXPECT_FALSE(m->GetMovementUnlocked(PlayerMovementType::Dash));
  EXPECT_TRUE(m->GetAttackUnlocked(PlayerAttackType::Classic));
}

// Sets the three language variables for its lifetime ("" unsets one).
class LanguageEnvironment {
 public:
  LanguageEnvironment(const char* all, const char* messages, const char* lang) {
    for (auto [name, value] : {std::pair{"LC_ALL", all}, {"LC_MESSAGES", messages}, {"LANG", lang}}) {
      const char* old = std::getenv(name);
      _saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
      if (*value) ::setenv(name, value, 1);
      else ::unsetenv(name);
    }
  }
  ~LanguageEnvironment() {
    for (auto& [name, value] : _saved)
      if (value) ::setenv(name.c_str(), value->c_str(), 1);
      else ::unsetenv(name.c_str());
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> _saved;
};

TEST_F(DataManagerTest, ANewPlayerStartsInTheSystemsLanguageAndASaveKeepsItsOwn) {
  struct Case {
    const char *all, *messages, *lang;
    const char* language;  // of a new player
  };
  const Case cases[] = {
      {"", "", "zh_CN.UTF-8", "zh-CN"}, {"", "", "en_US.UTF-8", "en"}, {"", "", "de_DE.UTF-8", "en"},
      {"", "zh_TW.UTF-8", "en_US.UTF-8", "zh-CN"}, {"C", "zh_CN.UTF-8", "zh_CN.UTF-8", "en"}, {"", "", "", "en"},
  };
  for (const Case& c : cases) {
    LanguageEnvironment env(c.all, c.messages, c.lang);
    std::filesystem::remove(SavePath());
    World w(Fixed());
    DataManager* m = Spawn(w);
    EXPECT_EQ(m->GetLanguage(), c.language) << c.all << "|" << c.messages << "|" << c.lang;
    EXPECT_EQ(w.Service<Localization>().selectedLocale()->code, c.language) << "applied at once";
    w.Destroy(&m->gameObject());
    w.Frame();
    EXPECT_EQ(SaveFile::ReadFile(SavePath()).language, c.language) << "and stored";
  }
  // A save that names a language keeps it, whatever the system says.
  LanguageEnvironment chinese("", "", "zh_CN.UTF-8");
  PlayerData english = test::BusyRecord();
  english.language = "en";
  WriteSave(english);
  World w(Fixed());
  DataManager* m = Spawn(w);
  EXPECT_EQ(m->GetLanguage(), "en");
  EXPECT_EQ(w.Service<Localization>().selectedLocale()->code, "en");
}

TEST_F(DataManagerTest, LoadsTheFileButNotTheDamageTakenOrMaxRent) {
  PlayerData saved = test::BusyRecord();
  saved._dmgTakenTotal = 500;
  saved.MAX_RENT = 12;
  WriteSave(saved);
  LogCapture log;
  World w(Fixed());
  DataManager* m = Spawn(w);
  EXPECT_TRUE(log.Has(LogLevel::Info, "Found save file. Loading save..."));
  EXPECT_TRUE(log.Has(LogLevel::Info, "Save file loaded."));
  // Comparing whole records shows that the other fields survived the round trip. Only these two
  // differ from what was handed to WriteSave: 500 comes back as 0 and 12 as 5.
  PlayerData expected = saved;
  expected._dmgTakenTotal = 0;
  expected.MAX_RENT = 5;
  EXPECT_EQ(*m->playerData(), expected);
}

TEST_F(DataManagerTest, ASaveFromBeforeTripleAndJuggleGetsThemNotOwnedAndKeepsTheRest) {
  PlayerData old = test::RecordWithoutTripleAndJuggle();
  old.unlockedMovements.Set(PlayerMovementType::Dash, true);
  old.timesUsedAttack.Set(PlayerAttackType::Reload, 4);
  WriteSave(old);
  LogCapture log;
  World w(Fixed());
  DataManager* m = Spawn(w);
  EXPECT_FALSE(m->GetMovementUnlocked(PlayerMovementType::Triple));
  EXPECT_FALSE(m->GetAttackUnlocked(PlayerAttackType::Juggle));
  EXPECT_FALSE(m->EverSelectedMovement(PlayerMovementType::Triple));
  EXPECT_EQ(m->GetTimesAttackUsed(PlayerAttackType::Juggle), 0);
  EXPECT_EQ(m->GetTimesMovementUsed(PlayerMovementType::Triple), 0);
  EXPECT_TRUE(m->GetMovementUnlocked(PlayerMovementType::Dash));
  EXPECT_EQ(m->GetTimesAttackUsed(PlayerAttackType::Reload), 4);
  EXPECT_TRUE(m->UnlockMovement(PlayerMovementType::Triple));
  EXPECT_TRUE(m->UnlockAttack(PlayerAttackType::Juggle));
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(DataManagerTest, RentalFieldsThatContradictEachOtherAreMendedWithOneWarning) {
  struct Case {
    bool renting;
    int32_t count, type;
    bool rentingAfter;
    int32_t countAfter, typeAfter;
    bool classic;  // the loadout back to Classic
    const char* warning;  // nullptr: a consistent save, no warning
  };
  for (const Case& c : std::vector<Case>{
           {true, 0, 0, false, 0, 0, true, "renting with rental type 0 and 0 fights left; the loadout is reset to Classic"},
           {true, 3, 9, false, 0, 0, true, "renting with rental type 9 and 3 fights left; the loadout is reset to Classic"},
           {false, 2, 7, false, 2, 0, false, "rental type 7 is not a module kind; it is cleared"},
           {true, 0, 2, true, 0, 2, false, nullptr},    // run out: the map and the fight ask about it
           {false, 3, 0, false, 3, 0, false, nullptr},  // ended by equipping another module
           {false, 0, 1, false, 0, 1, false, nullptr}}) {  // reset to Classic after running out
    SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.count));
    PlayerData saved;
    saved.LoadDefaultSettings();
    saved.SetMove(PlayerMovementType::Dash);
    saved._isRenting = c.renting;
    saved._rentCount = c.count;
    saved._rentType = c.type;
    WriteSave(saved);
    LogCapture log;
    World w(Fixed());
    DataManager* m = Spawn(w);
    EXPECT_EQ(m->IsRenting(), c.rentingAfter);
    EXPECT_EQ(m->GetRentalCount(), c.countAfter);
    EXPECT_EQ(m->GetRentalType(), c.typeAfter);
    EXPECT_EQ(m->GetAbilityType(), c.classic ? PlayerMovementType::Classic : PlayerMovementType::Dash);
    EXPECT_EQ(log.Count(LogLevel::Warning), c.warning ? 1 : 0);
    if (c.warning) {
      EXPECT_TRUE(log.Has(LogLevel::Warning, "Save file " + SaveFile::Path() + ": " + c.warning));
    }
  }
}

TEST_F(DataManagerTest, SavesOnDestructionWithTheSaveRules) {
  {
    World w(Fixed());
    DataManager* m = Spawn(w);
    m->SetLevelTime(3, 41.0f);
    m->UpdateDmgTakenTotal(30);
    m->playerData()->MAX_RENT = 8;
    // Opened after Spawn, so it holds no lines from loading.
    LogCapture log;
    w.Destroy(&m->gameObject());
    // The frame completes the removal, so the save message is there while the World still lives.
    w.Frame();
    EXPECT_TRUE(log.Has(LogLevel::Info, "Saving game..."));
  }
  PlayerData onDisk = SaveFile::ReadFile(SavePath());
  EXPECT_EQ(onDisk.GetLevelTime(3), 41.0f);
  EXPECT_EQ(onDisk._dmgTakenTotal, 0);
  EXPECT_EQ(onDisk.MAX_RENT, 5);
}

TEST_F(DataManagerTest, ASaveThatChangesNothingWritesNothing) {
  World w(Fixed());
  DataManager* m = Spawn(w);
  m->SetLevelTime(1, 50.0f);
  m->SaveGame();
  m->SaveGame();
  EXPECT_FALSE(Files::Exists(BackupPath())) << "the second save had nothing to write";
  m->SetLevelTime(1, 40.0f);
  m->SaveGame();
  EXPECT_EQ(SaveFile::ReadFile(BackupPath()).GetLevelTime(1), 50.0f);
  EXPECT_EQ(SaveFile::ReadFile(SavePath()).GetLevelTime(1), 40.0f);
  m->playerData()->AutoSave = false;
}

TEST_F(DataManagerTest, NoAutoSaveMeansNoFile) {
  {
    World w(Fixed());
    DataManager* m = Spawn(w);
    // playerData() gives the live record, so the switch counts for the save at destruction.
    m->playerData()->AutoSave = false;
    w.Destroy(&m->gameObject());
    w.Frame();
  }
  EXPECT_FALSE(Files::Exists(SavePath()));
}

TEST_F(DataManagerTest, BrokenFileWithoutABackupIsKeptAsideAndANewPlayerStarts) {
  ASSERT_TRUE(Files::WriteAtomic(SavePath(), std::string_view("\x00\x01\x00\x00", 4)));
  ASSERT_TRUE(Files::WriteAtomic(BrokenPath(), std::string_view("older")));
  LogCapture log;
  {
    World w(Fixed());
    DataManager* m = Spawn(w);
    EXPECT_TRUE(log.Has(LogLevel::Error, "There was an error loading the save file. Loading default data..."));
    EXPECT_TRUE(log.Has(LogLevel::Error, SavePath() + ": the save file is malformed: unexpected end of data (at byte 1)"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "Could not read the save file (" + SavePath() +
                                             ": the save file is malformed: unexpected end of data (at byte 1)); starting with "
                                             "new player data; the unreadable file is kept as " + BrokenPath()));
    EXPECT_EQ(m->GetLanguage(), "en");
    EXPECT_EQ(m->GetRentalType(), 0);
    EXPECT_FALSE(m->GetFirstTime());
    EXPECT_FALSE(Files::Exists(SavePath()));
    EXPECT_EQ(Files::ReadBytes(BrokenPath())->size(), 4u) << "an older .broken is replaced";
    w.Destroy(&m->gameObject());
    w.Frame();
  }
  EXPECT_NO_THROW(SaveFile::ReadFile(SavePath()));
  EXPECT_EQ(Files::ReadBytes(BrokenPath())->size(), 4u) << "the next save leaves it alone";
}

TEST_F(DataManagerTest, BrokenFileFallsBackToTheBackupAndIsKeptAsideOnce) {
  PlayerData first = test::BusyRecord(2);
  WriteSave(first);
  WriteSave(test::BusyRecord(3));  // `first` is now the backup
  std::vector<uint8_t> main = *Files::ReadBytes(SavePath());
  main.resize(main.size() / 2);  // as if the disk lost the end of the file
  ASSERT_TRUE(Files::WriteAtomic(SavePath(), main.data(), main.size()));
  {
    LogCapture log;
    World w(Fixed());
    DataManager* m = Spawn(w);
    EXPECT_TRUE(log.Has(LogLevel::Error, "There was an error loading the save file. Loading default data..."));
    EXPECT_TRUE(log.Contains("Loaded the backup save file"));
    EXPECT_TRUE(log.Contains("); the last good copy was loaded; the unreadable file is kept as " + BrokenPath()));
    EXPECT_EQ(*m->playerData(), first);
    EXPECT_EQ(*Files::ReadBytes(BrokenPath()), main);
    EXPECT_EQ(SaveFile::ReadFile(SavePath()), SaveFile::ReadFile(BackupPath())) << "the good copy is back in place";
    m->playerData()->AutoSave = false;
  }
  LogCapture log;
  World w(Fixed());
  EXPECT_EQ(*Spawn(w)->playerData(), first);
  EXPECT_EQ(log.Count(LogLevel::Error), 0) << "told once";
}

TEST_F(DataManagerTest, TruncatedSavesGiveTheBackupOrDefaults) {
  const PlayerData good = test::BusyRecord(2);
  const std::vector<uint8_t> backup = SaveFile::Encode(good);
  const std::vector<uint8_t> full = SaveFile::Encode(test::BusyRecord(5));
  PlayerData fresh;
  fresh.LoadDefaultSettings();
  fresh.language = "en";  // the tests' system language
  // Lengths across the whole file (every length is covered by the codec's own test).
  for (size_t n = 0; n < full.size(); n += 211) {
    for (bool withBackup : {true, false}) {
      ASSERT_TRUE(Files::WriteAtomic(SavePath(), full.data(), n));
      std::filesystem::remove(BackupPath());
      if (withBackup) {
        ASSERT_TRUE(Files::WriteAtomic(BackupPath(), backup.data(), backup.size()));
      }
      World w(Fixed());
      DataManager* m = Spawn(w);
      EXPECT_EQ(*m->playerData(), withBackup ? good : fresh) << "length " << n;
      m->playerData()->AutoSave = false;
    }
  }
}

TEST_F(DataManagerTest, BrokenFileAndBrokenBackupGiveDefaults) {
  ASSERT_TRUE(Files::WriteAtomic(SavePath(), std::string_view("nope")));
  ASSERT_TRUE(Files::WriteAtomic(BackupPath(), std::string_view("nope")));
  LogCapture log;
  World w(Fixed());
  DataManager* m = Spawn(w);
  EXPECT_TRUE(log.Contains("The backup save file cannot be read either"));
  PlayerData fresh;
  fresh.LoadDefaultSettings();
  fresh.language = "en";
  EXPECT_EQ(*m->playerData(), fresh);
}

TEST_F(DataManagerTest, SecondManagerLoadsThenGoesAtTheEndOfTheFrame) {
  LogCapture log;
  World w(Fixed());
  DataManager* first = Spawn(w, "first");
  DataManager* second = Spawn(w, "second");
  EXPECT_EQ(DataManager::_, first);
  EXPECT_TRUE(second->HasLoaded());  // its creation steps still ran
  // One line from each manager saying that no file was found, which shows that the second one
  // loaded too.
  EXPECT_EQ(log.Count(LogLevel::Info), 2);
  EXPECT_EQ(w.objectCount(), 2u);  // still there until the frame ends
  w.Frame();
  EXPECT_EQ(w.objectCount(), 1u);
  EXPECT_EQ(w.FindObject("first"), &first->gameObject());
  // The second manager's destruction must not clear the pointer that belongs to the first.
  EXPECT_EQ(DataManager::_, first);
}

TEST_F(DataManagerTest, EraseData) {
  World w(Fixed());
  DataManager* m = Spawn(w);
  LogCapture log;
  m->EraseData();
  EXPECT_TRUE(log.Has(LogLevel::Warning, "Could not delete local save: local save not found"));
  // Saved twice so that both the main file and the backup exist; erasing has to remove both, or
  // the next load could bring the old progress back from the backup.
  WriteSave(test::BusyRecord());
  WriteSave(test::BusyRecord());
  ASSERT_TRUE(Files::Exists(BackupPath()));
  m->EraseData();
  EXPECT_TRUE(log.Has(LogLevel::Warning, "Local save deleted!"));
  EXPECT_FALSE(Files::Exists(SavePath()));
  EXPECT_FALSE(Files::Exists(BackupPath()));
}

TEST_F(DataManagerTest, EraseDataAndRestartSavesNothingAndLoadsTheFirstLevel) {
  Scenes::Register(DataManager::RESTART_SCENE, [](World& w) { w.CreateObject("restarted"); });
  WriteSave(test::BusyRecord());
  World w(Fixed());
  DataManager* m = Spawn(w);
  m->EraseDataAndRestart();
  // The record goes at once, but the scene changes only in the next frame. In between the manager
  // lives without a record, and its later destruction must not write the erased save again.
  EXPECT_EQ(m->playerData(), nullptr);
  m->SetLevelTime(1, 5.0f);  // calls until the scene goes are harmless
  w.Frame();
  EXPECT_EQ(w.activeScene(), DataManager::RESTART_SCENE);
  EXPECT_FALSE(Files::Exists(SavePath()));
  EXPECT_NE(w.FindObject("restarted"), nullptr);
}

// The override is looked at on each call and does not touch the stored loadout: Dash and Flurry
// are back as soon as the flag is off.
TEST_F(DataManagerTest, LoadoutOverride) {
  World w(Fixed());
  DataManager* m = Spawn(w);
  m->SetMove(PlayerMovementType::Dash);
  m->SetAttack(PlayerAttackType::Flurry);
  m->overrideLoadout = true;
  m->_inEditorPlayerMovementType = PlayerMovementType::Ghost;
  m->_inEditorPlayerAttackType = PlayerAttackType::Baseball;
  EXPECT_EQ(m->GetAbilityType(), PlayerMovementType::Ghost);
  EXPECT_EQ(m->GetAttackType(), PlayerAttackType::Baseball);
  m->overrideLoadout = false;
  EXPECT_EQ(m->GetAbilityType(), PlayerMovementType::Dash);
  EXPECT_EQ(m->GetAttackType(), PlayerAttackType::Flurry);
}

TEST_F(DataManagerTest, ASavedAttackTheGameLacksFightsClassicWithOneWarningAndStaysStored) {
  for (int32_t stored : {7, 12, -1}) {
    PlayerData saved;
    saved.LoadDefaultSettings();
    saved.attack = stored;
    WriteSave(saved);
    LogCapture log;
    World w(Fixed());
    DataManager* m = Spawn(w);
    EXPECT_EQ(m->GetAttackType(), PlayerAttackType::Classic) << stored;
    EXPECT_EQ(m->GetAttackType(), PlayerAttackType::Classic) << "asked twice, warned once";
    int warnings = 0;
    for (const LogLine& l : log.lines())
      warnings += l.level == LogLevel::Warning &&
                  l.text == "Save file " + SavePath() + ": the attack type " + std::to_string(stored) +
                                " does not exist; Classic is used";
    EXPECT_EQ(warnings, 1) << stored;
    EXPECT_EQ(m->playerData()->attack, stored) << "not rewritten until the player picks a loadout";
  }
}

TEST_F(DataManagerTest, RanksAndCompletionCountFromTheLevelTable) {
  LevelLookup table;
  table.levelDict = {{0, "m_Tutorial", {10, 20, 30, 40}},
                     {1, "m_Level_1", {30, 45, 60, 90}},
                     {2, "m_Level_2", {30, 45, 60, 90}},
                     {1, "m_Level_1b", {1, 1, 1, 1}},
                     {3, "m_Level_3", {30, 45, 60, 90}},
                     {81, "m_Tutorial_Dash", {30, 45, 60, 90}},
                     {106, "m_Tutorial_Dash", {30, 45, 60, 90}}};
  World w(Fixed());
  DataManager* m = Spawn(w);
  m->levelDictionary = &table;
  EXPECT_EQ(m->rankDictionary(), (OrderedMap<int, std::string>{{1, "S"}, {2, "A"}, {3, "B"}, {4, "C"}, {5, "D"}}));
  const std::pair<float, const char*> times[] = {{30.0f, "S"}, {30.01f, "A"}, {60.0f, "B"}, {90.0f, "C"}, {90.5f, "D"}};
  for (auto [t, letter] : times) EXPECT_EQ(m->GetLevelRankString(1, t), letter) << t;
  EXPECT_EQ(m->GetLevelRank(1, 45.0f), 2);
  EXPECT_EQ(m->GetLevelRank(2), 5);  // never completed: the largest float
  EXPECT_EQ(m->GetLevelRankString(2), "D");
  m->SetLevelTime(2, 44.0f);
  EXPECT_EQ(m->GetLevelRankString(2), "A");
  m->SetLevelTime(1, 20.0f);
  m->SetLevelTime(3, 0.0f);
  m->SetLevelTime(8, 10.0f);  // not in the table
  m->SetLevelTime(81, 10.0f);  // module tutorials are practice, not progress
  m->SetLevelTime(106, 10.0f);
  EXPECT_EQ(m->GetCompletionCount(), 2);
}

struct FakeNoise : Component, BackgroundNoiseEffect {
  // An int rather than a bool, so that -1 can mean "never called" and 0 "switched off".
  int shown = -1;
  // Registers under the interface, which is how the manager can reach the effect without knowing
  // this type.
  void OnCreate() override { RegisterAs<BackgroundNoiseEffect>(); }
  void ShowBackgroundNoise(bool on) override { shown = on; }
};

TEST_F(DataManagerTest, SettingsReachTheEngineAndTheNoiseEffect) {
  World w(Fixed());
  DataManager* m = Spawn(w);
  // The live manager made the music player as it loaded, playing at the saved volume ÷ 10.
  ASSERT_NE(w.FindService<MusicPlayer>(), nullptr);
  auto& music = w.Service<MusicPlayer>();
  EXPECT_FLOAT_EQ(music.volume(), 0.08f);
  auto* noise = w.CreateObject("noise")->AddComponent<FakeNoise>();
  m->SetMusicVolume(0.5f);
  EXPECT_FLOAT_EQ(m->GetMusicVolumeSetting(), 0.5f);
  EXPECT_FLOAT_EQ(music.volume(), 0.05f);

  // The game's locales: "zh-CN", then "en".
  auto& localization = w.Service<Localization>();
  m->SetLanguage(1);
  EXPECT_EQ(m->GetLanguage(), "en");
  ASSERT_NE(localization.selectedLocale(), nullptr);
  EXPECT_EQ(localization.selectedLocale()->code, "en");
  EXPECT_THROW(m->SetLanguage(2), std::out_of_range);
  EXPECT_THROW(m->SetLanguage(-1), std::out_of_range);
  EXPECT_EQ(m->GetLanguage(), "en");
  m->SetLanguage(0);
  EXPECT_EQ(m->GetLanguage(), "zh-CN");
  EXPECT_EQ(localization.selectedLocale()->code, "zh-CN");

  m->SetBackgroundNoise(false);
  EXPECT_FALSE(m->GetBackgroundNoise());
  EXPECT_EQ(noise->shown, 0);
  m->SetSfxVolume(0.25f);
  EXPECT_FLOAT_EQ(m->GetSfxVolumeSetting(), 0.25f);
}

TEST_F(DataManagerTest, DataCheckerLogsTheEquippedMovementOnItsFirstFrame) {
  World w(Fixed());
  DataManager* m = Spawn(w);
  m->SetMove(PlayerMovementType::Reverse);
  LogCapture log;
  w.CreateObject("checker")->AddComponent<DataChecker>();
  // Creation alone logs nothing; the line comes with the first frame. "5" is the number of the
  // Reverse movement.
  EXPECT_EQ(log.lines().size(), 0u);
  w.Frame();
  EXPECT_TRUE(log.Has(LogLevel::Info, "5"));
  EXPECT_EQ(m->GetAbilityType(), PlayerMovementType::Reverse);
}

}  // namespace
}  // namespace rr
