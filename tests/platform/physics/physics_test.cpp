// 2D contacts and ray casts: start / stay / end on both objects, ends when a collider leaves,
// the trigger rule, the layer matrix, resizing with scale, polygons beyond Box2D's corner limit,
// edge loops hit from both sides, and bad shapes refused without a crash.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/Layers.h"
#include "platform/base/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/core/Random.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/core/World.h"

using namespace rr;
using Lines = std::vector<std::string>;

namespace {

WorldOptions Fixed(float dt = 0.02f) {  // one fixed step per frame
  WorldOptions o;
  o.fixedFrameTime = dt;
  return o;
}

// Writes every contact hook as "<kind>:<other>@<frame>", an unbroken run of stays with the same
// collider folded into one line ("stay:b@3-7"), so expectations read like a timeline.
class ContactRecorder : public Component {
 public:
  explicit ContactRecorder(Lines& log) : _log(log) {}
  std::function<void(Collider2D&)> onStart;

  void OnContactStart(Collider2D& o) override {
    Add("start", o);
    if (onStart) onStart(o);
  }
  void OnContactStay(Collider2D& o) override { Add("stay", o); }
  void OnContactEnd(Collider2D& o) override { Add("end", o); }

 private:
  struct Run {
    size_t line;
    long first, last;
  };
  void Add(const std::string& kind, Collider2D& o) {
    const long f = world().time().frameCount;
    const std::string& other = o.gameObject().name();
    auto run = _stays.find(other);
    if (kind == "stay" && run != _stays.end() && run->second.last >= f - 1) {
      Run& r = run->second;
      r.last = f;
      _log[r.line] = "stay:" + other + "@" + std::to_string(r.first) + "-" + std::to_string(f);
      return;
    }
    _log.push_back(kind + ":" + other + "@" + std::to_string(f));
    if (kind == "stay") _stays[other] = {_log.size() - 1, f, f};
    else _stays.erase(other);
  }
  Lines& _log;
  std::map<std::string, Run> _stays;  // open runs of stays, by the other object's name
};

template <class C>
C* AddShape(World& w, const std::string& name, Vector2 pos, bool trigger, GameObject* parent = nullptr) {
  GameObject* g = w.CreateObject(name, parent);
  g->transform().SetPosition(pos);
  C* c = g->AddComponent<C>();
  c->SetTrigger(trigger);
  return c;
}

CircleCollider2D* Circle(World& w, const std::string& name, Vector2 pos, float radius, bool trigger = true,
                         GameObject* parent = nullptr) {
  auto* c = AddShape<CircleCollider2D>(w, name, pos, trigger, parent);
  c->SetRadius(radius);
  return c;
}

void Frames(World& w, int n) {
  for (int i = 0; i < n; ++i) w.Frame();
}

std::vector<Vector2> SquareLoop(float h, bool clockwise) {
  std::vector<Vector2> p{{-h, -h}, {h, -h}, {h, h}, {-h, h}};
  if (clockwise) std::reverse(p.begin(), p.end());
  p.push_back(p.front());  // closed: the first point once more
  return p;
}

// Resets the global layer matrix whatever a test did to it.
class Physics : public testing::Test {
 protected:
  void TearDown() override { Layers::ResetCollisionMatrix(); }
};

}  // namespace

TEST_F(Physics, MovingTriggerStartsStaysAndEndsOnBothObjects) {
  Lines a, b;
  World w(Fixed());
  CircleCollider2D* ball = Circle(w, "ball", {-2.1f, 0}, 0.5f);
  ball->gameObject().AddComponent<Rigidbody2D>()->velocity = {10, 0};  // 0.2 per step
  ball->gameObject().AddComponent<ContactRecorder>(a);
  auto* box = AddShape<BoxCollider2D>(w, "box", {0, 0}, /*trigger=*/false);
  box->gameObject().AddComponent<ContactRecorder>(b);
  Frames(w, 20);
  // Frame 1 only starts the components; from frame 2 on the ball moves 0.2 per step, and it
  // overlaps the box while -1 < x < 1: after 6 to 15 moves, i.e. frames 7 to 16.
  EXPECT_EQ(a, (Lines{"start:box@7", "stay:box@8-16", "end:box@17"}));
  EXPECT_EQ(b, (Lines{"start:ball@7", "stay:ball@8-16", "end:ball@17"}));
  EXPECT_NEAR(ball->transform().position().x, -2.1f + 19 * 0.2f, 1e-4f);
}

