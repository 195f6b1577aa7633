#include "progress/DataManager.h"

#include <cstdio>
#include <stdexcept>
#include <tuple>

#include "fight/LevelRoad.h"
#include "platform/base/Files.h"
#include "platform/core/GameObject.h"
#include "platform/text/Localization.h"
#include "platform/base/Log.h"
#include "platform/audio/AudioManager.h"
#include "platform/audio/MusicPlayer.h"
#include "platform/base/Format.h"
#include "platform/core/World.h"
#include "progress/DataManagerHooks.h"
#include "progress/PlayerLanguage.h"
#include "progress/SaveFile.h"

namespace rr {

namespace {
constexpr const char* kUiTable = "UI Text";
}  // namespace

DataManager::DataManager()
    : _rankDictionary{{1, "S"}, {2, "A"}, {3, "B"}, {4, "C"}, {5, "D"}} {}

void DataManager::OnCreate() {
  loadComplete = false;
  // A second manager goes at the end of the frame; it still loads its own record until then.
  const bool live = ClaimInstance();
  if (live) RegisterAs<FirstTimeSource>();
  _playerData = std::make_unique<PlayerData>();
  LoadGame();
  loadComplete = true;
  if (live) {
    ApplyLanguage();
    ApplyVolumes();
  }
}

void DataManager::ApplyVolumes() {
  // Both players are made here when no one has made them yet: the first cue and the first bar
  // of music of the scene already play at the saved volumes (a new player would play at full).
  world().Service<AudioManager>().SetSfxVolume(Data().sfxVolume);
  world().Service<MusicPlayer>().SetVolume(Data().musicVolume / 10.0f);
}

void DataManager::OnDestroy() { SaveIfAutoSave(); }

void DataManager::ApplyLanguage() {
  if (const auto* choice = Find<LanguageChoice>()) Data().language = choice->code;
  auto& localization = world().Service<Localization>();
  const int index = localization.LocaleIndex(Data().language);
  if (index < 0) {
    Log::Warning("DataManager: the saved language \"" + Data().language + "\" is not available; keeping " +
                 (localization.selectedLocale() ? localization.selectedLocale()->code : std::string("none")));
    return;
  }
  if (index != localization.selectedLocaleIndex()) localization.SelectLocaleIndex(index);
}

void DataManager::Tell(const std::string& message, const std::string& onScreen) {
  Log::Alert(message);
  if (auto* notices = Find<PlayerNotices>()) notices->ShowNotice(onScreen);
}

std::string DataManager::Text(const std::string& key, const TextVariables& variables) {
  return world().Service<Localization>().Get(kUiTable, key, variables);
}

// Without a record, callers still get a valid object, but what they write to _scratch never
// reaches the file, because SaveGame returns early.
PlayerData& DataManager::Data() { return _playerData ? *_playerData : _scratch; }
const PlayerData& DataManager::Data() const { return _playerData ? *_playerData : _scratch; }

const LevelLookup& DataManager::Levels() const { return levelDictionary ? *levelDictionary : LevelLookup::Default(); }

// ---------------------------------------------------------------------------------------------
// Loading and saving

bool DataManager::LoadFrom(const std::string& path) {
  PlayerData read = SaveFile::ReadFile(path);
  Data().CopySavedFields(read);
  Data().AddMissingModules();
  if (std::string mended = Data().MendRental(); !mended.empty()) Log::Warning("Save file " + path + ": " + mended);
  // A save naming an attack the game does not have (a newer or edited file) fights with the
  // Classic gun; the stored number stays until the player picks another loadout.
  if (!HasAttack(Data().GetAttackType()))
    Log::Warning("Save file " + path + ": the attack type " + std::to_string(Data().attack) +
                 " does not exist; Classic is used");
  // A volume outside 0..1 (an edited file) would play too loud or not at all: the default.
  PlayerData defaults;
  defaults.LoadDefaultSettings();
  for (auto [name, volume, fallback] : {std::tuple{"musicVolume", &Data().musicVolume, defaults.musicVolume},
                                        std::tuple{"sfxVolume", &Data().sfxVolume, defaults.sfxVolume}})
    if (!(*volume >= 0.0f && *volume <= 1.0f)) {
      Log::Warning("Save file " + path + ": \"" + name + "\" = " + FloatToString(*volume) +
                   " is not a volume from 0 to 1; using " + FloatToString(fallback));
      *volume = fallback;
    }
  return true;
}

void DataManager::LoadGame() {
  const std::string path = SaveFile::Path();
  // Exists follows links: a dangling link is no save either, a new player.
  if (!Files::Exists(path)) {
    Log::Info("Save file not found. Loading default data...");
    LoadNewPlayer();
    return;
  }
  Log::Info("Found save file. Loading save...");
  std::string readError;
  try {
    LoadFrom(path);
    Log::Info("Save file loaded.");
    return;
  } catch (const std::exception& e) {
    Log::Error("There was an error loading the save file. Loading default data...");
    Log::Error(e.what());
    readError = e.what();
    LoadDefaultSettings();
  }
  // The copy of the last good save stands in for the broken file.
  const std::string backup = SaveFile::BackupPath(path);
  bool restored = false;
  if (Files::Exists(backup)) {
    try {
      LoadFrom(backup);
      Log::Warning("Loaded the backup save file " + backup);
      restored = true;
    } catch (const std::exception& e) {
      Log::Error(std::string("The backup save file cannot be read either: ") + e.what());
    }
  }
  if (!restored) LoadNewPlayer();
  KeepBrokenSave(path, readError, restored);
}

void DataManager::KeepBrokenSave(const std::string& path, const std::string& readError, bool restored) {
  // The broken file goes aside rather than under the next save, where it could still be mended.
  std::string error;
  const std::string broken = SaveFile::KeepBroken(path, &error);
  if (!error.empty()) Log::Warning("Cannot keep the unreadable save aside: " + error);
  if (!broken.empty() && restored) {
    // The last good copy takes the broken file's place at once: a crash before the next save
    // must not start a new player.
    const std::string backup = SaveFile::BackupPath(path);
    auto good = Files::ReadBytes(backup);
    if (!good || !Files::WriteAtomic(Files::ResolveLinks(path), good->data(), good->size(), &error))
      Log::Warning("Cannot put the backup save back in place: " + (good ? error : backup));
  }
  ApplyLanguage();  // the player is told in the language of the record now loaded
  std::string message = "Could not read the save file (" + readError + "); " +
                        (restored ? "the last good copy was loaded" : "starting with new player data");
  std::string onScreen = Text(restored ? "Save Restored" : "Save Unreadable") + "\n" + readError;
  if (!broken.empty()) {
    message += "; the unreadable file is kept as " + broken;
    onScreen += "\n" + Text("Save Kept Aside", {{"file", broken}});
  }
  Tell(message, onScreen);
}

void DataManager::LoadNewPlayer() {
  LoadDefaultSettings();
  Data().language = LanguageFromEnvironment();
}

void DataManager::LoadDefaultSettings() { Data().LoadDefaultSettings(); }

void DataManager::SaveGame() {
  if (!_playerData) return;
  Log::Info("Saving game...");
  PlayerData copy;  // _dmgTakenTotal stays 0 and MAX_RENT 5
  copy.CopySavedFields(*_playerData);
  // A session that changed nothing since the last save (the save at exit after the one at a
  // win) leaves the file alone: no write, no flush, and the backup stays the copy from before.
  const std::string path = SaveFile::Path();
  if (auto onDisk = Files::ReadBytes(path); onDisk && *onDisk == SaveFile::Encode(copy)) return;
  std::string error;
  if (!SaveFile::WriteFile(path, copy, &error))
    Tell("Could not write the save file: " + error, Text("Save Not Written") + "\n" + error);
}

void DataManager::SaveIfAutoSave() {
  if (_playerData && _playerData->AutoSave) SaveGame();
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
  // Dropping the record before the scene change keeps OnDestroy from saving the old progress
  // again.
  _playerData.reset();
  world().LoadScene(RESTART_SCENE);
}

// ---------------------------------------------------------------------------------------------
// Ranks

int DataManager::GetLevelRank(int32_t level, float time) const { return Levels().GetRank(level, time); }

std::string DataManager::GetLevelRankString(int32_t level, float time) const {
  // Rank 2 gives "A"; a rank with no entry gives an empty string.
  const std::string* letter = _rankDictionary.Find(GetLevelRank(level, time));
  return letter ? *letter : std::string();
}

int DataManager::GetCompletionCount() const {
  int count = 0;
  const auto& rows = Levels().levelDict;
  for (size_t i = 0; i < rows.size(); ++i) {
    // Each level counts once, however many rows carry its id; the module tutorials are practice,
    // not progress (replaying them must not earn the next module).
    if (LevelRoad::IsModuleTutorial(rows[i].levelId)) continue;
    bool seen = false;
    for (size_t j = 0; j < i && !seen; ++j) seen = rows[j].levelId == rows[i].levelId;
    if (!seen && GetLevelStatus(rows[i].levelId) == LevelStatus::Completed) ++count;
  }
  return count;
}

// ---------------------------------------------------------------------------------------------
// Loadout and settings

PlayerMovementType DataManager::GetAbilityType() const {
  // The override changes only the answer given here; the saved choice stays as it was.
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
  // The record keeps the undivided value: 7 plays at 0.7 and is stored as 7.
  player->SetVolume(v / 10.0f);
  Data().musicVolume = v;
}

void DataManager::SetLanguage(int index) {
  auto& localization = world().Service<Localization>();
  localization.SelectLocaleIndex(index);  // std::out_of_range outside the available locales
  if (!localization.selectedLocale()) localization.SelectLocaleIndex(0);
  Data().language = localization.availableLocales()[static_cast<size_t>(index)].code;
  // A language asked for at launch gives way to the player's choice in the later scenes too.
  if (auto* choice = Find<LanguageChoice>()) choice->code = Data().language;
}

void DataManager::SetBackgroundNoise(bool on) {
  // Stored first, so the choice is kept even when no effect is present to show it.
  Data().backgroundNoise = on;
  if (auto* effect = Find<BackgroundNoiseEffect>()) effect->ShowBackgroundNoise(on);
}

}  // namespace rr
