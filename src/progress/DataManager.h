// DataManager: the scene component that owns the live PlayerData. It reads the save file when
// it is created and writes it when it is destroyed (if the record's AutoSave is set), and gives
// the rest of the game a flat set of operations on the record: level status and best times,
// rank letters, attempts, module unlocks, loadout and rental, settings and one-time flags.
//
// One manager is live in a World (Find<DataManager>(); `_` for the current World), and it is
// that World's FirstTimeSource; a second one destroys its own object at the end of the
// frame, but still loads its own record first. Progress reaches the disk when a manager is
// destroyed and when the fight records its result (SaveIfAutoSave): there is no periodic save.
// See SaveFile.h for the file and its crash safety.
//
// The player hears of their save's troubles on screen (PlayerNotices) and on stderr, logging
// or not: a save that cannot be written, and one that cannot be read (kept aside as
// "gamedata.save.broken", with the last good copy loaded when there is one). A new player
// starts in the system's language (PlayerLanguage.h); the live manager applies the record's
// language to the localization when it has loaded it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "fight/FightInterfaces.h"
#include "fight/LevelLookup.h"
#include "platform/core/SingleInstance.h"
#include "progress/OrderedMap.h"
#include "platform/text/Localization.h"
#include "progress/PlayerData.h"

namespace rr {

class DataManager : public SingleInstance<DataManager>, public FirstTimeSource {
 public:
  /// The scene a player is sent to after their data has been erased.
  static constexpr const char* RESTART_SCENE = "m_Level_What";

  // Authored values.
  /// Design-time loadout override: while set, the equipped modules reported to the game are
  /// the two values below instead of the saved ones.
  bool overrideLoadout = false;
  PlayerMovementType _inEditorPlayerMovementType = PlayerMovementType::Classic;
  PlayerAttackType _inEditorPlayerAttackType = PlayerAttackType::Classic;
  /// The level table used for ranks and the completion count (the game's table by default).
  const LevelLookup* levelDictionary = nullptr;

  DataManager();

  void OnCreate() override;
  void OnDestroy() override;

  // Loading and saving.
  /// Reads the save file into the live record (defaults when there is none or it is broken).
  void LoadGame();
  /// A new player's values, except the damage taken, MAX_RENT, the rental type and the first-time flag.
  void LoadDefaultSettings();
  /// Writes the live record to the save file (with `_dmgTakenTotal` 0 and `MAX_RENT` 5), unless
  /// the file already holds exactly that; a failure is told to the player.
  void SaveGame();
  /// SaveGame when there is a live record whose AutoSave is set: the rule of every save.
  void SaveIfAutoSave();
  /// Deletes the save file (and its backup).
  void EraseData();
  /// EraseData, drop the live record (nothing is saved when this manager goes), and load RESTART_SCENE.
  void EraseDataAndRestart();

  bool HasLoaded() const { return loadComplete; }
  /// The live record; nullptr after EraseDataAndRestart.
  PlayerData* playerData() { return _playerData.get(); }

  // Levels and ranks.
  LevelStatus GetLevelStatus(int32_t level) const { return Data().GetLevelStatus(level); }
  void SetLevelTime(int32_t level, float time) { Data().SetLevelTime(level, time); }
  void UnlockLevel(int32_t level) { Data().UnlockLevel(level); }
  float GetLevelTime(int32_t level) const { return Data().GetLevelTime(level); }
  /// Rank 1..5 of `time` seconds on `level`, from the level table.
  int GetLevelRank(int32_t level, float time) const;
  /// The rank's letter, "S" to "D".
  std::string GetLevelRankString(int32_t level, float time) const;
  int GetLevelRank(int32_t level) const { return GetLevelRank(level, GetLevelTime(level)); }
  std::string GetLevelRankString(int32_t level) const { return GetLevelRankString(level, GetLevelTime(level)); }
  /// Number of the level table's levels that are Completed, the module tutorials left out
  /// (LevelRoad::IsModuleTutorial): what the map's module unlocks count.
  int GetCompletionCount() const;
  void AddLevelDeath(int32_t level) { Data().AddLevelDeath(level); }
  int32_t GetLevelDeaths(int32_t level) { return Data().GetLevelDeaths(level); }
  void SetLastLevelAttemptedIndex(int32_t index) { Data().SetLastLevelAttemptedIndex(index); }
  int32_t GetLastLevelAttemptedIndex(bool includeTutorial) const { return Data().GetLastLevelAttemptedIndex(includeTutorial); }

  // Modules.
  bool UnlockMovement(PlayerMovementType type) { return Data().UnlockMovement(type); }
  bool UnlockAttack(PlayerAttackType type) { return Data().UnlockAttack(type); }
  bool GetMovementUnlocked(PlayerMovementType type) { return Data().GetMovementUnlocked(type); }
  bool GetAttackUnlocked(PlayerAttackType type) { return Data().GetAttackUnlocked(type); }
  bool EverSelectedMovement(PlayerMovementType type) const { return Data().EverSelectedMovement(type); }
  bool EverSelectedAttack(PlayerAttackType type) const { return Data().EverSelectedAttack(type); }
  void SelectedMovement(PlayerMovementType type) { Data().SelectedMovement(type); }
  void SelectedAttack(PlayerAttackType type) { Data().SelectedAttack(type); }
  void UsedMovement(PlayerMovementType type) { Data().UsedMovement(type); }
  void UsedAttack(PlayerAttackType type) { Data().UsedAttack(type); }
  int32_t GetTimesMovementUsed(PlayerMovementType type) const { return Data().GetTimesMovementUsed(type); }
  int32_t GetTimesAttackUsed(PlayerAttackType type) const { return Data().GetTimesAttackUsed(type); }
  void SetMove(PlayerMovementType type) { Data().SetMove(type); }
  void SetAttack(PlayerAttackType type) { Data().SetAttack(type); }
  /// The equipped movement, or the design-time override while `overrideLoadout` is set.
  PlayerMovementType GetAbilityType() const;
  /// The equipped attack; Classic when the save names one the game does not have.
  PlayerAttackType GetAttackType() const;
  /// Whether `type` is an attack the ship can carry (Classic to Reload).
  static bool HasAttack(PlayerAttackType type);
  void ResetMovementType() { Data().ResetMovementType(); }
  void ResetAttackType() { Data().ResetAttackType(); }