TEST_F(Physics, StayComesEveryFixedStepNotEveryFrame) {
  Lines a;
  World w(Fixed(0.06f));  // three fixed steps per frame
  Circle(w, "a", {0, 0}, 0.5f)->gameObject().AddComponent<ContactRecorder>(a);
  Circle(w, "b", {0.5f, 0}, 0.5f);
  int stays = 0;
  struct StayCounter : Component {
    int* n = nullptr;
    void OnContactStay(Collider2D&) override { ++*n; }
  };
  Circle(w, "c", {-0.3f, 0}, 0.5f)->gameObject().AddComponent<StayCounter>()->n = &stays;
  w.Frame();  // components start
  w.Frame();  // step 1: start; steps 2, 3: stay
  w.Frame();  // three more stays
  EXPECT_EQ(stays, 2 * (2 + 3));  // c touches a and b: 2 pairs x (2 + 3 steps)
  EXPECT_EQ(a.front(), "start:b@2");
}

enum class Leave { DisableCollider, DestroyCollider, DeactivateObject, DeactivateParent, DestroyObject };

std::string LeaveName(Leave how) {
  switch (how) {
    case Leave::DisableCollider: return "DisableCollider";
    case Leave::DestroyCollider: return "DestroyCollider";
    case Leave::DeactivateObject: return "DeactivateObject";
    case Leave::DeactivateParent: return "DeactivateParent";
    case Leave::DestroyObject: return "DestroyObject";
  }
  return "?";
}

class PhysicsLeaving : public Physics, public testing::WithParamInterface<Leave> {};

TEST_P(PhysicsLeaving, ContactEndsOnceWhenAColliderLeaves) {
  const Leave how = GetParam();
  Lines a, b;
  World w(Fixed());
  Circle(w, "a", {0, 0}, 0.5f)->gameObject().AddComponent<ContactRecorder>(a);
  GameObject* parent = w.CreateObject("parent");
  CircleCollider2D* bc = Circle(w, "b", {0.5f, 0}, 0.5f, true, parent);
  GameObject* bo = &bc->gameObject();
  bo->AddComponent<ContactRecorder>(b);
  Frames(w, 3);
  ASSERT_EQ(a, (Lines{"start:b@2", "stay:b@3"}));
  auto& physics = w.Service<PhysicsWorld>();
  EXPECT_EQ(physics.contactCount(), 1u);

  switch (how) {
    case Leave::DisableCollider: bc->SetEnabled(false); break;
    case Leave::DestroyCollider: Destroy(bc); break;
    case Leave::DeactivateObject: bo->SetActive(false); break;
    case Leave::DeactivateParent: parent->SetActive(false); break;
    case Leave::DestroyObject: Destroy(bo); break;
  }
  const bool deferred = how == Leave::DestroyCollider || how == Leave::DestroyObject;
  if (!deferred) {
    EXPECT_EQ(a.back(), "end:b@3");  // at once, before the collider is gone
  }
  Frames(w, 3);
  // Destruction takes effect at the end of frame 4: the pair still touched in its fixed step.
  EXPECT_EQ(a, deferred ? (Lines{"start:b@2", "stay:b@3-4", "end:b@4"}) : (Lines{"start:b@2", "stay:b@3", "end:b@3"}));
  // The other components of b's object hear the end only while that object lives on.
  const bool objectLivesOn = how == Leave::DisableCollider || how == Leave::DestroyCollider;
  const std::string lastOfB = objectLivesOn ? (deferred ? "end:a@4" : "end:a@3") : (deferred ? "stay:a@3-4" : "stay:a@3");
  EXPECT_EQ(b.back(), lastOfB);
  EXPECT_EQ(physics.contactCount(), 0u);

  // Coming back starts the contact anew at the next step.
  if (how == Leave::DisableCollider || how == Leave::DeactivateObject || how == Leave::DeactivateParent) {
    if (how == Leave::DisableCollider) bc->SetEnabled(true);
    else if (how == Leave::DeactivateObject) bo->SetActive(true);
    else parent->SetActive(true);
    w.Frame();
    EXPECT_EQ(a.back(), "start:b@7");
  }
}

INSTANTIATE_TEST_SUITE_P(Ways, PhysicsLeaving,
                         testing::Values(Leave::DisableCollider, Leave::DestroyCollider, Leave::DeactivateObject,
                                         Leave::DeactivateParent, Leave::DestroyObject),
                         [](const testing::TestParamInfo<Leave>& i) { return LeaveName(i.param); });

