// The player data record: a new player's values, best times and level status, attempts, module
// unlocks and usage with their missing-key paths, the last level, the rental.
#include <gtest/gtest.h>

#include "platform/base/Log.h"
#include "progress/PlayerData.h"

namespace rr {
namespace {

// Exercises the player record one rule at a time: each test makes its own record, drives it
// through setters, then checks the getters and often the maps behind them. The maps are inspected
// directly because some reads insert a missing key, so a getter call can change what a later call
// finds. Where messages matter, a LogCapture exists before the calls and is cleared between steps,
// so an old message cannot satisfy a new check. Level state hangs on one number per level:
// negative is locked, zero is uncompleted, positive is the best time.
PlayerData NewPlayer() {
  PlayerData d;
  d.LoadDefaultSettings();
  return d;
}

TEST(PlayerData, NewPlayerDefaults) {
  PlayerData d = NewPlayer();
  EXPECT_EQ(d.language, "zh-CN");
  EXPECT_EQ(d.paletteId, 5);
  EXPECT_FLOAT_EQ(d.musicVolume, 0.8f);
  EXPECT_FLOAT_EQ(d.sfxVolume, 1.0f);
  EXPECT_TRUE(d.AutoSave);
  EXPECT_TRUE(d.backgroundNoise);
  EXPECT_EQ(d.MAX_RENT, 5);
  EXPECT_EQ(d.GetLastLevelAttemptedIndex(true), 1);
  EXPECT_EQ(d.GetLastLevelAttemptedIndex(false), 1);
  using M = PlayerMovementType;
  using A = PlayerAttackType;
  EXPECT_EQ(d.unlockedMovements, (OrderedMap<M, bool>{{M::Classic, true}, {M::Dash, false}, {M::Ghost, false},
                                                      {M::Reverse, false}, {M::Triple, false},
                                                      {M::Unimplemented, false}}));
  EXPECT_EQ(d.unlockedAttacks, (OrderedMap<A, bool>{{A::Classic, true}, {A::GutterWhale, false}, {A::Baseball, false},
                                                    {A::EnergyLaser, false}, {A::Flurry, false}, {A::Reload, false},
                                                    {A::Juggle, false}, {A::Unimplemented, false}}));
  EXPECT_EQ(d.everSelectedMovement, d.unlockedMovements);
  EXPECT_EQ(d.everSelectedAttack, d.unlockedAttacks);
  EXPECT_EQ(d.timesUsedAttack.size(), 8u);
  for (const auto& [k, n] : d.timesUsedMovement) EXPECT_EQ(n, 0) << ModuleName(k);
  EXPECT_EQ(d.unlockedSections, (OrderedMap<int32_t, bool>{{1, false}, {2, false}, {3, false}, {4, false}}));
  EXPECT_TRUE(d._levelTime.empty());
  EXPECT_TRUE(d._levelDeaths.empty());
}

// Fills the record before the reset, so that whatever survives must be a field the reset skips.
// The last two checks are the contrast: the rent count falls from 3 to 0 and the level times are
// emptied, while the rent type beside them stays 2.
TEST(PlayerData, DefaultSettingsKeepDamageTakenMaxRentRentTypeAndFirstTime) {
  PlayerData d;
  d._dmgTakenTotal = 40;
  d.MAX_RENT = 9;
  d._rentType = 2;
  d.firstTimeFlag = true;
  d._rentCount = 3;
  d._levelTime.Set(3, 10.0f);
  d.LoadDefaultSettings();
  EXPECT_EQ(d._dmgTakenTotal, 40);
  EXPECT_EQ(d.MAX_RENT, 9);
  EXPECT_EQ(d._rentType, 2);
  EXPECT_TRUE(d.firstTimeFlag);
  EXPECT_EQ(d._rentCount, 0);
  EXPECT_TRUE(d._levelTime.empty());
}

TEST(PlayerData, BestTimeKeepsTheSmallestWinAndSurvivesALoss) {
  LogCapture log;
  PlayerData d = NewPlayer();
  d.UnlockLevel(4);
  // The unlock stored 0, which is smaller than 42.5, yet the win must replace it. A plain minimum
  // would keep the 0 and the level would never become completed.
  d.SetLevelTime(4, 42.5f);
  EXPECT_FLOAT_EQ(d.GetLevelTime(4), 42.5f);
  EXPECT_TRUE(log.Has(LogLevel::Info, "Previous value was 0, updated"));
  log.Clear();
  d.SetLevelTime(4, 50.0f);
  EXPECT_FLOAT_EQ(d.GetLevelTime(4), 42.5f);
  EXPECT_TRUE(log.Has(LogLevel::Info, "Not updating because previous value was worse"));
  log.Clear();
  d.SetLevelTime(4, 30.0f);
  EXPECT_FLOAT_EQ(d.GetLevelTime(4), 30.0f);
  EXPECT_TRUE(log.Has(LogLevel::Info, "Not updating because previous value was worse"));  // logged either way
  // A time of 0 reports a loss. Compared as a time it would beat 30 and turn the completed level
  // back into an uncompleted one.
  d.SetLevelTime(4, 0.0f);
  EXPECT_FLOAT_EQ(d.GetLevelTime(4), 30.0f);
  EXPECT_EQ(d.GetLevelStatus(4), LevelStatus::Completed);
}

TEST(PlayerData, LossOnANeverSeenLevelMakesItUncompleted) {
  PlayerData d = NewPlayer();
  EXPECT_EQ(d.GetLevelStatus(9), LevelStatus::Locked);
  // The loss stores a 0 entry where there was none, so the level goes from locked to uncompleted
  // without a call to UnlockLevel.
  d.SetLevelTime(9, 0.0f);
  ASSERT_NE(d._levelTime.Find(9), nullptr);
  EXPECT_EQ(*d._levelTime.Find(9), 0.0f);
  EXPECT_EQ(d.GetLevelStatus(9), LevelStatus::Uncompleted);
}

TEST(PlayerData, UnlockLevel) {
  struct Case {
    const char* name;
    // No value means that the level has no entry at all, which is a different start from an entry
    // of -1.
    std::optional<float> before;
    float after;
    LevelStatus status;
  };
  // Unlocking raises a negative entry to 0, and -3 is treated just like -1. A completed level
  // keeps its 25, so a repeated unlock does not wipe a best time.
  const Case cases[] = {
      {"absent", std::nullopt, 0.0f, LevelStatus::Uncompleted},
      {"locked", -1.0f, 0.0f, LevelStatus::Uncompleted},
      {"other negative", -3.0f, 0.0f, LevelStatus::Uncompleted},
      {"uncompleted", 0.0f, 0.0f, LevelStatus::Uncompleted},
      {"completed", 25.0f, 25.0f, LevelStatus::Completed},
  };
  for (const Case& c : cases) {
    PlayerData d = NewPlayer();
    if (c.before) d._levelTime.Set(2, *c.before);
    d.UnlockLevel(2);
    EXPECT_EQ(*d._levelTime.Find(2), c.after) << c.name;
    EXPECT_EQ(d.GetLevelStatus(2), c.status) << c.name;
  }
}

TEST(PlayerData, LevelTimeOfAbsentUncompletedAndLockedLevels) {
  PlayerData d = NewPlayer();
  d._levelTime.Set(1, 0.0f);
  d._levelTime.Set(2, -1.0f);
  d._levelTime.Set(3, 12.5f);
  // The largest finite float stands for "no time yet", so a real time compares as smaller. A
  // locked level is different: its raw -1 comes back, and a caller that looks for the smallest
  // time has to rule it out first.
  EXPECT_EQ(d.GetLevelTime(7), 3.4028235e38f);
  EXPECT_EQ(d.GetLevelTime(1), 3.4028235e38f);
  EXPECT_EQ(d.GetLevelTime(2), -1.0f);
  EXPECT_EQ(d.GetLevelTime(3), 12.5f);
  EXPECT_EQ(d.GetLevelStatus(2), LevelStatus::Locked);
}

TEST(PlayerData, AttemptCounter) {
  PlayerData d = NewPlayer();
  // The counter counts attempts, so a level never tried reads as 1, and the read itself stores
  // that 1.
  EXPECT_EQ(d.GetLevelDeaths(5), 1);
  ASSERT_NE(d._levelDeaths.Find(5), nullptr);
  EXPECT_EQ(*d._levelDeaths.Find(5), 1);
  d.AddLevelDeath(5);
  d.AddLevelDeath(6);
  // Level 5 already held the 1 stored by the earlier read, so the add made it 2. Level 6 had no
  // entry, so the same add made it 1.
  EXPECT_EQ(d.GetLevelDeaths(5), 2);
  EXPECT_EQ(d.GetLevelDeaths(6), 1);
}

TEST(PlayerData, LastLevelAttemptedSkipsTheTutorialForTheNonTutorialIndex) {
  PlayerData d = NewPlayer();
  d.SetLastLevelAttemptedIndex(4);
  // Index 0 is the tutorial. It moves only the index that includes the tutorial; the other one
  // keeps the 4 set before.
  d.SetLastLevelAttemptedIndex(0);
  EXPECT_EQ(d.GetLastLevelAttemptedIndex(true), 0);
  EXPECT_EQ(d.GetLastLevelAttemptedIndex(false), 4);
}

TEST(PlayerData, UnlockingAMovementMissingFromTheMapFailsUntilOwnershipIsRead) {
  LogCapture log;
  PlayerData d = NewPlayer();
  EXPECT_FALSE(d.UnlockMovement(PlayerMovementType::Teleport));
  EXPECT_TRUE(log.Has(LogLevel::Error,
                      "Teleport key is not available in PlayerData dictionary. Did you forget to add the key?"));
  EXPECT_FALSE(d.unlockedMovements.Contains(PlayerMovementType::Teleport));
  log.Clear();
  EXPECT_FALSE(d.GetMovementUnlocked(PlayerMovementType::Teleport));
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(d.UnlockMovement(PlayerMovementType::Teleport));
  EXPECT_TRUE(d.GetMovementUnlocked(PlayerMovementType::Teleport));
  log.Clear();
  EXPECT_FALSE(d.UnlockMovement(PlayerMovementType::Teleport));
  EXPECT_TRUE(log.Has(LogLevel::Warning, "You are trying to unlock a movement that is already unlocked: Teleport"));
}

TEST(PlayerData, AttacksShareTheUnlockRules) {
  LogCapture log;
  PlayerData d = NewPlayer();
  EXPECT_TRUE(d.UnlockAttack(PlayerAttackType::Reload));
  EXPECT_FALSE(d.UnlockAttack(PlayerAttackType::Classic));
  EXPECT_TRUE(log.Has(LogLevel::Warning, "You are trying to unlock a movement that is already unlocked: Classic"));
  EXPECT_TRUE(d.UnlockAttack(PlayerAttackType::Juggle));
  EXPECT_FALSE(d.GetAttackUnlocked(PlayerAttackType::Unimplemented));
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST(PlayerData, UsageCountersAndTheirMissingKeys) {
  LogCapture log;
  PlayerData d = NewPlayer();
  d.timesUsedAttack.Clear();  // as in a save written before any attack was counted
  EXPECT_EQ(d.GetTimesAttackUsed(PlayerAttackType::Juggle), -999);
  EXPECT_TRUE(log.Has(LogLevel::Error,
                      "Trying to get times used for an attack that is not in the dictionary:Juggle, returning -999"));
  EXPECT_EQ(d.GetTimesMovementUsed(PlayerMovementType::Hop), -999);
  EXPECT_TRUE(log.Has(LogLevel::Error,
                      "Trying to get times used for a movement that is not in the dictionary:Hop, returning -999"));
  d.UsedAttack(PlayerAttackType::Juggle);
  d.UsedAttack(PlayerAttackType::Juggle);
  d.UsedAttack(PlayerAttackType::Reload);
  d.UsedMovement(PlayerMovementType::Dash);
  EXPECT_EQ(d.GetTimesAttackUsed(PlayerAttackType::Juggle), 2);
  EXPECT_EQ(d.GetTimesMovementUsed(PlayerMovementType::Dash), 1);
  EXPECT_EQ(d.timesUsedAttack.entries().back().first, PlayerAttackType::Reload);  // appended
}

TEST(PlayerData, EverSelectedAndEquip) {
  PlayerData d = NewPlayer();
  EXPECT_FALSE(d.EverSelectedAttack(PlayerAttackType::Juggle));
  // Neither Juggle nor Ghost is unlocked for a new player, so equipping does not check ownership.
  // It also marks the module as selected, and for Juggle that works without an existing key.
  d.SetAttack(PlayerAttackType::Juggle);
  d.SetMove(PlayerMovementType::Ghost);
  EXPECT_EQ(d.GetAttackType(), PlayerAttackType::Juggle);
  EXPECT_EQ(d.GetAbilityType(), PlayerMovementType::Ghost);
  EXPECT_TRUE(d.EverSelectedAttack(PlayerAttackType::Juggle));
  EXPECT_TRUE(d.EverSelectedMovement(PlayerMovementType::Ghost));
}

TEST(PlayerData, Rental) {
  PlayerData d = NewPlayer();
  d.RentMovement(PlayerMovementType::Dash, 4);
  EXPECT_TRUE(d.IsRenting());
  EXPECT_EQ(d.GetRentalCount(), 4);
  // The rental type is 2 for a movement, 1 for an attack and 0 for no rental.
  EXPECT_EQ(d.GetRentalType(), 2);
  EXPECT_EQ(d.GetAbilityType(), PlayerMovementType::Dash);
  d.ReduceRentCount();
  EXPECT_EQ(d.GetRentalCount(), 3);
  // Refills the count from 3 to 5, the record's MAX_RENT, not to the 4 the rental started with.
  d.RefreshRental();
  EXPECT_EQ(d.GetRentalCount(), 5);
  d.SetAttackRented(PlayerAttackType::Flurry, 2);
  EXPECT_EQ(d.GetRentalType(), 1);
  EXPECT_TRUE(d.EverSelectedAttack(PlayerAttackType::Flurry));
  d.RemoveRental();
  EXPECT_FALSE(d.IsRenting());
  EXPECT_EQ(d.GetRentalType(), 0);
  EXPECT_EQ(d.GetRentalCount(), 2);  // the count and the modules stay
  EXPECT_EQ(d.GetAttackType(), PlayerAttackType::Flurry);
  d.ResetAttackType();
  EXPECT_EQ(d.GetAttackType(), PlayerAttackType::Classic);
  d.RentMovement(PlayerMovementType::Ghost, 5);
  // Unlike RemoveRental, this also clears the count and puts the classic movement back.
  d.ResetLoadout();
  EXPECT_FALSE(d.IsRenting());
  EXPECT_EQ(d.GetRentalCount(), 0);
  EXPECT_EQ(d.GetAbilityType(), PlayerMovementType::Classic);
}

TEST(PlayerData, UnlockedSectionReadAddsTheMissingSection) {
  PlayerData d = NewPlayer();
  EXPECT_FALSE(d.GetUnlockedSection(7));
  // Must come after the read: a new record holds only sections 1 to 4, and it is the read that
  // adds 7 as locked.
  EXPECT_TRUE(d.unlockedSections.Contains(7));
  d.SetUnlockedSection(2, true);
  EXPECT_TRUE(d.GetUnlockedSection(2));
}

}  // namespace
}  // namespace rr
