// PlayerData: the one record that holds all of the player's progress and settings, and the
// record-level operations on it (best times, attempts, module unlocks and usage, the rental,
// flags). DataManager owns the live record and forwards to these; the save file holds exactly
// these 31 fields, in this order, under these names (SaveFile.h).
//
// The constructor gives the blank record (two level indexes 1, MAX_RENT 5, AutoSave on, all
// else zero or empty); LoadDefaultSettings() turns it into a new player's record.
#pragma once

#include <cstdint>
#include <string>

#include "player/ModuleTypes.h"
#include "progress/LevelStatus.h"
#include "progress/OrderedMap.h"

namespace rr {

class PlayerData {
 public:
  /// `_levelTime` markers: a locked level and an unlocked level never won.
  static constexpr float lockedLevelTime = -1.0f;
  static constexpr float uncompletedLevelTime = 0.0f;
  /// What GetLevelTime answers for a level without a best time (the largest finite float).
  static constexpr float NO_LEVEL_TIME = 3.4028235e38f;
  /// What the usage counters answer for a module that is not in the map.
  static constexpr int32_t TIMES_USED_MISSING = -999;

  // The saved fields, in declaration (= file) order.
  int32_t _dmgDoneTotal = 0;                        // damage dealt to bosses, all fights
  int32_t _dmgTakenTotal = 0;                       // damage taken; in memory only, saved as 0
  int32_t _lastLevelAttemptedIndex = 1;             // level last entered, tutorial included
  int32_t _lastLevelAttemptedIndexNotTutorial = 1;  // last entered level with an id > 0
  int32_t MAX_RENT = 5;                             // fights a rental lasts
  bool _isRenting = false;                          // a module rental is running
  int32_t _rentCount = 0;                           // rental fights left
  int32_t _rentType = 0;                            // 0 nothing, 1 an attack, 2 a movement
  bool _hasSeenPrivacyPolicy = false;
  bool _hasAcceptedPrivacyPolicy = false;
  bool AutoSave = true;                             // save when the manager is destroyed
  float musicVolume = 0;
  float sfxVolume = 0;
  std::string language;                             // locale code
  float _timePlayed = 0;                            // total fight time, seconds
  int32_t ability = 0;                              // equipped PlayerMovementType
  int32_t attack = 0;                               // equipped PlayerAttackType
  bool firstTimeFlag = false;                       // next fight is a fresh entry from the map
  OrderedMap<PlayerMovementType, bool> unlockedMovements;
  OrderedMap<PlayerAttackType, bool> unlockedAttacks;
  OrderedMap<PlayerMovementType, int32_t> timesUsedMovement;
  OrderedMap<PlayerAttackType, int32_t> timesUsedAttack;
  OrderedMap<PlayerMovementType, bool> everSelectedMovement;
  OrderedMap<PlayerAttackType, bool> everSelectedAttack;
  bool hasSeenModuleTutorial = false;
  bool hasSeenCredits = false;
  OrderedMap<int32_t, bool> unlockedSections;       // map sections opened through the pop-up
  OrderedMap<int32_t, float> _levelTime;            // level id -> best time or status marker
  OrderedMap<int32_t, int32_t> _levelDeaths;        // level id -> attempt counter
  int32_t paletteId = 0;
  bool backgroundNoise = false;

  bool operator==(const PlayerData&) const = default;

  /// Every field to a new player's value, except `_dmgTakenTotal`, `MAX_RENT`, `_rentType` and
  /// `firstTimeFlag`, which keep theirs.
  void LoadDefaultSettings();
  /// Gives every module of a new player's record that the maps lack (a save from before Triple
  /// and Juggle could be owned) its entries: not owned, never used, never selected.
  void AddMissingModules();
  /// Copies every field of `from` except `_dmgTakenTotal` and `MAX_RENT` (what loading and
  /// saving carry over).
  void CopySavedFields(const PlayerData& from);

  // Levels.
  LevelStatus GetLevelStatus(int32_t level) const;
  /// Best-time update: a win keeps the smaller time, a loss (0.0) never takes a completion away.
  void SetLevelTime(int32_t level, float time);
  void UnlockLevel(int32_t level) { SetLevelTime(level, uncompletedLevelTime); }
  /// The stored value when present and not 0.0, else NO_LEVEL_TIME.
  float GetLevelTime(int32_t level) const;
  void AddLevelDeath(int32_t level);
  /// The attempt counter; a level never attempted gets the entry 1 and answers 1.
  int32_t GetLevelDeaths(int32_t level);
  void SetLastLevelAttemptedIndex(int32_t index);
  int32_t GetLastLevelAttemptedIndex(bool includeTutorial) const;

