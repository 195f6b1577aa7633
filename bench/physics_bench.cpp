// 1,000 moving trigger bodies inside a closed 64-edge outline: our physics step (bodies, sync,
// Box2D step, contact hooks on both objects) against bare Box2D stepping the same bodies with a
// contact listener. Every body circles the centre at its own radius and speed, so bodies keep
// passing each other and those near the outline keep touching it. Target: ours <= 2x bare.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <vector>

#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/core/Random.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/core/World.h"

using namespace rr;

namespace {

constexpr int kBodies = 1000;
constexpr int kOutlineEdges = 64;
constexpr float kOutlineRadius = 5.0f;
constexpr float kBodyRadius = 0.1f;
constexpr float kStep = 0.02f;

// Where each body runs: radius, angle and angular speed (radians per second).
struct Orbit {
  float radius, angle, speed;
  // The velocity that brings a body at `p` to its next point on the circle in one step.
  Vector2 Velocity(Vector2 p) {
    angle += speed * kStep;
    Vector2 target{radius * std::cos(angle), radius * std::sin(angle)};
    return (target - p) / kStep;
  }
  Vector2 Start() const { return {radius * std::cos(angle), radius * std::sin(angle)}; }
};

std::vector<Orbit> Orbits() {
  Random::Seed(42);
  std::vector<Orbit> o;
  for (int i = 0; i < kBodies; ++i)
    o.push_back({Random::Range(1.0f, 5.5f), Random::Range(0.0f, 2.0f * Mathf::kPi), Random::Range(0.5f, 2.0f)});
  return o;
}

std::vector<Vector2> Outline() {  // closed: the first point repeated at the end
  std::vector<Vector2> p;
  for (int i = 0; i <= kOutlineEdges; ++i) {
    float a = 2.0f * Mathf::kPi * static_cast<float>(i % kOutlineEdges) / kOutlineEdges;
    p.push_back({kOutlineRadius * std::cos(a), kOutlineRadius * std::sin(a)});
  }
  return p;
}

struct Listener final : b2ContactListener {
  long begins = 0, ends = 0;
  void BeginContact(b2Contact*) override { ++begins; }
  void EndContact(b2Contact*) override { ++ends; }
};

struct Counter : Component {
  long starts = 0, stays = 0, ends = 0;
  void OnContactStart(Collider2D&) override { ++starts; }
  void OnContactStay(Collider2D&) override { ++stays; }
  void OnContactEnd(Collider2D&) override { ++ends; }
};

struct Steering : Component {
  Orbit orbit{};
  Rigidbody2D* body = nullptr;
  void OnFixedUpdate() override { body->velocity = orbit.Velocity(transform().position()); }
};

// Our scene: the outline and the bodies, started (one frame run).
struct OurScene {
  World world;
  std::vector<Steering*> steering;
  Counter* outlineCounter = nullptr;
  explicit OurScene(WorldOptions o) : world(o) {
    GameObject* outline = world.CreateObject("outline");
    outline->AddComponent<EdgeCollider2D>()->SetPoints(Outline());
    outlineCounter = outline->AddComponent<Counter>();
    for (const Orbit& orbit : Orbits()) {
      GameObject* g = world.CreateObject("body");
      g->transform().SetPosition(orbit.Start());
      auto* c = g->AddComponent<CircleCollider2D>();
      c->SetRadius(kBodyRadius);
      c->SetTrigger(true);
      auto* s = g->AddComponent<Steering>();
      s->orbit = orbit;
      s->body = g->AddComponent<Rigidbody2D>();
      g->AddComponent<Counter>();
      steering.push_back(s);
    }
    world.Frame();  // components start; colliders and bodies join
  }
};

WorldOptions OneStepPerFrame() {
  WorldOptions o;
  o.fixedFrameTime = kStep;
  return o;
}

}  // namespace

