#include "progress/DataManager.h"

#include <cstdio>
#include <stdexcept>

#include "platform/base/Files.h"
#include "platform/core/GameObject.h"
#include "platform/text/Localization.h"
#include "platform/base/Log.h"
#include "platform/audio/MusicPlayer.h"
#include "platform/core/World.h"
#include "progress/DataManagerHooks.h"
#include "progress/SaveFile.h"

namespace rr {

DataManager::DataManager()
    : _rankDictionary{{1, "S"}, {2, "A"}, {3, "B"}, {4, "C"}, {5, "D"}} {}

void DataManager::OnCreate() {
  loadComplete = false;
  // A second manager goes at the end of the frame; it still loads its own record until then.
  if (ClaimInstance()) RegisterAs<FirstTimeSource>();
  _playerData = std::make_unique<PlayerData>();
  LoadGame();
  loadComplete = true;
}

void DataManager::OnDestroy() {
  if (_playerData && _playerData->AutoSave) SaveGame();
}

PlayerData& DataManager::Data() { return _playerData ? *_playerData : _scratch; }
const PlayerData& DataManager::Data() const { return _playerData ? *_playerData : _scratch; }

const LevelLookup& DataManager::Levels() const { return levelDictionary ? *levelDictionary : LevelLookup::Default(); }

// ---------------------------------------------------------------------------------------------
// Loading and saving

bool DataManager::LoadFrom(const std::string& path) {
  PlayerData read = SaveFile::ReadFile(path);
  Data().CopySavedFields(read);
  // A save naming an attack the game does not have (a newer or edited file) fights with the
  // Classic gun; the stored number stays until the player picks another loadout.
  if (!HasAttack(Data().GetAttackType()))
    Log::Warning("Save file " + path + ": the attack type " + std::to_string(Data().attack) +
                 " does not exist; Classic is used");
  return true;
}

void DataManager::LoadGame() {
  const std::string path = SaveFile::Path();
  if (!Files::Exists(path)) {
    Log::Info("Save file not found. Loading default data...");
    LoadDefaultSettings();
    return;
  }
  Log::Info("Found save file. Loading save...");
  try {
    LoadFrom(path);
    Log::Info("Save file loaded.");
    return;
  } catch (const std::exception& e) {
    Log::Error("There was an error loading the save file. Loading default data...");
    Log::Error(e.what());
    LoadDefaultSettings();
  }
  // The broken file stays where it is until the next save replaces it; the copy of the last
  // good save stands in for it meanwhile.
  const std::string backup = SaveFile::BackupPath(path);
  if (!Files::Exists(backup)) return;
  try {
    LoadFrom(backup);
    Log::Warning("Loaded the backup save file " + backup);
  } catch (const std::exception& e) {
    Log::Error(std::string("The backup save file cannot be read either: ") + e.what());
    LoadDefaultSettings();
  }
}

void DataManager::LoadDefaultSettings() { Data().LoadDefaultSettings(); }

void DataManager::SaveGame() {
  if (!_playerData) return;
  Log::Info("Saving game...");
  PlayerData copy;  // _dmgTakenTotal stays 0 and MAX_RENT 5
  copy.CopySavedFields(*_playerData);
  std::string error;
  if (!SaveFile::WriteFile(SaveFile::Path(), copy, &error)) Log::Error("Could not write the save file: " + error);
}

void DataManager::EraseData() {
  const std::string path = SaveFile::Path();
  // The backup goes too, or the erased progress would come back from it.
  std::remove(SaveFile::BackupPath(path).c_str());
  if (!Files::Exists(path)) {
    Log::Warning("Could not delete local save: local save not found");
    return;
  }
  std::remove(path.c_str());
  Log::Warning("Local save deleted!");
}

void DataManager::EraseDataAndRestart() {
  EraseData();
  _playerData.reset();
  world().LoadScene(RESTART_SCENE);
}

// ---------------------------------------------------------------------------------------------
// Ranks

int DataManager::GetLevelRank(int32_t level, float time) const { return Levels().GetRank(level, time); }

std::string DataManager::GetLevelRankString(int32_t level, float time) const {
  const std::string* letter = _rankDictionary.Find(GetLevelRank(level, time));
  return letter ? *letter : std::string();
}

int DataManager::GetCompletionCount() const {
  int count = 0;
  const auto& rows = Levels().levelDict;
  for (size_t i = 0; i < rows.size(); ++i) {
    // Each level counts once, however many rows carry its id.
    bool seen = false;
    for (size_t j = 0; j < i && !seen; ++j) seen = rows[j].levelId == rows[i].levelId;
    if (!seen && GetLevelStatus(rows[i].levelId) == LevelStatus::Completed) ++count;
  }
  return count;
}

// ---------------------------------------------------------------------------------------------
// Loadout and settings

PlayerMovementType DataManager::GetAbilityType() const {
  return overrideLoadout ? _inEditorPlayerMovementType : Data().GetAbilityType();
}

bool DataManager::HasAttack(PlayerAttackType type) {
  return type >= PlayerAttackType::Classic && type < PlayerAttackType::Unimplemented;
}

PlayerAttackType DataManager::GetAttackType() const {
  if (overrideLoadout) return _inEditorPlayerAttackType;
  const PlayerAttackType saved = Data().GetAttackType();
  return HasAttack(saved) ? saved : PlayerAttackType::Classic;
}

void DataManager::SetMusicVolume(float v) {
  auto* player = Find<MusicPlayer>();
  if (!player) return;
  player->SetVolume(v / 10.0f);
  Data().musicVolume = v;
}

void DataManager::SetLanguage(int index) {
  auto& localization = world().Service<Localization>();
  localization.SelectLocaleIndex(index);  // std::out_of_range outside the available locales
  if (!localization.selectedLocale()) localization.SelectLocaleIndex(0);
  Data().language = localization.availableLocales()[static_cast<size_t>(index)].code;
}

void DataManager::SetBackgroundNoise(bool on) {
  Data().backgroundNoise = on;
  if (auto* effect = Find<BackgroundNoiseEffect>()) effect->ShowBackgroundNoise(on);
}

}  // namespace rr