TEST_F(Physics, ColliderSwitchedOnAfterCreationJoinsOnceItsObjectHasStarted) {
  Lines a;
  World w(Fixed());
  Circle(w, "a", {0, 0}, 0.5f)->gameObject().AddComponent<ContactRecorder>(a);
  CircleCollider2D* soon = Circle(w, "soon", {0.5f, 0}, 0.5f);
  soon->SetEnabled(false);
  CircleCollider2D* late = Circle(w, "late", {-0.5f, 0}, 0.5f);
  late->SetEnabled(false);
  soon->SetEnabled(true);  // still frame 0: it waits for its first-frame call in frame 1
  Frames(w, 3);
  late->SetEnabled(true);  // frame 3: its object's components have long started; joins now
  w.Frame();
  EXPECT_EQ(a, (Lines{"start:soon@2", "stay:soon@3-4", "start:late@4"}));
}

TEST_F(Physics, HookThatSwitchesTheOtherColliderOffEndsThePairOnce) {
  Lines a, b;
  World w(Fixed());
  auto* ra = Circle(w, "a", {0, 0}, 0.5f)->gameObject().AddComponent<ContactRecorder>(a);
  CircleCollider2D* bc = Circle(w, "b", {0.5f, 0}, 0.5f);
  bc->gameObject().AddComponent<ContactRecorder>(b);
  Circle(w, "c", {-0.4f, 0}, 0.5f);
  ra->onStart = [&](Collider2D& other) {
    if (&other == bc) bc->SetEnabled(false);
  };
  Frames(w, 4);
  EXPECT_EQ(a, (Lines{"start:b@2", "end:b@2", "start:c@2", "stay:c@3-4"}));
  EXPECT_TRUE(b.empty());  // b's object had not heard the start yet: no end either
  EXPECT_EQ(w.Service<PhysicsWorld>().contactCount(), 1u);
}

TEST_F(Physics, HookThatSwitchesItsOwnColliderOffOnAHitEndsItForWhoHeardTheStart) {
  // A bomb that switches its collider off when it lands a hit, joined before or after the ship.
  for (bool bombFirst : {true, false}) {
    SCOPED_TRACE(bombFirst ? "bomb joined first" : "ship joined first");
    Lines bombLog, shipLog;
    World w(Fixed());
    CircleCollider2D* bomb = nullptr;
    auto makeBomb = [&] {
      bomb = Circle(w, "bomb", {0, 0}, 0.5f);
      bomb->gameObject().AddComponent<ContactRecorder>(bombLog)->onStart = [&](Collider2D&) { bomb->SetEnabled(false); };
    };
    if (bombFirst) makeBomb();
    Circle(w, "ship", {0.5f, 0}, 0.5f)->gameObject().AddComponent<ContactRecorder>(shipLog);
    if (!bombFirst) makeBomb();
    Frames(w, 3);
    EXPECT_EQ(bombLog, (Lines{"start:ship@2", "end:ship@2"}));
    EXPECT_EQ(shipLog, bombFirst ? Lines{} : (Lines{"start:bomb@2", "end:bomb@2"}));
  }
}

TEST_F(Physics, SolidCollidersTouchOnlyWhenOneIsATrigger) {
  Lines a;
  World w(Fixed());
  CircleCollider2D* ac = Circle(w, "a", {0, 0}, 0.5f, /*trigger=*/false);
  ac->gameObject().AddComponent<ContactRecorder>(a);
  Circle(w, "b", {0.5f, 0}, 0.5f, /*trigger=*/false);
  Frames(w, 3);
  EXPECT_TRUE(a.empty());
  ac->SetTrigger(true);
  w.Frame();
  ac->SetTrigger(false);
  w.Frame();
  EXPECT_EQ(a, (Lines{"start:b@4", "end:b@5"}));
}

TEST_F(Physics, ObjectsNeverTouchTheirOwnAncestors) {
  Lines a;
  World w(Fixed());
  CircleCollider2D* parent = Circle(w, "parent", {0, 0}, 1.0f);
  parent->gameObject().AddComponent<ContactRecorder>(a);
  GameObject* mid = w.CreateObject("mid", &parent->gameObject());
  Circle(w, "grandchild", {0.2f, 0}, 0.5f, true, mid);
  Circle(w, "stranger", {0.4f, 0}, 0.5f);
  auto* second = parent->gameObject().AddComponent<BoxCollider2D>();  // same object
  second->SetTrigger(true);
  Frames(w, 2);
  EXPECT_EQ(a, (Lines{"start:stranger@2", "start:stranger@2"}));  // once per collider of `parent`
}

