// Shared by the save tests: a busy record (every kind of level entry, a module outside the
// default maps, other settings) and a temporary persistent data folder.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/base/Paths.h"
#include "progress/PlayerData.h"

namespace rr::test {

/// `levels` completed levels 1..levels, an uncompleted and a locked one, deaths, Triple and
/// Juggle entries, another language, other volumes.
inline PlayerData BusyRecord(int levels = 4) {
  PlayerData d;
  d.LoadDefaultSettings();
  d._dmgDoneTotal = 123456;
  d.SetLastLevelAttemptedIndex(7);
  d.SetLastLevelAttemptedIndex(0);
  d.RentMovement(PlayerMovementType::Triple, 3);
  d._hasSeenPrivacyPolicy = d._hasAcceptedPrivacyPolicy = true;
  d.musicVolume = 0.25f;
  d.sfxVolume = 0.5f;
  d.language = "en";
  d._timePlayed = 1234.5f;
  d.SetAttack(PlayerAttackType::Juggle);
  d.firstTimeFlag = true;
  d.UnlockMovement(PlayerMovementType::Dash);
  d.unlockedMovements.Set(PlayerMovementType::Triple, true);
  d.timesUsedMovement.Set(PlayerMovementType::Triple, 9);
  d.timesUsedAttack.Set(PlayerAttackType::Reload, -2);
  d.hasSeenModuleTutorial = d.hasSeenCredits = true;
  d.SetUnlockedSection(2, true);
  for (int i = 1; i <= levels; ++i) {
    d._levelTime.Set(i, 20.0f + static_cast<float>(i) * 0.25f);
    d._levelDeaths.Set(i, i * 3);
  }
  d._levelTime.Set(0, 12.75f);
  d._levelTime.Set(levels + 1, 0.0f);
  d._levelTime.Set(levels + 2, -1.0f);
  d.paletteId = 2;
  d.backgroundNoise = false;
  return d;
}

/// A new player's record as the game wrote it before Triple and Juggle could be owned: the
/// module maps without either key.
inline PlayerData RecordWithoutTripleAndJuggle() {
  PlayerData d;
  d.LoadDefaultSettings();
  auto drop = [](auto& map, auto key) {
    auto kept = map;
    kept.Clear();
    for (const auto& [k, v] : map)
      if (k != key) kept.AppendNew(k, v);
    map = kept;
  };
  drop(d.unlockedMovements, PlayerMovementType::Triple);
  drop(d.timesUsedMovement, PlayerMovementType::Triple);
  drop(d.everSelectedMovement, PlayerMovementType::Triple);
  drop(d.unlockedAttacks, PlayerAttackType::Juggle);
  drop(d.timesUsedAttack, PlayerAttackType::Juggle);
  drop(d.everSelectedAttack, PlayerAttackType::Juggle);
  return d;
}

/// Points the persistent data folder at a fresh temporary folder for one test.
class TempDataDir : public ::testing::Test {
 protected:
  void SetUp() override {
    _previous = Paths::PersistentDataDir();
    dir = std::filesystem::temp_directory_path() /
          ("rimrider_save_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Paths::SetPersistentDataDir(dir.string());
  }
  void TearDown() override {
    Paths::SetPersistentDataDir(_previous);
    std::filesystem::remove_all(dir);
  }
  std::string SavePath() const { return dir.string() + "/gamedata.save"; }
  std::string BackupPath() const { return SavePath() + ".bak"; }

  std::filesystem::path dir;

 private:
  std::string _previous;
};

}  // namespace rr::test