// Bare Box2D: the same bodies as dynamic sensors, the outline as a static chain loop. With
// `placed`, bodies are put at their next point with SetTransform (the way our step places them)
// instead of being given a velocity; sleeping is then off, or Box2D stops reporting them.
static void BareBox2D(benchmark::State& state, bool placed) {
  b2World world(b2Vec2(0.0f, 0.0f));
  world.SetAllowSleeping(!placed);
  Listener listener;
  world.SetContactListener(&listener);
  {
    std::vector<b2Vec2> pts;
    std::vector<Vector2> outline = Outline();
    for (size_t i = outline.size() - 1; i-- > 0;) pts.push_back({outline[i].x, outline[i].y});  // clockwise
    b2BodyDef def;
    b2Body* body = world.CreateBody(&def);
    b2ChainShape chain;
    chain.CreateLoop(pts.data(), static_cast<int32>(pts.size()));
    body->CreateFixture(&chain, 0.0f);
  }
  std::vector<Orbit> orbits = Orbits();
  std::vector<b2Body*> bodies;
  for (const Orbit& o : orbits) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.gravityScale = 0.0f;
    Vector2 p = o.Start();
    def.position = {p.x, p.y};
    b2Body* b = world.CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = kBodyRadius;
    b2FixtureDef fd;
    fd.shape = &circle;
    fd.isSensor = true;
    b->CreateFixture(&fd);
    bodies.push_back(b);
  }
  auto step = [&] {
    for (size_t i = 0; i < bodies.size(); ++i) {
      b2Vec2 p = bodies[i]->GetPosition();
      Vector2 v = orbits[i].Velocity({p.x, p.y});
      if (placed) bodies[i]->SetTransform(p + kStep * b2Vec2(v.x, v.y), 0.0f);
      else bodies[i]->SetLinearVelocity({v.x, v.y});
    }
    world.Step(kStep, 8, 3);
  };
  step();
  const long beginsBefore = listener.begins;
  for (auto _ : state) step();
  long touching = 0;
  for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) touching += c->IsTouching();
  state.counters["touching"] = static_cast<double>(touching);
  state.counters["begins/step"] =
      benchmark::Counter(static_cast<double>(listener.begins - beginsBefore), benchmark::Counter::kAvgIterations);
  state.SetItemsProcessed(state.iterations() * kBodies);
}
static void BM_Triggers1000_BareBox2D(benchmark::State& state) { BareBox2D(state, false); }
static void BM_Triggers1000_BareBox2DPlaced(benchmark::State& state) { BareBox2D(state, true); }
BENCHMARK(BM_Triggers1000_BareBox2D)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Triggers1000_BareBox2DPlaced)->Unit(benchmark::kMicrosecond);

// Our fixed step alone, with the velocities set the same way first.
static void BM_Triggers1000_PhysicsWorld(benchmark::State& state) {
  OurScene scene(OneStepPerFrame());
  PhysicsWorld& physics = scene.world.Service<PhysicsWorld>();
  auto step = [&] {
    for (Steering* s : scene.steering) s->OnFixedUpdate();
    physics.OnFixedStep(kStep);
  };
  step();
  long startsBefore = 0;
  for (Steering* s : scene.steering) startsBefore += s->gameObject().GetComponent<Counter>()->starts;
  for (auto _ : state) step();
  long starts = -startsBefore;
  for (Steering* s : scene.steering) starts += s->gameObject().GetComponent<Counter>()->starts;
  state.counters["touching"] = static_cast<double>(physics.contactCount());
  state.counters["starts/step"] = benchmark::Counter(static_cast<double>(starts), benchmark::Counter::kAvgIterations);
  state.counters["outline"] = static_cast<double>(scene.outlineCounter->starts - scene.outlineCounter->ends);
  state.SetItemsProcessed(state.iterations() * kBodies);
}
BENCHMARK(BM_Triggers1000_PhysicsWorld)->Unit(benchmark::kMicrosecond);

// The whole frame of that scene (one fixed step per frame, and every other phase).
static void BM_Triggers1000_WorldFrame(benchmark::State& state) {
  OurScene scene(OneStepPerFrame());
  scene.world.Frame();
  for (auto _ : state) scene.world.Frame();
  state.SetItemsProcessed(state.iterations() * kBodies);
}
BENCHMARK(BM_Triggers1000_WorldFrame)->Unit(benchmark::kMicrosecond);