  // Rental.
  void RentMovement(PlayerMovementType type, int32_t count) { Data().RentMovement(type, count); }
  void SetMoveRented(PlayerMovementType type, int32_t count) { Data().SetMoveRented(type, count); }
  void RentAttack(PlayerAttackType type, int32_t count) { Data().RentAttack(type, count); }
  void SetAttackRented(PlayerAttackType type, int32_t count) { Data().SetAttackRented(type, count); }
  void RefreshRental() { Data().RefreshRental(); }
  void RemoveRental() { Data().RemoveRental(); }
  void ReduceRentCount() { Data().ReduceRentCount(); }
  void ResetLoadout() { Data().ResetLoadout(); }
  bool IsRenting() const { return Data().IsRenting(); }
  int32_t GetRentalCount() const { return Data().GetRentalCount(); }
  int32_t GetRentalType() const { return Data().GetRentalType(); }

  // Flags, totals and settings.
  void SetFirstTime() { Data().SetFirstTimeFlag(); }
  void RemoveFirstTime() { Data().RemoveFirstTimeFlag(); }
  bool GetFirstTime() const override { return Data().GetFirstTime(); }
  void UpdateDmgDoneTotal(int32_t n) { Data().UpdateDmgDoneTotal(n); }
  void UpdateDmgTakenTotal(int32_t n) { Data().UpdateDmgTakenTotal(n); }
  void UpdateTimePlayed(float seconds) { Data().UpdateTimePlayed(seconds); }
  float GetMusicVolumeSetting() const { return Data().GetMusicVolumeSetting(); }
  float GetSfxVolumeSetting() const { return Data().GetSfxVolumeSetting(); }
  /// Sets the music player's volume to v / 10 and stores v; without a music player nothing happens.
  void SetMusicVolume(float v);
  void SetSfxVolume(float v) { Data().SetSfxVolume(v); }
  /// Plays the effects at the saved effects volume and the music at the saved music volume ÷ 10,
  /// making the two players when the World has none yet (the live manager does it as it loads).
  void ApplyVolumes();
  const std::string& GetLanguage() const { return Data().GetLanguage(); }
  /// Selects the available locale at `index` and stores its code. Throws std::out_of_range for
  /// an index outside the available locales.
  void SetLanguage(int index);
  bool GetBackgroundNoise() const { return Data().GetBackgroundNoise(); }
  /// Stores the flag and shows or hides the background-noise effect when the scene has one.
  void SetBackgroundNoise(bool on);
  int32_t GetCurrentPaletteId() const { return Data().GetCurrentPaletteId(); }
  void SetCurrentPaletteId(int32_t id) { Data().SetCurrentPaletteId(id); }
  void HasSeenModuleTutorial() { Data().HasSeenModuleTutorial(); }
  bool GetHasSeenModuleTutorial() const { return Data().GetHasSeenModuleTutorial(); }
  bool HasSeenPrivacyPolicy() const { return Data().HasSeenPrivacyPolicy(); }
  void SetHasSeenPrivacyPolicy(bool b) { Data().SetHasSeenPrivacyPolicy(b); }
  bool HasAcceptedPrivacyPolicy() const { return Data().HasAcceptedPrivacyPolicy(); }
  void SetHasAcceptedPrivacyPolicy(bool b) { Data().SetHasAcceptedPrivacyPolicy(b); }
  bool HasSeenCredits() const { return Data().HasSeenCredits(); }
  void SetHasSeenCredits(bool b) { Data().SetHasSeenCredits(b); }
  void SetUnlockedSection(int32_t section, bool b) { Data().SetUnlockedSection(section, b); }
  bool GetUnlockedSection(int32_t section) { return Data().GetUnlockedSection(section); }

  /// Rank number -> letter.
  const OrderedMap<int, std::string>& rankDictionary() const { return _rankDictionary; }

 private:
  // The live record. Between EraseDataAndRestart and this manager's destruction there is none;
  // calls then go to a throwaway record that is never saved.
  PlayerData& Data();
  const PlayerData& Data() const;
  const LevelLookup& Levels() const;
  bool LoadFrom(const std::string& path);
  /// Defaults, in the system's language: a first launch.
  void LoadNewPlayer();
  /// Moves an unreadable save aside, puts the backup in its place when it was loaded, and tells.
  void KeepBrokenSave(const std::string& path, const std::string& readError, bool restored);
  /// Makes the record's language (or the one asked for at launch) the selected locale.
  void ApplyLanguage();
  /// Tells the player: `message` on stderr, `onScreen` as a notice when the scene has a board.
  void Tell(const std::string& message, const std::string& onScreen);
  std::string Text(const std::string& key, const TextVariables& variables = {});

  std::unique_ptr<PlayerData> _playerData;
  PlayerData _scratch;
  bool loadComplete = false;
  OrderedMap<int, std::string> _rankDictionary;
};

}  // namespace rr