TEST_F(Physics, LayerMatrixDecidesWhichLayersTouch) {
  Layers::Define(8, "Bullet");
  Layers::Define(9, "Enemy");
  Layers::Define(10, "Shield");
  Lines a;
  World w(Fixed());
  CircleCollider2D* bullet = Circle(w, "bullet", {0, 0}, 0.5f);
  bullet->gameObject().SetLayer(Layers::NameToLayer("Bullet"));
  bullet->gameObject().AddComponent<ContactRecorder>(a);
  CircleCollider2D* enemy = Circle(w, "enemy", {0.5f, 0}, 0.5f);
  enemy->gameObject().SetLayer(9);
  Layers::IgnoreLayerCollision(8, 9);
  EXPECT_TRUE(Layers::GetIgnoreLayerCollision(9, 8));  // both ways
  EXPECT_EQ(Layers::CollisionMask(8), ~(1u << 9));
  Frames(w, 3);
  EXPECT_TRUE(a.empty());

  Layers::IgnoreLayerCollision(8, 9, false);  // the matrix changes mid-overlap
  w.Frame();
  Layers::IgnoreLayerCollision(8, 10);
  enemy->gameObject().SetLayer(10);  // the object moves to an ignored layer
  w.Frame();
  enemy->gameObject().SetLayer(9);
  w.Frame();
  EXPECT_EQ(a, (Lines{"start:enemy@4", "end:enemy@5", "start:enemy@6"}));
}

// A stream of shots on a layer that ignores itself, overlapping one another all the way, as
// a busy fight's shots do: each still meets a solid wall and a trigger of another layer that
// ignores itself too, none meets its neighbours, and one that leaves for that other layer
// meets its neighbours from the next step on (and no longer the trigger).
TEST_F(Physics, ShotsThatIgnoreOneAnotherStillMeetEveryOtherLayer) {
  Layers::Define(8, "Shot");
  Layers::Define(9, "Guard");
  Layers::IgnoreLayerCollision(8, 8);
  Layers::IgnoreLayerCollision(9, 9);
  constexpr int kShots = 40;
  World w(Fixed());
  std::vector<Lines> shots(kShots);
  std::vector<CircleCollider2D*> shot(kShots);
  for (int i = 0; i < kShots; ++i) {
    // 0.25 apart with a radius of 0.2: every shot overlaps its neighbours.
    shot[i] = Circle(w, "shot" + std::to_string(i), {-3.0f - 0.25f * static_cast<float>(i), 0}, 0.2f);
    shot[i]->gameObject().SetLayer(8);
    shot[i]->gameObject().AddComponent<Rigidbody2D>()->velocity = {10, 0};  // 0.2 per step
    shot[i]->gameObject().AddComponent<ContactRecorder>(shots[i]);
  }
  Lines wall;
  AddShape<BoxCollider2D>(w, "wall", {0, 0}, /*trigger=*/false)->gameObject().AddComponent<ContactRecorder>(wall);
  Circle(w, "guard", {5, 0}, 0.5f)->gameObject().SetLayer(9);
  Frames(w, 5);
  shot[20]->gameObject().SetLayer(9);
  Frames(w, 95);
  // A shot starting at x0 overlaps the wall while -0.7 < x0 + 0.2 k < 0.7 and the guard while
  // 4.3 < x0 + 0.2 k < 5.7, k the moves made, the k-th in frame k + 1.
  EXPECT_EQ(shots[0], (Lines{"start:wall@13", "stay:wall@14-19", "end:wall@20", "start:guard@38", "stay:guard@39-44",
                             "end:guard@45"}));
  EXPECT_EQ(shots[39], (Lines{"start:wall@62", "stay:wall@63-68", "end:wall@69", "start:guard@87", "stay:guard@88-93",
                              "end:guard@94"}));
  EXPECT_EQ(shots[20], (Lines{"start:shot19@6", "start:shot21@6", "stay:shot19@7-100", "stay:shot21@7-100",
                              "start:wall@38", "stay:wall@39-44", "end:wall@45"}));
  EXPECT_EQ(shots[19][0], "start:shot20@6");
  EXPECT_EQ(std::count_if(wall.begin(), wall.end(), [](const std::string& l) { return l.rfind("start:", 0) == 0; }),
            kShots);
}

