// Loading a level: 2,000 moves over all 36 kinds in four phase files.
//
//   BM_ReadLevelRecords   the game's reader: JSON text to typed move records (MoveConverter)
//   BM_BareJsonParse      the same texts through nlohmann-json alone, for comparison
//   BM_LoadLevelInstances the whole loader start: reading, records, one dormant instance per
//                         move under "Attacks", sorted phase queues
// Target: reading and record building within 20 ms and 1.5x the bare parse; instance creation
// is the difference between the last and the first.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "fight/LevelLoader.h"
#include "fight/MoveConverter.h"
#include "fight/MoveRegistry.h"
#include "fight/MoveSettings.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Template.h"
#include "platform/World.h"

using namespace rr;

namespace {

constexpr int MOVE_COUNT = 2000;
constexpr int PHASE_COUNT = 4;

struct BenchBoss : Component {};

// Takes a point or a number: "startPosition" is a point on a curved ball and a number on bullet rain.
struct Slot {
  Vector2 point;
  Slot& operator=(Vector2 p) { point = p; return *this; }
  Slot& operator=(float v) { point = Vector2(v, 0); return *this; }
};

// One stand-in class per spawned class (N tells them apart), carrying every settings field the
// loader writes, so every kind goes through its real settings copy.
template <int N>
struct Stand : Component {
  std::string shape, side, text;
  float size = 0, extraScale = 0, x = 0, y = 0, rotation = 0, timeToFill = 0, rotationSpeed = 0, duration = 0;
  Slot startPosition, endPosition;
  float curvePercent = 0, curveStrength = 0, speed = 0, acceleration = 0;
  float angleStartRange = 0, angleEndRange = 0, clusterCount = 0, clusterRotationSpeed = 0, clusterMoveSpeed = 0,
        clusterTimeToExplode = 0, clusterBulletCount = 0, bulletPostExplosionSpeed = 0, minShootDelayTime = 0,
        maxShootDelayTime = 0, clusterSpeedRandomiserMin = 0, clusterSpeedRandomiserMax = 0, clusterSpawnDelay = 0;
  float minAngle = 0, maxAngle = 0, areaSize = 0, startAngle = 0, hp = 0, distanceFromBoss = 0;
  float bombCount = 0, bombStartSize = 0, growthSpeed = 0, timeToExplode = 0, travelMin = 0, travelMax = 0, travelTime = 0;
  bool drift = false, setNewCustomShape = false, isBezierCurve = false, isClosed = false, isHalf = false, isLinear = false;
  float numVertex = 0, time = 0, endAngle = 0, customLength = 0;
  std::vector<Vector2> customPoints;
  float radius = 0, position = 0, activeTime = 0, rechargeTimeRequired = 0;
  float shotCount = 0, startRange = 0, endRange = 0, travelSpeed = 0, outOfBoundsSpeedMultiplier = 0, delay = 0;
  float shootyRotationSpeed = 0, shootEvery = 0, bulletCount = 0, angle = 0;
  bool focusPlayer = false, endOnPlayer = false, trapPlayer = false, cw = false, shouldDelay = false;
  float teleportId = 0, pairedTeleportId = 0;
  Vector2 startPos, endPos;
  float timeToComplete = 0, rebounds = 0, startingRotation = 0, addedRotation = 0, blinkTime = 0, blinksToShoot = 0;
  float blinksToDrop = 0, timeToActivate = 0, fadeTime = 0, driftRotation = 0, timeToZoom = 0, zoomTo = 0, paletteId = 0;
  float enemyScale = 0, timeToScale = 0, StartBlinkCount = 0, PhaseTwoIterations = 0, StartDamageDuration = 0;
  float missileCount = 0, triangleCount = 0, numSides = 0, spawnPointAngle = 0, indent = 0, missileSpeed = 0,
        selfMovementSpeed = 0, indentSpeed = 0, axisRotation = 0, cycle = 0;
  std::string ballSize;
  Vector3 newPos;
  BenchBoss* attachedEnemy = nullptr;
  void SetBallSize(const std::string& s) { ballSize = s; }
};

template <int N, class R>
void Wire(const char* className, void (*copy)(const R&, Stand<N>&), bool onChild = false) {
  std::string templateName = std::string("bench.") + className;
  Templates::Register({templateName, [onChild](GameObject& root) {
                         if (onChild)
                           root.world().CreateObject("Orbiter", &root)->AddComponent<Stand<N>>();
                         else
                           root.AddComponent<Stand<N>>();
                       }});
  MoveRegistry::Register(className, templateName, copy);
}

void RegisterStandIns() {
  using namespace MoveSettings;
  using namespace JsonObjects;
  Wire<0>("ShapeDoom", &ShapeDoom<Stand<0>>);
  Wire<1>("IdleCurvedBall", &IdleCurvedBall<Stand<1>>);
  Wire<2>("CurvedBall", &CurvedBall<Stand<2>>);
  Wire<3>("ClusterBarrage", &ClusterBarrage<Stand<3>>);
  Wire<4>("OrbiterShield", &OrbiterShield<Stand<4>>, true);
  Wire<5>("ArrayOfBombsController", &ArrayOfBombsController<Stand<5>>);
  Wire<6>("TimeStopper", &None<TimeStopperObj, Stand<6>>);
  Wire<7>("ChangeShape", &ChangeShape<Stand<7>>);
  Wire<8>("BombController", &BombController<Stand<8>>);
  Wire<9>("HealthRegenPowerup", &HealthRegenPowerup<Stand<9>>);
  Wire<10>("StartShootingPowerup", &StartShootingPowerup<Stand<10>>);
  Wire<11>("Spinner", &Spinner<Stand<11>>);
  Wire<12>("ShootyLines", &ShootyLines<Stand<12>>);
  Wire<13>("OrbiterShooty", &OrbiterShooty<Stand<13>>, true);
  Wire<14>("BulletRain", &BulletRain<Stand<14>>);
  Wire<15>("StartShootingTime", &None<StartShootingTimeObj, Stand<15>>);
  Wire<16>("TeleportPowerup", &TeleportPowerup<Stand<16>>);
  Wire<17>("ImmunityPowerup", &ImmunityPowerup<Stand<17>>);
  Wire<18>("Comet", &Comet<Stand<18>>);
  Wire<19>("QuickLine", &QuickLine<Stand<19>>);
  Wire<20>("Win", &None<WinObj, Stand<20>>);
  Wire<21>("ShieldPowerup", &ShieldPowerup<Stand<21>>);
  Wire<22>("BossText", &BossText<Stand<22>>);
  Wire<23>("ShootOff", &ShootOff<Stand<23>>);
  Wire<24>("GeometricDropoff", &GeometricDropoff<Stand<24>>);
  Wire<25>("ZoomCamera", &ZoomCamera<Stand<25>>);
  Wire<26>("TransitionPalette", &TransitionPalette<Stand<26>>);
  Wire<27>("ClearAttacks", &None<ClearAttacksObj, Stand<27>>);
  Wire<28>("BossInitializer", &BossInitializer<Stand<28>>);
  Wire<29>("AttackSpeedPowerup", &AttackSpeedPowerup<Stand<29>>);
  Wire<30>("SquaredOff", &SquaredOff<Stand<30>>);
  Wire<31>("DoomLine", &DoomLine<Stand<31>>);
  Wire<32>("MissileShooter", &MissileShooter<Stand<32>>);
  Wire<33>("TriangleController", &TriangleController<Stand<33>>);
  Wire<34>("DelayedShooter", &DelayedShooter<Stand<34>>);
  Wire<35>("BouncyBall", &BouncyBall<Stand<35>>);
  Wire<36>("MoveBoss", &MoveBoss<Stand<36>>);
}

// The level: the 36-kind sample file repeated with spread-out ticks (some equal), cut into
// PHASE_COUNT files, written once to a temporary folder.
struct BenchLevel {
  std::vector<std::string> files;
  std::vector<std::string> texts;
  BenchLevel() {
    auto sample = nlohmann::json::parse(*Files::ReadText(std::string(RIMRIDER_SOURCE_DIR) + "/tests/data/all_moves.json"));
    const auto& kinds = sample["Moves"];
    auto dir = std::filesystem::temp_directory_path() / ("rimrider_bench_level_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const int perPhase = MOVE_COUNT / PHASE_COUNT;
    for (int p = 0; p < PHASE_COUNT; ++p) {
      nlohmann::json moves = nlohmann::json::array();
      for (int i = 0; i < perPhase; ++i) {
        nlohmann::json m = kinds[(p * perPhase + i) % kinds.size()];
        m["Tick"] = ((i * 7919) % 600) * 0.25;  // 0 to 150 s, out of file order, many shared
        moves.push_back(std::move(m));
      }
      std::string text = nlohmann::json{{"Moves", moves}}.dump(2);
      std::string path = (dir / ("phase" + std::to_string(p) + ".json")).string();
      std::ofstream(path) << text;
      files.push_back(path);
      texts.push_back(std::move(text));
    }
  }
};

const BenchLevel& Level() {
  static const BenchLevel level;
  return level;
}

void BM_ReadLevelRecords(benchmark::State& state) {
  const BenchLevel& level = Level();
  for (auto _ : state) {
    size_t moves = 0;
    for (size_t i = 0; i < level.texts.size(); ++i) {
      auto list = ReadMoveList(level.texts[i], level.files[i]);
      if (!list) state.SkipWithError("the bench level does not read");
      else moves += list->Moves.size();
    }
    benchmark::DoNotOptimize(moves);
  }
  state.counters["moves"] = MOVE_COUNT;
}
BENCHMARK(BM_ReadLevelRecords)->Unit(benchmark::kMillisecond);

void BM_BareJsonParse(benchmark::State& state) {
  const BenchLevel& level = Level();
  for (auto _ : state) {
    size_t moves = 0;
    for (const std::string& text : level.texts) moves += nlohmann::json::parse(text)["Moves"].size();
    benchmark::DoNotOptimize(moves);
  }
  state.counters["moves"] = MOVE_COUNT;
}
BENCHMARK(BM_BareJsonParse)->Unit(benchmark::kMillisecond);

void BM_LoadLevelInstances(benchmark::State& state) {
  const BenchLevel& level = Level();
  RegisterStandIns();
  Log::SetEnabled(false);
  for (auto _ : state) {
    state.PauseTiming();
    {
      WorldOptions o;
      o.fixedFrameTime = 1.0f / 60.0f;
      auto world = std::make_unique<World>(o);
      world->CreateObject("Boss")->AddComponent<BenchBoss>();
      GameObject* holder = world->CreateObject("LevelLoader");
      holder->SetActive(false);
      LevelLoader* loader = holder->AddComponent<LevelLoader>();
      loader->jsonFiles = level.files;
      holder->SetActive(true);
      state.ResumeTiming();
      world->Frame();  // the loader's first frame: everything is built here
      state.PauseTiming();
      if (!loader->LoaderReady()) state.SkipWithError(loader->lastError().c_str());
      world.reset();
    }
    state.ResumeTiming();
  }
  MoveRegistry::Clear();
  state.counters["moves"] = MOVE_COUNT;
}
BENCHMARK(BM_LoadLevelInstances)->Unit(benchmark::kMillisecond);

}  // namespace
