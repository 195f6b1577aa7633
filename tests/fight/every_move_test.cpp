// Every move kind through the whole path: read, built from its template under "Attacks", woken by
// the timeline one per frame, and handed the boss only by the classes that take it; and every
// kind the game binds used by some fight a player can reach.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string_view>

#include "fight/FightTestKit.h"
#include "fight/LevelFolder.h"
#include "fight/LevelLookup.h"
#include "fight/MoveStandIns.h"
#include "fight/TickManager.h"
#include "platform/base/Files.h"
#include "platform/base/Log.h"

namespace rr {
namespace {

using namespace standin;

TEST(EveryMove, AllKindsLoadWakeOnePerFrameAndOnlyTheListedClassesGetTheBoss) {
  // The 36-kind sample (its curved ball is idle) plus a moving curved ball, all due at tick 0.
  auto sample = nlohmann::json::parse(*Files::ReadText(std::string(RIMRIDER_SOURCE_DIR) + "/tests/data/all_moves.json"));
  nlohmann::json moves = sample["Moves"];
  nlohmann::json ball = {{"Type", "CurvedBall"}, {"StartX", 1}, {"StartY", 2}, {"EndX", 3}, {"EndY", 4}, {"CurvePercent", 0.5},
                         {"CurveStrength", 1}, {"Speed", 2}, {"Acceleration", 0}};
  moves.push_back(ball);
  for (auto& m : moves) m["Tick"] = 0;
  test::LevelFiles files;
  std::string phase = files.Phase(0, moves.dump());

  RegisterStandIns();
  WorldOptions o;
  o.fixedFrameTime = 0.1f;
  World w(o);
  GameObject* bossObject = w.CreateObject("Boss");
  bossObject->SetTag("Boss");
  StandInBoss* boss = bossObject->AddComponent<StandInBoss>();
  LogCapture log;
  LevelLoader* loader = w.CreateObject("LevelLoader")->AddComponent<LevelLoader>();
  loader->jsonFiles = {phase};
  TickManager* ticks = w.CreateObject("TickManager")->AddComponent<TickManager>();
  ticks->loader = loader;

  w.Frame();
  ASSERT_TRUE(loader->LoaderReady()) << loader->lastError();
  EXPECT_TRUE(log.Has(LogLevel::Info, "Phase 0 loaded with 37 attacks"));
  EXPECT_EQ(ticks->movesLeft(), 36u);  // taken on the first frame, which also woke the first move

  // One move per frame: 36 more frames wake the rest.
  for (size_t left = 36; left > 0; --left) {
    EXPECT_EQ(ticks->movesLeft(), left);
    w.Frame();
  }
  EXPECT_EQ(ticks->movesLeft(), 0u);

  const std::set<std::string> noBoss = {"IdleCurvedBall", "ZoomCamera", "TransitionPalette",
                                        "ClearAttacks",   "StartShootingTime", "MoveBoss"};
  std::map<std::string, int> seen;
  std::vector<StandInBase*> all = w.FindObjectsOfType<StandInBase>(true);
  for (StandInBase* s : all) {
    ++seen[s->className];
    EXPECT_TRUE(s->gameObject().activeInHierarchy()) << s->className;
    EXPECT_EQ(s->attachedEnemy, noBoss.count(s->className) ? nullptr : boss) << s->className;
  }
  EXPECT_EQ(seen.size(), 37u);  // every spawned class, once
  for (const auto& [name, count] : seen) EXPECT_EQ(count, 1) << name;
  // "BossText" sits apart from "Attacks" (no HUD in this scene: at the root); the rest under it.
  for (StandInBase* s : all) {
    GameObject* top = &s->gameObject();
    while (top->parent()) top = top->parent();
    EXPECT_EQ(top->name() == "Attacks", s->className != "BossText") << s->className;
  }

  // The renamed settings reach their fields (values from tests/data/all_moves.json).
  auto find = [&](const std::string& name) -> StandInBase* {
    for (StandInBase* s : all)
      if (s->className == name) return s;
    return nullptr;
  };
  auto* cluster = dynamic_cast<Stand<Of("ClusterBarrage")>*>(find("ClusterBarrage"));
  EXPECT_FLOAT_EQ(cluster->clusterCount, 4);
  EXPECT_FLOAT_EQ(cluster->minShootDelayTime, 0.1f);
  EXPECT_FLOAT_EQ(cluster->maxShootDelayTime, 0.3f);
  auto* regen = dynamic_cast<Stand<Of("HealthRegenPowerup")>*>(find("HealthRegenPowerup"));
  EXPECT_FLOAT_EQ(regen->rechargeTimeRequired, 2);
  EXPECT_FLOAT_EQ(regen->position, 120);
  auto* lines = dynamic_cast<Stand<Of("ShootyLines")>*>(find("ShootyLines"));
  EXPECT_FLOAT_EQ(lines->shotCount, 5);
  EXPECT_FLOAT_EQ(lines->endRange, 90);
  EXPECT_FLOAT_EQ(lines->travelSpeed, 6);
  auto* shooty = dynamic_cast<Stand<Of("OrbiterShooty")>*>(find("OrbiterShooty"));
  EXPECT_EQ(shooty->gameObject().name(), "Orbiter");  // on the child of its copy
  EXPECT_FLOAT_EQ(shooty->shootEvery, 1.5f);
  EXPECT_FLOAT_EQ(shooty->outOfBoundsSpeedMultiplier, 2);
  EXPECT_TRUE(shooty->focusPlayer);
  auto* teleport = dynamic_cast<Stand<Of("TeleportPowerup")>*>(find("TeleportPowerup"));
  EXPECT_FLOAT_EQ(teleport->teleportId, 1);
  EXPECT_FLOAT_EQ(teleport->pairedTeleportId, 2);
  auto* squared = dynamic_cast<Stand<Of("SquaredOff")>*>(find("SquaredOff"));
  EXPECT_FLOAT_EQ(squared->PhaseTwoIterations, 2);
  EXPECT_FLOAT_EQ(squared->StartBlinkCount, 3);
  auto* triangle = dynamic_cast<Stand<Of("TriangleController")>*>(find("TriangleController"));
  EXPECT_FLOAT_EQ(triangle->triangleCount, 3);
  EXPECT_TRUE(triangle->cw);
  EXPECT_EQ(dynamic_cast<Stand<Of("BouncyBall")>*>(find("BouncyBall"))->ballSize, "Big");
  EXPECT_EQ(dynamic_cast<Stand<Of("MoveBoss")>*>(find("MoveBoss"))->newPos, Vector3(1.5f, -0.5f, 0));
  EXPECT_EQ(dynamic_cast<Stand<Of("BossText")>*>(find("BossText"))->text, "boss_taunt_1");
  MoveRegistry::Clear();
}

TEST(EveryMove, EachBoundTypeIsUsedByAFightThePlayerReaches) {
  // The level table's rows are every fight a player meets: the map's nodes, the training nodes
  // and the module pages' tutorials all play one of its scenes.
  const std::string levels = std::string(RIMRIDER_SOURCE_DIR) + "/assets/levels";
  std::string error;
  std::optional<LevelLookup> table = LevelLookup::Load(levels + "/level_table.json", &error);
  ASSERT_TRUE(table) << error;
  std::set<std::string> used;
  for (const LevelInfo& row : table->levelDict) {
    std::vector<std::string> phases = FindPhaseFiles(levels + "/" + row.sceneName, &error);
    ASSERT_FALSE(phases.empty()) << "level " << row.levelId << ": " << error;
    for (const std::string& phase : phases) {
      auto script = nlohmann::json::parse(*Files::ReadText(phase));
      for (const auto& move : script["Moves"]) used.insert(move.value("Type", ""));
    }
  }

  MoveRegistry::Clear();
  RegisterGameMoves();
  std::set<std::string_view> bound;
  for (const MoveBinding* b : MoveRegistry::All()) bound.insert(JsonObjects::MoveTypeName(b->kind));
  MoveRegistry::Clear();
  EXPECT_EQ(bound.size(), JsonObjects::MoveTypes().size()) << "the game binds a class for every move type";

  std::string missing;
  for (std::string_view type : bound)
    if (!used.count(std::string(type))) missing += (missing.empty() ? "" : ", ") + std::string(type);
  EXPECT_EQ(missing, "") << "no level in assets/levels/level_table.json uses these move types";
}

}  // namespace
}  // namespace rr
