#include "progress/PlayerData.h"

#include <algorithm>

#include "platform/base/Format.h"
#include "platform/base/Log.h"

namespace rr {
namespace {

// The default entries, in the order a new record lists them. Triple and Juggle came last: a save
// written before them gets their entries when it is read (AddMissingModules).
constexpr PlayerMovementType kDefaultMovements[] = {PlayerMovementType::Classic, PlayerMovementType::Dash,
                                                    PlayerMovementType::Ghost, PlayerMovementType::Reverse,
                                                    PlayerMovementType::Triple, PlayerMovementType::Unimplemented};
constexpr PlayerAttackType kDefaultAttacks[] = {PlayerAttackType::Classic,     PlayerAttackType::GutterWhale,
                                                PlayerAttackType::Baseball,    PlayerAttackType::EnergyLaser,
                                                PlayerAttackType::Flurry,      PlayerAttackType::Reload,
                                                PlayerAttackType::Juggle,      PlayerAttackType::Unimplemented};
constexpr int32_t kDefaultSections[] = {1, 2, 3, 4};

constexpr const char* kKeyMissing = "{0} key is not available in PlayerData dictionary. Did you forget to add the key?";
constexpr const char* kAlreadyUnlocked = "You are trying to unlock a movement that is already unlocked: {0}";

// True only when this call turns a locked module into an owned one. A missing key is an error and
// is not added, so a module has to be in the map before it can be unlocked.
template <class T>
bool Unlock(OrderedMap<T, bool>& map, T type) {
  bool* owned = map.Find(type);
  if (!owned) {
    Log::Error(Format(kKeyMissing, ModuleName(type)));
    return false;
  }
  if (*owned) {
    Log::Warning(Format(kAlreadyUnlocked, ModuleName(type)));
    return false;
  }
  *owned = true;
  return true;
}

// A missing key is logged and then added as locked, so the error appears once per module and a
// later Unlock finds the key. That insertion is why the map is not const.
template <class T>
bool Owned(OrderedMap<T, bool>& map, T type) {
  if (const bool* owned = map.Find(type)) return *owned;
  Log::Error(Format(kKeyMissing, ModuleName(type)));
  map.Add(type, false);
  return false;
}

// Unlike Unlock and Owned, a missing key is normal here: the first use creates the entry at 1.
template <class T>
void CountUse(OrderedMap<T, int32_t>& map, T type) {
  if (int32_t* n = map.Find(type)) {
    ++*n;
  } else {
    map.Add(type, 1);
  }
}

}  // namespace

// A value without a name gives its number as text, so log messages still identify it.
std::string ModuleName(PlayerMovementType type) {
  std::string_view name = ToString(type);
  return name.empty() ? std::to_string(static_cast<int32_t>(type)) : std::string(name);
}
std::string ModuleName(PlayerAttackType type) {
  std::string_view name = ToString(type);
  return name.empty() ? std::to_string(static_cast<int32_t>(type)) : std::string(name);
}

void PlayerData::LoadDefaultSettings() {
  _dmgDoneTotal = 0;
  _lastLevelAttemptedIndex = 1;
  _lastLevelAttemptedIndexNotTutorial = 1;
  _isRenting = false;
  _rentCount = 0;
  _hasSeenPrivacyPolicy = false;
  _hasAcceptedPrivacyPolicy = false;
  AutoSave = true;
  musicVolume = 0.8f;
  sfxVolume = 1.0f;
  language = "zh-CN";
  _timePlayed = 0;
  ability = static_cast<int32_t>(PlayerMovementType::Classic);
  attack = static_cast<int32_t>(PlayerAttackType::Classic);
  // The maps are cleared first because Add leaves an existing key alone: old values would survive,
  // and the entries would not be in the default order.
  unlockedMovements.Clear();
  timesUsedMovement.Clear();
  everSelectedMovement.Clear();
  for (PlayerMovementType m : kDefaultMovements) {
    // Classic alone starts owned and marked as selected, matching the loadout set above; the other
    // modules are listed as locked so that Unlock can find them.
    unlockedMovements.Add(m, m == PlayerMovementType::Classic);
    timesUsedMovement.Add(m, 0);
    everSelectedMovement.Add(m, m == PlayerMovementType::Classic);
  }
  unlockedAttacks.Clear();
  timesUsedAttack.Clear();
  everSelectedAttack.Clear();
  for (PlayerAttackType a : kDefaultAttacks) {
    unlockedAttacks.Add(a, a == PlayerAttackType::Classic);
    timesUsedAttack.Add(a, 0);
    everSelectedAttack.Add(a, a == PlayerAttackType::Classic);
  }
  hasSeenModuleTutorial = false;
  hasSeenCredits = false;
  unlockedSections.Clear();
  for (int32_t s : kDefaultSections) unlockedSections.Add(s, false);
  // With no entries, GetLevelStatus answers Locked for every level until a time is set.
  _levelTime.Clear();
  _levelDeaths.Clear();
  paletteId = 5;
  backgroundNoise = true;
}

void PlayerData::AddMissingModules() {
  for (PlayerMovementType m : kDefaultMovements) {
    if (!unlockedMovements.Contains(m)) unlockedMovements.Add(m, false);
    if (!timesUsedMovement.Contains(m)) timesUsedMovement.Add(m, 0);
    if (!everSelectedMovement.Contains(m)) everSelectedMovement.Add(m, false);
  }
  for (PlayerAttackType a : kDefaultAttacks) {
    if (!unlockedAttacks.Contains(a)) unlockedAttacks.Add(a, false);
    if (!timesUsedAttack.Contains(a)) timesUsedAttack.Add(a, 0);
    if (!everSelectedAttack.Contains(a)) everSelectedAttack.Add(a, false);
  }
}

// Assigns the whole record and then puts back the two values that must stay this record's own. A
// field added to PlayerData is therefore copied unless it is saved and restored here as well.
void PlayerData::CopySavedFields(const PlayerData& from) {
  const int32_t dmgTaken = _dmgTakenTotal;
  const int32_t maxRent = MAX_RENT;
  *this = from;
  _dmgTakenTotal = dmgTaken;
  MAX_RENT = maxRent;
}

// The stored time is the only source of the status: no entry or a negative one is Locked, exactly
// 0 is Uncompleted, and 41.5 is Completed.
LevelStatus PlayerData::GetLevelStatus(int32_t level) const {
  const float* t = _levelTime.Find(level);
  if (!t || *t < 0) return LevelStatus::Locked;
  return *t == uncompletedLevelTime ? LevelStatus::Uncompleted : LevelStatus::Completed;
}

// Keeps the best time, with two marker values handled before the minimum is taken. For a level at
// 0, a time of 50 is stored, 40 then replaces it, and a later 60 or 0 leaves 40 in place.
void PlayerData::SetLevelTime(int32_t level, float time) {
  float* entry = _levelTime.Find(level);
  if (!entry) {
    _levelTime.Add(level, time);
    return;
  }
  // A locked level takes whatever comes, including 0, which is how it becomes playable. The
  // minimum further down would keep the negative marker instead.
  if (*entry == lockedLevelTime) {
    *entry = time;
    return;
  }
  if (time == uncompletedLevelTime) {
    // A loss or an unlock never takes a completion away.
    if (!(*entry > 0)) *entry = uncompletedLevelTime;
    return;
  }
  // Zero means "not completed", not a very fast run; without this case min(0, time) would stay 0
  // and the level could never be completed.
  if (*entry == uncompletedLevelTime) {
    Log::Info("Previous value was 0, updated");
    *entry = time;
    return;
  }
  *entry = std::min(*entry, time);
  Log::Info("Not updating because previous value was worse");
}

// A missing entry and an uncompleted level both answer NO_LEVEL_TIME, so the 0 marker is never
// taken for a best time. A locked level's negative marker is returned as stored.
float PlayerData::GetLevelTime(int32_t level) const {
  const float* t = _levelTime.Find(level);
  return t && *t != uncompletedLevelTime ? *t : NO_LEVEL_TIME;
}

void PlayerData::AddLevelDeath(int32_t level) {
  if (int32_t* n = _levelDeaths.Find(level)) {
    ++*n;
  } else {
    _levelDeaths.Add(level, 1);
  }
}

int32_t PlayerData::GetLevelDeaths(int32_t level) {
  if (const int32_t* n = _levelDeaths.Find(level)) return *n;
  _levelDeaths.Add(level, 1);
  return 1;
}

void PlayerData::SetLastLevelAttemptedIndex(int32_t index) {
  _lastLevelAttemptedIndex = index;
  // Indexes of 0 and below count as the tutorial. After 3 and then 0, the getter answers 0 with
  // the tutorial included and 3 without it.
  if (index > 0) _lastLevelAttemptedIndexNotTutorial = index;
}

int32_t PlayerData::GetLastLevelAttemptedIndex(bool includeTutorial) const {
  return includeTutorial ? _lastLevelAttemptedIndex : _lastLevelAttemptedIndexNotTutorial;
}

bool PlayerData::UnlockMovement(PlayerMovementType type) { return Unlock(unlockedMovements, type); }
bool PlayerData::UnlockAttack(PlayerAttackType type) { return Unlock(unlockedAttacks, type); }
bool PlayerData::GetMovementUnlocked(PlayerMovementType type) { return Owned(unlockedMovements, type); }
bool PlayerData::GetAttackUnlocked(PlayerAttackType type) { return Owned(unlockedAttacks, type); }

// A module missing from the map counts as never selected; nothing is logged or added.
bool PlayerData::EverSelectedMovement(PlayerMovementType type) const {
  const bool* b = everSelectedMovement.Find(type);
  return b && *b;
}
bool PlayerData::EverSelectedAttack(PlayerAttackType type) const {
  const bool* b = everSelectedAttack.Find(type);
  return b && *b;
}

void PlayerData::UsedMovement(PlayerMovementType type) { CountUse(timesUsedMovement, type); }
void PlayerData::UsedAttack(PlayerAttackType type) { CountUse(timesUsedAttack, type); }

// The record is not changed for a missing key. The sentinel keeps "not in the map" apart from a
// listed module that was used 0 times.
int32_t PlayerData::GetTimesMovementUsed(PlayerMovementType type) const {
  if (const int32_t* n = timesUsedMovement.Find(type)) return *n;
  Log::Error("Trying to get times used for a movement that is not in the dictionary:" + ModuleName(type) +
             ", returning -999");
  return TIMES_USED_MISSING;
}

int32_t PlayerData::GetTimesAttackUsed(PlayerAttackType type) const {
  if (const int32_t* n = timesUsedAttack.Find(type)) return *n;
  Log::Error("Trying to get times used for an attack that is not in the dictionary:" + ModuleName(type) +
             ", returning -999");
  return TIMES_USED_MISSING;
}

// Does not check ownership, which is what lets RentMovement equip a module the player has not
// unlocked.
void PlayerData::SetMove(PlayerMovementType type) {
  ability = static_cast<int32_t>(type);
  SelectedMovement(type);
}

void PlayerData::SetAttack(PlayerAttackType type) {
  attack = static_cast<int32_t>(type);
  SelectedAttack(type);
}

// Ends the rental as well, even one that was for an attack, because both kinds share the same
// fields. _rentCount keeps its old number.
void PlayerData::ResetMovementType() {
  SetMove(PlayerMovementType::Classic);
  _isRenting = false;
  _rentType = 0;
}

void PlayerData::ResetAttackType() {
  SetAttack(PlayerAttackType::Classic);
  _isRenting = false;
  _rentType = 0;
}

// _rentType is 2 for a movement, 1 for an attack and 0 for none. There is one rental at a time:
// renting an attack afterwards replaces the count and type, while the movement stays equipped.
void PlayerData::RentMovement(PlayerMovementType type, int32_t count) {
  _isRenting = true;
  _rentCount = count;
  _rentType = 2;
  SetMove(type);
}

void PlayerData::RentAttack(PlayerAttackType type, int32_t count) {
  _isRenting = true;
  _rentCount = count;
  _rentType = 1;
  SetAttack(type);
}

// Restarts the count at MAX_RENT and leaves the rental type and the equipped modules as they are.
void PlayerData::RefreshRental() {
  _isRenting = true;
  _rentCount = MAX_RENT;
}

// Ends the rental only: the rented module stays equipped until a reset or another SetMove or
// SetAttack.
void PlayerData::RemoveRental() {
  _isRenting = false;
  _rentType = 0;
}

void PlayerData::ResetLoadout() {
  _isRenting = false;
  _rentCount = 0;
  // Written directly instead of through SetMove and SetAttack, so this reset does not go through
  // the selection record.
  ability = static_cast<int32_t>(PlayerMovementType::Classic);
  attack = static_cast<int32_t>(PlayerAttackType::Classic);
}

std::string PlayerData::MendRental() {
  const bool knownType = _rentType == 1 || _rentType == 2;
  if (_isRenting && !knownType) {
    std::string what = Format("renting with rental type {0} and {1} fights left", _rentType, _rentCount);
    ResetLoadout();
    _rentType = 0;
    return what + "; the loadout is reset to Classic";
  }
  if (!_isRenting && _rentType != 0 && !knownType) {
    std::string what = Format("rental type {0} is not a module kind", _rentType);
    _rentType = 0;
    return what + "; it is cleared";
  }
  return "";
}

// An unknown section is added as locked without a log entry, so asking for section 7 in a new
// record grows the map from 4 entries to 5.
bool PlayerData::GetUnlockedSection(int32_t section) {
  if (const bool* b = unlockedSections.Find(section)) return *b;
  unlockedSections.Add(section, false);
  return false;
}

}  // namespace rr
