// The heaviest moment of the line attacks and bullet patterns: a fight-like scene (a boss of
// 6 corners and size 12 with its health, the ship running along the outline with the Classic
// movement, the fight's own HUD, the camera rig) filled with bullet rains, cluster barrages and
// fans of shooty lines, with four shooty orbiters circling the boss and firing their own fans
// of line shots, topped up so that at least 600 bullets and line shots are alive in every
// measured frame. Stepped frame after frame at 1/60 s, with the input phase of a real fight: the
// pointer moves every frame and taps the arena twice a second, so the interface routes it and
// the ship samples the button (and asks whether the pointer is over the interface) every frame.
//
// Two figures: the simulation alone (no render target, so the draw phase has nothing to do) and
// the same frame drawn by the software renderer at 1280 × 720.
//
//   Targets of record: BM_HeavyFight_Simulation ≤ 0.5 ms a frame, drawn ≤ 4 ms, on one core.
//
// Run pinned to one core: taskset -c N ./rimrider_bench --benchmark_filter=HeavyFight. The label
// gives the frame's per-phase cost, from the World's own phase timer. Each figure comes with the
// game's looks left out and shown (the ship's feedback, backdrop, noise tiles, speed lines,
// background ships); the simulation also with them present in a run that shows nothing, where
// they must cost nothing (their own budget: 0.3 ms of simulation, 1 ms of drawing).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "enemies/BossHP.h"
#include "enemies/UI_BossHP.h"
#include "enemies/bullets/BulletRain.h"
#include "enemies/bullets/ClusterBarrage.h"
#include "enemies/bullets/ClusterBullet.h"
#include "enemies/bullets/RainingBullet.h"
#include "enemies/lines/LineShot.h"
#include "enemies/lines/ShootyLines.h"
#include "enemies/orbiters/OrbiterShooty.h"
#include "fight/Boss.h"
#include "fight/BossPathGenerator.h"
#include "fight/MoveRegistry.h"
#include "app/FightScene.h"
#include "platform/base/Log.h"
#include "platform/core/Input.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/draw/Graphics.h"
#include "platform/draw/RenderTarget.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "player/AssistDirection.h"
#include "player/PlayerHP.h"
#include "player/PlayerMovement.h"
#include "player/PlayerMovements.h"
#include "player/PlayerJuice.h"
#include "presentation/Background.h"
#include "presentation/EffectRandom.h"
#include "presentation/CameraController.h"
#include "ui/UIController.h"

using namespace rr;

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;  // seconds
constexpr size_t kMinimumLive = 600;        // bullets and line shots in every measured frame
constexpr int kCountEvery = 15;             // frames between counts (outside the timing)
constexpr int kShootyOrbiters = 4;          // orbiters firing fans all through the run
constexpr int kTapEvery = 30;               // frames between two taps of the pointer
constexpr float kPointerRadius = 200;       // pixels: the pointer circles the screen's centre

// A player's hand: the pointer moves a little every frame and taps the arena now and then.
class HandOnThePointer : public InputSource {
 public:
  void Poll(double, std::vector<InputEvent>& out) override {
    ++_frame;
    float a = static_cast<float>(_frame) * 0.05f;
    Vector2 p{640 + kPointerRadius * std::cos(a), 360 + kPointerRadius * std::sin(a)};
    out.push_back({InputEvent::Kind::PointerMove, Key::Space, p});
    if (_frame % kTapEvery == 0) out.push_back({InputEvent::Kind::PointerDown, Key::Space, p});
    if (_frame % kTapEvery == 1) out.push_back({InputEvent::Kind::PointerUp, Key::Space, p});
  }

 private:
  long _frame = 0;
};

// The game's looks: left out, there but in a run that shows nothing (they must cost nothing),
// or shown (the ship's feedback, the backdrop, noise tiles, speed lines, background ships).
enum class Effects { None, NotShown, Shown };

struct HeavyFight {
  std::unique_ptr<OffscreenTarget> target;
  HandOnThePointer hand;
  std::unique_ptr<World> world;
  GameObject* holder = nullptr;
  PlayerMovements* movements = nullptr;
  Boss* boss = nullptr;
  int spawned = 0;

  EffectRandom::Shown effectsShown;