TEST_F(Physics, ScalingAnObjectResizesItsShape) {
  Lines a;
  World w(Fixed());
  CircleCollider2D* grow = Circle(w, "grow", {0, 0}, 0.5f, /*trigger=*/false);
  grow->gameObject().AddComponent<ContactRecorder>(a);
  auto* box = AddShape<BoxCollider2D>(w, "box", {2, 0}, true);
  box->SetSize({1, 4});  // x from 1.5 to 2.5
  Frames(w, 2);
  grow->transform().SetLocalScale({3.2f, 1, 1});  // radius 1.6 (the larger scale)
  w.Frame();
  grow->transform().SetLocalScale({1, 1, 1});
  box->transform().SetLocalScale({3.2f, 1, 1});  // x from 0.4 to 3.6
  w.Frame();
  box->transform().SetLocalScale({0, 0, 1});  // no shape at all
  w.Frame();
  EXPECT_EQ(a, (Lines{"start:box@3", "stay:box@4", "end:box@5"}));
}

TEST_F(Physics, RaycastReportsPointNormalDistanceAndCollider) {
  World w(Fixed());
  CircleCollider2D* circle = Circle(w, "circle", {5, 0}, 1.0f, false);
  // A box of 1 x 1 offset by (0, 1) on an object at (0, 10) scaled 2: y from 11 to 13.
  auto* box = AddShape<BoxCollider2D>(w, "box", {0, 10}, false);
  box->SetOffset({0, 1});
  box->transform().SetLocalScale({2, 2, 1});
  box->gameObject().SetLayer(3);
  w.Frame();
  auto& p = w.Service<PhysicsWorld>();

  RaycastHit2D hit = p.Raycast({0, 0}, {2, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, circle);
  EXPECT_NEAR(hit.point.x, 4.0f, 1e-4f);
  EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
  EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);

  hit = p.Raycast({0, 0}, {0, 1}, PhysicsWorld::kUnlimited, 1u << 3);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, box);
  EXPECT_NEAR(hit.point.y, 11.0f, 1e-4f);
  EXPECT_NEAR(hit.normal.y, -1.0f, 1e-4f);
  EXPECT_NEAR(hit.distance, 11.0f, 1e-3f);

  // Hits nothing: too short, masked out, the other way, from inside a solid shape.
  EXPECT_FALSE(p.Raycast({0, 0}, {1, 0}, 3.9f));
  EXPECT_FALSE(p.Raycast({0, 0}, {1, 0}, 100.0f, 1u << 3));
  EXPECT_FALSE(p.Raycast({0, 0}, {-1, 0}));
  EXPECT_FALSE(p.Raycast({5, 0}, {1, 0}));
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}));  // no direction
  EXPECT_FALSE(p.Raycast({0, 0}, {1, 0}, 1e-30f));    // no length (Box2D would assert)
  EXPECT_FALSE(p.Raycast({4000, 0}, {1, 0}, 1e-6f));  // shorter than float precision there
  EXPECT_EQ(p.Raycast({0, 0}, {1e30f, 1e-30f}).collider, circle);  // huge and tiny directions
  EXPECT_EQ(p.Raycast({0, 0}, {1e-30f, 0}).collider, circle);

  // The box moved: ray casts see it after the next step, or at once after SyncTransforms.
  box->transform().SetPosition({0, 20});
  EXPECT_NEAR(p.Raycast({0, 0}, {0, 1}).distance, 11.0f, 1e-3f);
  p.SyncTransforms();
  EXPECT_NEAR(p.Raycast({0, 0}, {0, 1}).distance, 21.0f, 1e-3f);

  EXPECT_EQ(p.OverlapPoint({5.5f, 0.2f}), circle);
  EXPECT_TRUE(circle->OverlapPoint({4.2f, 0}));
  EXPECT_EQ(p.OverlapPoint({5.5f, 0.2f}, 1u << 3), nullptr);
  EXPECT_EQ(p.OverlapPoint({0, 0}), nullptr);
}

