// The movement modules' tutorials (levels 106-109), played as a player who has equipped other
// modules enters them: each gives the ship its own movement module and the Classic gun, and is
// won by a plan that uses the module (no god ship).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/FightScene.h"
#include "fight/GameManager.h"
#include "fight/LevelLookup.h"
#include "fight/MoveRegistry.h"
#include "platform/base/Paths.h"
#include "platform/core/ScriptedInput.h"
#include "platform/core/World.h"
#include "player/PlayerAttacks.h"
#include "player/PlayerMovement.h"
#include "player/PlayerMovementClassic.h"
#include "player/PlayerMovementDash.h"
#include "player/PlayerMovementGhost.h"
#include "player/PlayerMovementReverse.h"
#include "player/PlayerMovementTriple.h"
#include "progress/SaveFile.h"

namespace rr::test {
namespace {

namespace fs = std::filesystem;

struct Tutorial {
  int32_t level;
  const char* scene;
  bool (*hasModule)(World&);  // the ship moves with the tutorial's module
  const char* plan;           // presses that use the module
};

template <class M>
bool Has(World& w) {
  return w.FindObjectOfType<M>() != nullptr && w.FindObjectOfType<PlayerMovementClassic>() == nullptr;
}

// A press (and hold) every 1.6 s from 2 s on; `hold` seconds long.
std::string Holds(double hold) {
  std::string out;
  for (double t = 2; t < 80; t += 1.6)
    out += std::to_string(t) + " down key Space\n" + std::to_string(t + hold) + " up key Space\n";
  return out;
}

TEST(MovementTutorials, EachGivesItsModuleAndTheClassicGunAndIsWonUsingIt) {
  const std::string dash = Holds(0.6), ghost = Holds(1.2), reverse = Holds(0.7), triple = Holds(0.05);
  const Tutorial tutorials[] = {
      {106, "m_Tutorial_Dash", Has<PlayerMovementDash>, dash.c_str()},
      {107, "m_Tutorial_Ghost", Has<PlayerMovementGhost>, ghost.c_str()},
      {108, "m_Tutorial_Reverse", Has<PlayerMovementReverse>, reverse.c_str()},
      {109, "m_Tutorial_Triple", Has<PlayerMovementTriple>, triple.c_str()},
  };
  const fs::path data = fs::temp_directory_path() / ("rimrider_movement_tutorials_" + std::to_string(::getpid()));
  const std::string previousData = Paths::PersistentDataDir();
  MoveRegistry::Clear();
  RegisterGameMoves();
  for (const Tutorial& t : tutorials) {
    SCOPED_TRACE(t.scene);
    const LevelInfo* row = LevelLookup::Default().Find(t.level);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->sceneName, t.scene);
    // A player with the Classic movement and the Reload gun equipped.
    fs::remove_all(data);
    fs::create_directories(data);
    Paths::SetPersistentDataDir(data.string());
    PlayerData player;
    player.ability = static_cast<int32_t>(PlayerMovementType::Classic);
    player.attack = static_cast<int32_t>(PlayerAttackType::Reload);
    ASSERT_TRUE(SaveFile::WriteFile(SaveFile::Path(), player));

    ScriptedInput input;
    std::string error;
    ASSERT_TRUE(input.Parse(t.plan, "plan", error)) << error;
    app::RegisterFightScene(t.scene, {std::string(RIMRIDER_SOURCE_DIR) + "/assets/levels/" + t.scene, t.level, false});
    World world;
    world.SetInputSource(&input);
    ASSERT_TRUE(world.LoadSceneNow(t.scene));
    const GameManager* fight = world.Find<GameManager>();
    ASSERT_TRUE(fight);
    for (int frame = 0; frame < 60 * 60 && !fight->finished(); ++frame) world.Frame();
    EXPECT_TRUE(t.hasModule(world));
    const PlayerAttacks* gun = world.FindObjectOfType<PlayerAttacks>();
    ASSERT_TRUE(gun);
    EXPECT_EQ(gun->attackType, PlayerAttackType::Classic);
    ASSERT_TRUE(fight->finished());
    EXPECT_TRUE(fight->playerWon());
    EXPECT_LT(fight->levelTime(), 45.0f);  // short: the module's two lessons, then the win
  }
  Paths::SetPersistentDataDir(previousData);
  fs::remove_all(data);
  MoveRegistry::Clear();
}

}  // namespace
}  // namespace rr::test