  HeavyFight(bool draw, Effects effects) {
    Random::Seed(23);
    WorldOptions o;
    o.fixedFrameTime = kFrameTime;
    world = std::make_unique<World>(o);
    World& w = *world;
    effectsShown.on = effects == Effects::Shown;
    if (effects != Effects::None) w.Register<EffectRandom::Shown>(&effectsShown);
    if (draw) {
      target = OffscreenTarget::Create(1280, 720);
      w.Service<Graphics>().SetTarget(target.get());
    }
    RegisterGameMoves();
    CameraController::RegisterTemplate();
    UI_BossHP::RegisterTemplate();
    Instantiate(*Templates::Find(CameraController::TEMPLATE));

    GameObject* b = w.CreateObject("Boss");
    b->SetTag("Boss");
    b->SetActive(false);
    w.CreateObject("Sprite", b)->AddComponent<SpriteRenderer>();
    w.CreateObject("Edge", b)->AddComponent<EdgeCollider2D>();
    boss = b->AddComponent<Boss>();
    auto* g = b->AddComponent<BossPathGenerator>();
    g->numVertex = 6;
    g->size = 12;
    b->AddComponent<CircleCollider2D>()->SetRadius(1.5f);
    b->AddComponent<BossHP>()->HP = 2000;
    b->SetActive(true);

    GameObject* ship = w.CreateObject("Player");
    ship->SetTag("Player");
    ship->transform().SetPosition({0, -9, 0});
    ship->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
    if (effects == Effects::None) ship->AddComponent<SpriteRenderer>()->shape = Shape::RegularPolygon(3, 0.5f);
    else PlayerJuice::AttachTo(*ship, 0.5f, 10);
    ship->AddComponent<PlayerHP>()->godMode = true;
    movements = ship->AddComponent<PlayerMovements>();
    movements->loadFromSave = false;
    movements->UseAuthoredRecords();
    if (effects != Effects::None) {
      Background::BuildFightBackground(w);
      AssistDirectionGhost::RegisterTemplate();
      w.CreateObject("AssistDirection")->AddComponent<AssistDirection>();
    }

    app::BuildFightHud(w);
    w.SetInputSource(&hand);

    holder = w.CreateObject("Attacks");
    holder->SetTag("AttacksHolder");
    for (int i = 0; i < kShootyOrbiters; ++i) SpawnShootyOrbiter(i);
    w.Frame();
    // The fight flow's start: the ship on the outline, moving.
    if (PlayerMovement* m = movements->movement()) m->DefaultStart();
  }

  // A shooty orbiter that never dies (the ship does not shoot here), spread around the boss and
  // circling it, one fan of 8 line shots a second, half of them aimed at the ship.
  void SpawnShootyOrbiter(int index) {
    GameObject* root = Instantiate(*Templates::Find("OrbiterShooty"), holder);
    root->SetActive(false);
    auto* o = root->GetComponentInChildren<OrbiterShooty>(/*includeInactive=*/true);
    o->attachedEnemy = boss;
    o->minAngle = 0;
    o->maxAngle = 360;
    o->startAngle = 90.0f * static_cast<float>(index);
    o->speed = 25;
    o->hp = 1000;
    o->distanceFromBoss = 15;
    o->shootEvery = 1;
    o->shotCount = 8;
    o->startRange = -45;
    o->endRange = 45;
    o->travelSpeed = 12;
    o->delay = 0.03f;
    o->outOfBoundsSpeedMultiplier = 2.5f;
    o->focusPlayer = index % 2 == 0;
    root->SetActive(true);
  }