TEST_F(Physics, ClosedEdgeLoopIsHitFromBothSidesWithTheNormalFacingTheRayStart) {
  Layers::Define(12, "EnemyEdge");
  const uint32_t edgeMask = Layers::GetMask({"EnemyEdge"});
  for (bool clockwise : {false, true}) {
    SCOPED_TRACE(clockwise ? "clockwise points" : "counter-clockwise points");
    World w(Fixed());
    GameObject* boss = w.CreateObject("boss");
    auto* edge = AddShape<EdgeCollider2D>(w, "Edge", {0, 0}, false, boss);
    edge->gameObject().SetLayer(12);
    ASSERT_TRUE(edge->SetPoints(SquareLoop(2, clockwise)));
    EXPECT_TRUE(edge->isLoop());
    w.Frame();
    auto& p = w.Service<PhysicsWorld>();
    struct Ray {
      Vector2 from, dir, point, normal;
      float distance;
    };
    const Ray rays[] = {
        {{0, 0}, {1, 0}, {2, 0}, {-1, 0}, 2},      // inside, to the right
        {{0, 0}, {0, 1}, {0, 2}, {0, -1}, 2},      // inside, up
        {{0.5f, -1}, {0, -1}, {0.5f, -2}, {0, 1}, 1},
        {{5, 0}, {-1, 0}, {2, 0}, {1, 0}, 3},      // outside, to the left
        {{0, -6}, {0, 1}, {0, -2}, {0, -1}, 4},    // outside, up
    };
    for (const Ray& r : rays) {
      RaycastHit2D hit = p.Raycast(r.from, r.dir, PhysicsWorld::kUnlimited, edgeMask);
      ASSERT_TRUE(hit);
      EXPECT_EQ(hit.collider, edge);
      EXPECT_NEAR(hit.point.x, r.point.x, 1e-3f);
      EXPECT_NEAR(hit.point.y, r.point.y, 1e-3f);
      EXPECT_NEAR(hit.normal.x, r.normal.x, 1e-4f);
      EXPECT_NEAR(hit.normal.y, r.normal.y, 1e-4f);
      EXPECT_NEAR(hit.distance, r.distance, 1e-3f);
    }
    // The inside test of an outline: a ray from the centre to a point hits nothing when the
    // point is inside.
    Vector2 inside{1.5f, 1.0f}, outside{2.5f, 1.0f};
    EXPECT_FALSE(p.Raycast({0, 0}, inside, inside.magnitude(), edgeMask));
    EXPECT_TRUE(p.Raycast({0, 0}, outside, outside.magnitude(), edgeMask));
    EXPECT_FALSE(p.Raycast({0, 0}, {1, 0}, PhysicsWorld::kUnlimited, Layers::GetMask({"Default"})));
  }
}

TEST_F(Physics, OpenEdgeChainIsHitAndTouchedOnlyAlongItsLine) {
  Lines a;
  World w(Fixed());
  auto* edge = AddShape<EdgeCollider2D>(w, "edge", {0, 0}, false);
  ASSERT_TRUE(edge->SetPoints({{-2, 0}, {0, 0}, {2, 1}}));
  EXPECT_FALSE(edge->isLoop());
  CircleCollider2D* shot = Circle(w, "shot", {0, -1}, 0.25f);
  shot->gameObject().AddComponent<ContactRecorder>(a);
  shot->gameObject().AddComponent<Rigidbody2D>()->velocity = {0, 10};  // crosses the line
  Frames(w, 12);
  // y = -1 + 0.2 (f - 1): it touches while |y| < 0.25, i.e. frames 5, 6, 7.
  EXPECT_EQ(a, (Lines{"start:edge@5", "stay:edge@6-7", "end:edge@8"}));
  RaycastHit2D hit = w.Service<PhysicsWorld>().Raycast({1, 5}, {0, -1});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
  EXPECT_GT(hit.normal.y, 0.0f);
}

TEST_F(Physics, TriggerLeavingAClosedOutlineEndsItsContactWithTheEdge) {
  Lines a;
  World w(Fixed());
  auto* edge = AddShape<EdgeCollider2D>(w, "outline", {0, 0}, false);
  edge->SetPoints(SquareLoop(2, false));
  CircleCollider2D* shot = Circle(w, "shot", {0, 0}, 0.25f);
  shot->gameObject().AddComponent<ContactRecorder>(a);
  shot->gameObject().AddComponent<Rigidbody2D>()->velocity = {10, 0};
  Frames(w, 16);
  // Inside the outline it touches nothing; x = 0.2 (f - 1) touches the edge x = 2 while
  // 1.75 < x < 2.25: frames 10 to 12.
  EXPECT_EQ(a, (Lines{"start:outline@10", "stay:outline@11-12", "end:outline@13"}));
}

