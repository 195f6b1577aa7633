// What a module page says of its module, from the player data, and the game's own pages.
#include <gtest/gtest.h>

#include <map>

#include "platform/base/Paths.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "progress/DataManager.h"
#include "progress/ModulePageInfo.h"
#include "progress/SaveTestKit.h"

namespace rr::test {
namespace {

using ModulePages = TempDataDir;

TEST_F(ModulePages, StatusFollowsOwnershipAndWhetherTheModuleWasEverChosen) {
  World w;
  auto* data = w.CreateObject("DataManager")->AddComponent<DataManager>();
  data->UnlockMovement(PlayerMovementType::Dash);
  data->UnlockAttack(PlayerAttackType::Reload);
  data->SelectedAttack(PlayerAttackType::Reload);
  auto page = [](PlayerAttackType a, PlayerMovementType m) {
    ModulePageInfo p;
    p.attackType = a;
    p.movementType = m;
    return p;
  };
  struct Case {
    ModulePageInfo page;
    UnlockStatus status;
  };
  constexpr auto kNoAttack = PlayerAttackType::Unimplemented;
  constexpr auto kNoMove = PlayerMovementType::Unimplemented;
  for (const Case& c : std::vector<Case>{
           {page(kNoAttack, kNoMove), UnlockStatus::Locked},
           {page(kNoAttack, PlayerMovementType::Ghost), UnlockStatus::Locked},
           {page(kNoAttack, PlayerMovementType::Dash), UnlockStatus::Unlockable},
           {page(kNoAttack, PlayerMovementType::Classic), UnlockStatus::Unlocked},
           {page(PlayerAttackType::Reload, kNoMove), UnlockStatus::Unlocked},
       })
    EXPECT_EQ(c.page.GetUnlockedStatus(*data), c.status)
        << ToString(c.page.attackType) << "/" << ToString(c.page.movementType);
}

TEST(ModulePagesAsset, EveryModuleOfTheGameHasOnePageWithItsSample) {
  std::vector<std::string> problems;
  auto pages = ModulePageInfo::Load(Paths::Asset(ModulePageInfo::ASSET), problems);
  EXPECT_TRUE(problems.empty()) << problems.front();
  std::map<std::string, int> seen;
  for (const ModulePageInfo& p : pages) {
    const std::string name = p.attackType != PlayerAttackType::Unimplemented ? "attack " + std::string(ToString(p.attackType))
                                                                             : "movement " + std::string(ToString(p.movementType));
    ++seen[name];
    EXPECT_TRUE(p.sampleVideo.starts_with("video/") && p.sampleVideo.ends_with(".webm")) << name << ": " << p.sampleVideo;
  }
  for (const char* name : {"attack Classic", "attack GutterWhale", "attack EnergyLaser", "attack Baseball", "attack Flurry",
                           "attack Juggle", "attack Reload", "movement Classic", "movement Dash", "movement Ghost",
                           "movement Reverse", "movement Triple"})
    EXPECT_EQ(seen[name], 1) << name;
  EXPECT_EQ(seen.size(), 12u);
}

}  // namespace
}  // namespace rr::test