  // One attack more, in turn: a barrage, a rain from a changing side, a fan.
  void SpawnOne() {
    static const char* kSides[] = {"top", "left", "bottom", "right"};
    int kind = spawned % 3;
    GameObject* o = nullptr;
    if (kind == 0) {
      o = Instantiate(*Templates::Find("ClusterBarrage"), holder);
      o->SetActive(false);
      auto* c = o->GetComponent<ClusterBarrage>();
      c->attachedEnemy = boss;
      c->angleStartRange = spawned * 17;
      c->angleEndRange = c->angleStartRange + 360;
      c->clusterCount = 8;
      c->clusterRotationSpeed = 120;
      c->clusterMoveSpeed = 6;
      c->clusterTimeToExplode = 0.8f;
      c->clusterBulletCount = 12;
      c->bulletPostExplosionSpeed = 9;
      c->minShootDelayTime = 0.01f;
      c->maxShootDelayTime = 0.02f;
    } else if (kind == 1) {
      o = Instantiate(*Templates::Find("BulletRain"), holder);
      o->SetActive(false);
      auto* r = o->GetComponent<BulletRain>();
      r->attachedEnemy = boss;
      r->side = kSides[(spawned / 3) % 4];
      r->bulletCount = 24;
      r->travelSpeed = 22;
      r->startPosition = 0.02f;
      r->endPosition = 1.0f;
      r->delay = 0.03f;
      r->angle = static_cast<float>((spawned % 5) - 2) * 8.0f;
    } else {
      o = Instantiate(*Templates::Find("ShootyLines"), holder);
      o->SetActive(false);
      auto* s = o->GetComponent<ShootyLines>();
      s->attachedEnemy = boss;
      s->shotCount = 16;
      s->startRange = static_cast<float>(spawned * 23);
      s->endRange = s->startRange + 337.5f;
      s->travelSpeed = 14;
      s->delay = 0.04f;
    }
    o->SetActive(true);
    ++spawned;
  }

  size_t Live() const {
    return world->FindObjectsOfType<RainingBullet>().size() + world->FindObjectsOfType<ClusterBullet>().size() +
           world->FindObjectsOfType<LineShot>().size();
  }

  int OrbiterFans() const {
    int fans = 0;
    for (OrbiterShooty* o : world->FindObjectsOfType<OrbiterShooty>()) fans += o->fansFired;
    return fans;
  }

  // Fills the arena until at least `kMinimumLive` shots fly (plus a margin for the counting gap).
  void TopUp() {
    while (Live() < kMinimumLive + 150) {
      SpawnOne();
      for (int i = 0; i < 10; ++i) world->Frame();
    }
  }
};

void RunHeavyFight(benchmark::State& state, bool draw, Effects effects) {
  HeavyFight fight(draw, effects);
  fight.TopUp();
  size_t least = SIZE_MAX;
  fight.world->SetPhaseTiming(true);  // the label: what each phase of the measured frames cost
  int frame = 0;
  for (auto _ : state) {
    fight.world->Frame();
    if (++frame % kCountEvery == 0) {
      state.PauseTiming();
      size_t live = fight.Live();
      least = std::min(least, live);
      if (live < kMinimumLive + 150) fight.SpawnOne();
      state.ResumeTiming();
    }
  }
  state.counters["least_live"] = static_cast<double>(least);
  state.counters["orbiter_fans"] = static_cast<double>(fight.OrbiterFans());
  state.counters["objects"] = static_cast<double>(fight.world->FindObjectsOfType<SpriteRenderer>().size());
  PlayerMovement* ship = fight.movements->movement();
  state.counters["ship_moving"] = ship && ship->canMove ? 1 : 0;
  state.SetLabel(fight.world->phaseTimer().TotalLine());
  MoveRegistry::Clear();
}

}  // namespace

static void BM_HeavyFight_Simulation(benchmark::State& state) { RunHeavyFight(state, false, Effects::None); }
BENCHMARK(BM_HeavyFight_Simulation)->Unit(benchmark::kMillisecond)->MinTime(6.0);

static void BM_HeavyFight_SimulationEffectsNotShown(benchmark::State& state) {
  RunHeavyFight(state, false, Effects::NotShown);
}
BENCHMARK(BM_HeavyFight_SimulationEffectsNotShown)->Unit(benchmark::kMillisecond)->MinTime(6.0);

static void BM_HeavyFight_SimulationEffectsShown(benchmark::State& state) {
  RunHeavyFight(state, false, Effects::Shown);
}
BENCHMARK(BM_HeavyFight_SimulationEffectsShown)->Unit(benchmark::kMillisecond)->MinTime(6.0);

static void BM_HeavyFight_SimulationAndSoftwareDraw1280x720(benchmark::State& state) {
  RunHeavyFight(state, true, Effects::None);
}
BENCHMARK(BM_HeavyFight_SimulationAndSoftwareDraw1280x720)->Unit(benchmark::kMillisecond)->MinTime(6.0);

static void BM_HeavyFight_SimulationAndSoftwareDraw1280x720Effects(benchmark::State& state) {
  RunHeavyFight(state, true, Effects::Shown);
}
BENCHMARK(BM_HeavyFight_SimulationAndSoftwareDraw1280x720Effects)->Unit(benchmark::kMillisecond)->MinTime(6.0);