TEST_F(Physics, PolygonWithTwelveCornersIsSplitAndKeepsItsNotches) {
  // A six-tipped star: 12 corners, concave.
  std::vector<Vector2> star;
  for (int i = 0; i < 12; ++i) {
    float ang = Mathf::kPi * static_cast<float>(i) / 6.0f;
    float r = (i % 2 == 0) ? 2.0f : 1.0f;
    star.push_back({r * std::cos(ang), r * std::sin(ang)});
  }
  Lines tip, notch;
  World w(Fixed());
  auto* poly = AddShape<PolygonCollider2D>(w, "star", {0, 0}, false);
  ASSERT_TRUE(poly->SetPoints(star));
  EXPECT_GT(poly->pieces().size(), 1u);
  for (const auto& piece : poly->pieces()) EXPECT_LE(piece.size(), static_cast<size_t>(PhysicsWorld::kMaxPolygonCorners));
  // Probes on layer 1, out of the way of the ray cast below.
  CircleCollider2D* tipProbe = Circle(w, "tip", {1.8f, 0}, 0.1f);
  tipProbe->gameObject().SetLayer(1);
  tipProbe->gameObject().AddComponent<ContactRecorder>(tip);
  // Between two tips, inside the star's convex hull but outside the star.
  Vector2 gap = Vector2{std::cos(Mathf::kPi / 6), std::sin(Mathf::kPi / 6)} * 1.6f;
  CircleCollider2D* notchProbe = Circle(w, "notch", gap, 0.1f);
  notchProbe->gameObject().SetLayer(1);
  notchProbe->gameObject().AddComponent<ContactRecorder>(notch);
  Frames(w, 2);
  EXPECT_EQ(tip, (Lines{"start:star@2"}));
  EXPECT_TRUE(notch.empty());
  // A ray into the notch reaches the inner corner at radius 1.
  RaycastHit2D hit = w.Service<PhysicsWorld>().Raycast(gap * 3.0f, -gap, PhysicsWorld::kUnlimited, 1u);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, poly);
  EXPECT_NEAR(hit.point.magnitude(), 1.0f, 1e-3f);
}