  // Modules.
  /// True when the module was locked and now is unlocked; false (and a log line) otherwise.
  bool UnlockMovement(PlayerMovementType type);
  bool UnlockAttack(PlayerAttackType type);
  /// Ownership; an absent key is logged, added as false, and answers false.
  bool GetMovementUnlocked(PlayerMovementType type);
  bool GetAttackUnlocked(PlayerAttackType type);
  bool EverSelectedMovement(PlayerMovementType type) const;
  bool EverSelectedAttack(PlayerAttackType type) const;
  void SelectedMovement(PlayerMovementType type) { everSelectedMovement.Set(type, true); }
  void SelectedAttack(PlayerAttackType type) { everSelectedAttack.Set(type, true); }
  void UsedMovement(PlayerMovementType type);
  void UsedAttack(PlayerAttackType type);
  /// The usage counter, or TIMES_USED_MISSING (logged) for an absent key.
  int32_t GetTimesMovementUsed(PlayerMovementType type) const;
  int32_t GetTimesAttackUsed(PlayerAttackType type) const;
  void SetMove(PlayerMovementType type);
  void SetAttack(PlayerAttackType type);
  PlayerMovementType GetAbilityType() const { return static_cast<PlayerMovementType>(ability); }
  PlayerAttackType GetAttackType() const { return static_cast<PlayerAttackType>(attack); }
  void ResetMovementType();
  void ResetAttackType();

  // Rental.
  void RentMovement(PlayerMovementType type, int32_t count);
  void SetMoveRented(PlayerMovementType type, int32_t count) { RentMovement(type, count); }
  void RentAttack(PlayerAttackType type, int32_t count);
  void SetAttackRented(PlayerAttackType type, int32_t count) { RentAttack(type, count); }
  void RefreshRental();
  void RemoveRental();
  void ReduceRentCount() { --_rentCount; }
  void ResetLoadout();
  /// Brings rental fields that contradict each other back to a state the game knows: a rental
  /// of no kind (or an unknown kind) resets the loadout; a type left over from an unknown kind
  /// is cleared. Returns what was wrong ("" when nothing was).
  std::string MendRental();
  bool IsRenting() const { return _isRenting; }
  int32_t GetRentalCount() const { return _rentCount; }
  int32_t GetRentalType() const { return _rentType; }

  // Flags, totals and settings.
  void SetFirstTimeFlag() { firstTimeFlag = true; }
  void RemoveFirstTimeFlag() { firstTimeFlag = false; }
  bool GetFirstTime() const { return firstTimeFlag; }
  void UpdateDmgDoneTotal(int32_t n) { _dmgDoneTotal += n; }
  void UpdateDmgTakenTotal(int32_t n) { _dmgTakenTotal += n; }
  void UpdateTimePlayed(float seconds) { _timePlayed += seconds; }
  float GetMusicVolumeSetting() const { return musicVolume; }
  float GetSfxVolumeSetting() const { return sfxVolume; }
  void SetSfxVolume(float v) { sfxVolume = v; }
  const std::string& GetLanguage() const { return language; }
  bool GetBackgroundNoise() const { return backgroundNoise; }
  int32_t GetCurrentPaletteId() const { return paletteId; }
  void SetCurrentPaletteId(int32_t id) { paletteId = id; }
  void HasSeenModuleTutorial() { hasSeenModuleTutorial = true; }
  bool GetHasSeenModuleTutorial() const { return hasSeenModuleTutorial; }
  bool HasSeenPrivacyPolicy() const { return _hasSeenPrivacyPolicy; }
  void SetHasSeenPrivacyPolicy(bool b) { _hasSeenPrivacyPolicy = b; }
  bool HasAcceptedPrivacyPolicy() const { return _hasAcceptedPrivacyPolicy; }
  void SetHasAcceptedPrivacyPolicy(bool b) { _hasAcceptedPrivacyPolicy = b; }
  bool HasSeenCredits() const { return hasSeenCredits; }
  void SetHasSeenCredits(bool b) { hasSeenCredits = b; }
  void SetUnlockedSection(int32_t section, bool b) { unlockedSections.Set(section, b); }
  /// The section's flag; an absent section is first added as false.
  bool GetUnlockedSection(int32_t section);
};

/// The enumeration name of a module for log lines, or its number when it has no name.
std::string ModuleName(PlayerMovementType type);
std::string ModuleName(PlayerAttackType type);

}  // namespace rr