TEST_F(Physics, BadShapesWarnAndTakePartInNothing) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  LogCapture log;
  Lines a;
  World w(Fixed());
  Circle(w, "probe", {0, 0}, 3.0f)->gameObject().AddComponent<ContactRecorder>(a);
  auto* twoPoints = AddShape<PolygonCollider2D>(w, "twoPoints", {0, 0}, false);
  EXPECT_FALSE(twoPoints->SetPoints({{0, 0}, {1, 0}}));
  EXPECT_TRUE(log.Contains("PolygonCollider2D on twoPoints: no shape, fewer than 3 distinct corners (2)"));
  auto* bowTie = AddShape<PolygonCollider2D>(w, "bowTie", {0, 0}, false);
  EXPECT_FALSE(bowTie->SetPoints({{0, 0}, {1, 1}, {1, 0}, {0, 1}}));
  EXPECT_TRUE(log.Contains("PolygonCollider2D on bowTie: no shape, edges cross each other"));
  auto* dot = AddShape<EdgeCollider2D>(w, "dot", {0, 0}, false);
  EXPECT_FALSE(dot->SetPoints({{1, 1}, {1, 1}, {1, 1}}));
  EXPECT_TRUE(log.Contains("EdgeCollider2D on dot: no shape, degenerate edge (1 distinct points)"));
  auto* nanEdge = AddShape<EdgeCollider2D>(w, "nanEdge", {0, 0}, false);
  EXPECT_FALSE(nanEdge->SetPoints({{0, 0}, {nan, 1}}));
  auto* empty = AddShape<EdgeCollider2D>(w, "empty", {0, 0}, false);
  EXPECT_FALSE(empty->SetPoints({}));
  auto* unset = AddShape<PolygonCollider2D>(w, "unset", {0, 0}, false);  // never given points
  (void)unset;
  AddShape<BoxCollider2D>(w, "flat", {0, 0}, false)->SetSize({0, 1});  // no area: silently nothing
  auto* badBox = AddShape<BoxCollider2D>(w, "badBox", {0, 0}, false);
  badBox->SetSize({-1, 1});
  EXPECT_TRUE(log.Contains("BoxCollider2D on badBox: size must be finite and not negative"));
  // Shapes too small for the physics library (an object scaled almost to nothing).
  auto* tiny = AddShape<PolygonCollider2D>(w, "tiny", {0, 0}, false);
  tiny->SetPoints({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  tiny->transform().SetLocalScale({1e-4f, 1e-4f, 1});
  auto* lost = Circle(w, "lost", {0, 0}, 0.5f, false);
  Frames(w, 3);
  lost->transform().SetPosition({nan, 0});
  Frames(w, 3);
  EXPECT_TRUE(log.Contains("Collider2D on lost: the object's position, rotation or scale is out of range"));
  int lostWarnings = 0;
  for (const LogLine& l : log.lines()) lostWarnings += l.text.find("Collider2D on lost") != std::string::npos;
  EXPECT_EQ(lostWarnings, 1);
  // Only the box that was refused keeps its 1 x 1 default and the lost circle stays put.
  EXPECT_EQ(a, (Lines{"start:badBox@2", "start:lost@2", "stay:badBox@3-6", "stay:lost@3-6"}));
  EXPECT_FALSE(w.Service<PhysicsWorld>().Raycast({nan, 0}, {1, 0}));
  EXPECT_TRUE(log.Contains("Raycast: origin, direction and distance must be numbers"));
}

TEST_F(Physics, NeedleThinPieceIsLeftOutInsteadOfTrippingThePhysicsLibrary) {
  // Found by fuzzing: a valid polygon whose split leaves, once scaled, a triangle so thin and
  // long that Box2D's float hull collapses it (and asserts). Such pieces are left out.
  LogCapture quiet;
  World w(Fixed());
  auto* poly = AddShape<PolygonCollider2D>(w, "needle", {2.0001220703125f, -8.80821e-05f}, true);
  poly->SetPoints({{-28026765312.0f, -18981280.0f}, {-28026488832.0f, 6.8455e+37f},
                   {-1814667329536.0f, -1821060235264.0f}, {1.609074904061811e+19f, 0.0f},
                   {0.0f, 4.035251104647217e+18f}, {825.2244873046875f, 0.0f}, {0.0f, 0.0f},
                   {0.0f, 1.8828762433199434e-23f}, {-97.04901885986328f, 0.0465095117688179f},
                   {-97.4242935180664f, -1.2855922992827118e-09f}, {-8.356080272164945e-10f, -1.2855903008812675e-09f},
                   {-8.806714322417974e-05f, -8.80821025930345e-05f}, {-8.80821025930345e-05f, -8.80821025930345e-05f},
                   {-8.808146230876446e-05f, -8.80821025930345e-05f}});
  poly->SetOffset({2.267320198257039e-08f, -88.344482421875f});
  poly->transform().SetLocalEulerAngles({0, 0, -8.80821e-05f});
  poly->transform().SetLocalScale({-3.242466482333839e-05f, -8.803739910945296e-05f, 1});
  Frames(w, 3);
  EXPECT_EQ(w.Service<PhysicsWorld>().colliderCount(), 1u);
}

TEST_F(Physics, RandomShapesAndScalesNeverTripThePhysicsLibrary) {
  // Box2D keeps its asserts in this build: any shape it refuses would abort the test run.
  LogCapture quiet;
  World w(Fixed());
  Random::Seed(7);
  for (int i = 0; i < 150; ++i) {
    std::vector<Vector2> pts;
    const int n = Random::Range(0, 24);
    const float spread = Random::Value() < 0.3f ? 0.02f : 3.0f;
    for (int k = 0; k < n; ++k) pts.push_back({Random::Range(-spread, spread), Random::Range(-spread, spread)});
    GameObject* g = w.CreateObject("shape");
    g->transform().SetPosition({Random::Range(-2.0f, 2.0f), Random::Range(-2.0f, 2.0f)});
    g->transform().SetLocalEulerAngles({0, 0, Random::Range(0.0f, 360.0f)});
    auto* poly = g->AddComponent<PolygonCollider2D>();
    poly->SetTrigger(true);
    poly->SetPoints(pts);
    auto* edge = g->AddComponent<EdgeCollider2D>();
    if (n > 2 && Random::Value() < 0.5f) pts.push_back(pts.front());
    edge->SetPoints(pts);
    g->AddComponent<Rigidbody2D>()->angularVelocity = 90;
  }
  for (int f = 0; f < 10; ++f) {
    for (GameObject* g : w.roots()) {
      float s = Random::Value() < 0.2f ? Random::Range(0.0f, 0.01f) : Random::Range(-2.0f, 2.0f);
      g->transform().SetLocalScale({s, Random::Range(-2.0f, 2.0f), 1});
    }
    w.Frame();
    w.Service<PhysicsWorld>().Raycast({-10, Random::Range(-3.0f, 3.0f)}, {1, Random::Range(-0.2f, 0.2f)});
  }
  EXPECT_EQ(w.Service<PhysicsWorld>().colliderCount(), 300u);
}
