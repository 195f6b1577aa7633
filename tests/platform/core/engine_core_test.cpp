// The engine core: hook order, frame order, deferred destruction, routines, scenes, single
// instances and scripted input.
#include <gtest/gtest.h>

#include <functional>

#include "platform/base/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Recorder.h"
#include "platform/core/Scene.h"
#include "platform/core/ScriptedInput.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"

using namespace rr;
using rr::test::CallLog;
using rr::test::Recorder;
using Calls = std::vector<std::string>;

namespace {
// One fixed step per frame keeps the expected orders short.
WorldOptions Fixed(float dt = 0.02f) {
  WorldOptions o;
  // Frame() called without an argument advances time by this amount, so tests can count frames
  // instead of measuring time.
  o.fixedFrameTime = dt;
  return o;
}
}  // namespace

TEST(EngineCore, HookOrderOverTwoFrames) {
  CallLog log;  // outlives the World, whose teardown still logs
  World w(Fixed());
  w.CreateObject("a")->AddComponent<Recorder>(log, "a");
  // The object is active, so both hooks run inside AddComponent, before any frame. Only the start
  // hook waits for a frame.
  EXPECT_EQ(log.calls, (Calls{"a.create", "a.enable"}));
  log.Clear();
  w.Frame();
  w.Frame();
  // Frame 1: no fixed call before the first-frame call; frame 2: fixed step first.
  EXPECT_EQ(log.calls, (Calls{"a.start", "a.update", "a.late", "a.fixed", "a.update", "a.late"}));
}

// Creation and enabling happen at once, in the middle of a's update. The start waits for the next
// frame's first-frame phase, and until then b gets no late call either. That phase comes after the
// fixed steps, so b also has no fixed call in its first full frame.
TEST(EngineCore, CreatedMidFrameStartsNextFrameBeforeItsFirstUpdate) {
  CallLog log;  // outlives the World, whose teardown still logs
  World w(Fixed());
  Recorder* a = w.CreateObject("a")->AddComponent<Recorder>(log, "a");
  w.Frame();
  bool spawned = false;
  // The callback runs in every later update of a, so the flag limits it to one spawn. Without it
  // the last frame would log another b.create and b.enable.
  a->onUpdate = [&] {
    if (spawned) return;
    spawned = true;
    w.CreateObject("b")->AddComponent<Recorder>(log, "b");
  };
  log.Clear();
  w.Frame();
  EXPECT_EQ(log.calls, (Calls{"a.fixed", "a.update", "b.create", "b.enable", "a.late"}));
  log.Clear();
  w.Frame();
  EXPECT_EQ(log.calls, (Calls{"a.fixed", "b.start", "a.update", "b.update", "a.late", "b.late"}));
}

TEST(EngineCore, EnabledMidFrameGetsEnableAtOnceAndStartNextFrame) {
  CallLog log;  // outlives the World, whose teardown still logs
  World w(Fixed());
  GameObject* g = w.CreateObject("a");
  Recorder* a = g->AddComponent<Recorder>(log, "a");
  Recorder* b = g->AddComponent<Recorder>(log, "b");
  // Disabling b before any frame leaves its start pending. The first frame therefore starts a
  // alone, and b's start is still due when a enables it later.
  b->SetEnabled(false);
  w.Frame();
  a->onUpdate = [&] { b->SetEnabled(true); };
  log.Clear();
  w.Frame();
  EXPECT_EQ(log.calls, (Calls{"a.fixed", "a.update", "b.enable", "a.late"}));
  log.Clear();
  // An empty std::function fails Recorder's check, so in the last frame a only logs and does not
  // touch b.
  a->onUpdate = nullptr;
  w.Frame();
  EXPECT_EQ(log.calls, (Calls{"a.fixed", "b.start", "a.update", "b.update", "a.late", "b.late"}));
}

TEST(EngineCore, InactiveObjectsAndDisabledComponentsGetNoCalls) {
  CallLog log;  // outlives the World, whose teardown still logs
  World w(Fixed());
  GameObject* parent = w.CreateObject("p");
  GameObject* child = w.CreateObject("c", parent);
  // The child's own flag stays on; the inactive parent alone holds back the hooks of what is added
  // below it.
  parent->SetActive(false);
  child->AddComponent<Recorder>(log, "c");
  w.Frame();
  EXPECT_TRUE(log.calls.empty()) << "a component of an inactive object is not even created";
  // Activating the parent runs the held-back hooks inside this call, without a frame.
  parent->SetActive(true);
  EXPECT_EQ(log.calls, (Calls{"c.create", "c.enable"}));
  log.Clear();
  // The child goes inactive before its first frame, so the frame below adds no start or update,
  // and the disable hook is all that is logged.
  child->SetActive(false);
  w.Frame();
  EXPECT_EQ(log.calls, (Calls{"c.disable"}));
}

TEST(EngineCore, DestructionIsDeferredToTheEndOfTheFrame) {
  CallLog log;  // outlives the World, whose teardown still logs
  World w(Fixed());
  GameObject* parent = w.CreateObject("p");
  Recorder* a = parent->AddComponent<Recorder>(log, "p");
  GameObject* child = w.CreateObject("c", parent);
  child->AddComponent<Recorder>(log, "c");
  w.Frame();
  // A Ref turns null when its target is freed, while the raw pointers parent and child dangle
  // after the second frame. The checks after it use only the Ref and the World's look-ups.
  Ref<GameObject> childRef = child;
  // The request is made inside p's own update, the hardest moment: freeing at once would destroy
  // the component whose hook is still running.
  a->onUpdate = [&] { w.Destroy(parent); };
  log.Clear();
  w.Frame();
  // The rest of the frame still runs for both, then parent before child is torn down.
  EXPECT_EQ(log.calls, (Calls{"p.fixed", "c.fixed", "p.update", "c.update", "p.late", "c.late", "p.disable",
                              "p.destroy", "c.disable", "c.destroy"}));
  EXPECT_FALSE(childRef) << "the child was freed with its parent";
  EXPECT_EQ(w.FindObject("p"), nullptr);
  EXPECT_EQ(w.objectCount(), 0u);
}

TEST(EngineCore, TemplateTreeIsCompleteBeforeAnyCreationHook) {
  CallLog log;  // outlives the World, whose teardown still logs
  World w(Fixed());
  struct LooksForChild : Component {
    // Set from the creation hook, so it records whether the tree was already complete at that
    // moment.
    bool found = false;
    void OnCreate() override { found = gameObject().FindChild("Mask") != nullptr; }
  };
  Template t{"Bomb", [&](GameObject& root) {
               // Added before Mask exists on purpose. Had OnCreate run inside this AddComponent,
               // it would have found no child and found would stay false.
               root.AddComponent<LooksForChild>();
               root.world().CreateObject("Mask", &root)->AddComponent<Recorder>(log, "mask");
               // Checked inside the builder, after Mask has its Recorder: the creation hooks are
               // still held back until the builder returns.
               EXPECT_TRUE(log.calls.empty());
             }};
  GameObject* parent = w.CreateObject("Attacks");
  parent->transform().SetPosition({10, 0, 0});
  // Position and rotation are world values even though a parent is given. With the parent at x =
  // 10 and the copy at world x = 1, the local x is 1 - 10 = -9.
  GameObject* copy = Instantiate(t, parent, {1, 2, 0}, Quaternion::Euler(0, 0, 90));
  EXPECT_TRUE(copy->GetComponent<LooksForChild>()->found);
  EXPECT_EQ(log.calls, (Calls{"mask.create", "mask.enable"}));
  EXPECT_EQ(copy->parent(), parent);
  EXPECT_NEAR(copy->transform().position().x, 1.0f, 1e-5f);
  EXPECT_NEAR(copy->transform().localPosition().x, -9.0f, 1e-5f);
  EXPECT_NEAR(copy->transform().eulerAngles().z, 90.0f, 1e-4f);
  EXPECT_EQ(copy->GetComponentInChildren<Recorder>(), copy->FindChild("Mask")->GetComponent<Recorder>());
}

TEST(EngineCore, TransformHierarchyAndReparenting) {
  World w(Fixed());
  GameObject* p = w.CreateObject("p");
  p->transform().SetPosition({2, 0, 0});
  p->transform().SetLocalEulerAngles({0, 0, 90});
  p->transform().SetLocalScale({2, 2, 1});
  GameObject* c = w.CreateObject("c", p);
  c->transform().SetLocalPosition({1, 0, 0});
  // The parent's scale applies first, then its rotation, then its position: (1, 0) becomes (2, 0),
  // turned by 90 degrees (0, 2), and moved by (2, 0) it ends at (2, 2).
  Vector3 wp = c->transform().position();
  EXPECT_NEAR(wp.x, 2.0f, 1e-5f);
  EXPECT_NEAR(wp.y, 2.0f, 1e-5f);
  // The child has no rotation of its own, so the parent's 90 degrees turn its up axis from (0, 1)
  // to (-1, 0).
  EXPECT_NEAR(c->transform().up().x, -1.0f, 1e-5f);
  Vector3 back = c->transform().InverseTransformPoint(c->transform().TransformPoint({0.5f, -3, 0}));
  EXPECT_NEAR(back.x, 0.5f, 1e-4f);
  EXPECT_NEAR(back.y, -3.0f, 1e-4f);

  // Without a parent, local and world values are the same, so the inherited scale of 2 and the 90
  // degrees must move into the child's own transform.
  c->SetParent(nullptr, true);  // keeps the world placement
  EXPECT_NEAR(c->transform().position().y, 2.0f, 1e-5f);
  EXPECT_NEAR(c->transform().localScale().x, 2.0f, 1e-5f);
  EXPECT_NEAR(c->transform().eulerAngles().z, 90.0f, 1e-4f);
  // The local position stays (2, 2), so the world position jumps: scaled to (4, 4), turned to (-4,
  // 4) and moved to (-2, 4).
  c->SetParent(p, false);  // keeps the local placement
  EXPECT_NEAR(c->transform().localPosition().y, 2.0f, 1e-5f);

  // Euler angles survive a round trip through the quaternion (away from gimbal lock).
  for (Vector3 e : {Vector3{10, 20, 30}, Vector3{-45, 170, 5}, Vector3{80, -30, 250}}) {
    Vector3 r = Quaternion::Euler(e).eulerAngles();
    Quaternion a = Quaternion::Euler(e), b = Quaternion::Euler(r);
    // The angles themselves may come back as other numbers for the same rotation, so the
    // quaternions are compared. q and -q are the same rotation, hence the absolute value of the
    // dot product.
    EXPECT_NEAR(std::fabs(Quaternion::Dot(a, b)), 1.0f, 1e-4f) << e.x << " " << e.y << " " << e.z;
  }
}

// Every way of changing a transform shows at once in what its children read, though each
// link keeps its local map from its last change.
TEST(EngineCore, TransformChangesShowThroughTheKeptLocalMaps) {
  World w(Fixed());
  GameObject* p = w.CreateObject("p");
  GameObject* c = w.CreateObject("c", p);
  c->transform().SetLocalPosition({1, 0, 0});
  Transform& t = p->transform();
  auto child = [&] { return c->transform().position(); };
  struct Step {
    const char* what;
    std::function<void()> change;
    Vector3 want;
  };
  const Step steps[] = {
      {"SetLocalPosition", [&] { t.SetLocalPosition({0, 3, 0}); }, {1, 3, 0}},
      {"SetLocalScale", [&] { t.SetLocalScale({2, 2, 1}); }, {2, 3, 0}},
      {"SetLocalEulerAngles", [&] { t.SetLocalEulerAngles({0, 0, 90}); }, {0, 5, 0}},
      {"Rotate", [&] { t.Rotate({0, 0, 90}); }, {-2, 3, 0}},
      {"SetLocalRotation", [&] { t.SetLocalRotation(Quaternion::Euler({0, 0, 0})); }, {2, 3, 0}},
      {"SetPosition", [&] { t.SetPosition({5, 0, 0}); }, {7, 0, 0}},
      {"SetEulerAngles", [&] { t.SetEulerAngles({0, 0, -90}); }, {5, -2, 0}},
      {"SetUp", [&] { t.SetUp({0, 1, 0}); }, {7, 0, 0}},
      {"SetRotation", [&] { t.SetRotation(Quaternion::Euler({0, 0, 180})); }, {3, 0, 0}},
  };
  for (const Step& s : steps) {
    child();  // read (and keep) before the change
    s.change();
    Vector3 got = child();
    EXPECT_NEAR(got.x, s.want.x, 1e-4f) << s.what;
    EXPECT_NEAR(got.y, s.want.y, 1e-4f) << s.what;
  }
}

namespace {
// Each routine notes the frame in which it resumed, so a test can check the timing of a wait as
// well as the order.
class RoutineOwner : public Component {
 public:
  std::vector<std::string> marks;
  Routine Scaled() {
    co_await WaitSeconds(0.5f);
    marks.push_back("scaled@" + std::to_string(Time::frameCount()));
  }
  Routine Real() {
    co_await WaitRealtime(0.5f);
    marks.push_back("real@" + std::to_string(Time::frameCount()));
  }
  Routine Inner() {
    co_await NextFrame();
    marks.push_back("inner@" + std::to_string(Time::frameCount()));
  }
  Routine Outer() {
    co_await Inner();
    marks.push_back("outer@" + std::to_string(Time::frameCount()));
    co_await WaitUntil([] { return Time::frameCount() >= 4; });
    marks.push_back("until@" + std::to_string(Time::frameCount()));
  }
  // Never ends by itself, so its handle can stop running only because something stopped the
  // routine.
  Routine Forever() {
    for (;;) co_await NextFrame();
  }
};
}  // namespace

// A frame lasts 0.25 s, so the 0.5 s real wait ends in frame 2 although the time scale is 0.
// Scaled time gains nothing in frames 1 to 4, then 0.25 s in each of frames 5 and 6, which ends
// the scaled wait in frame 6.
TEST(EngineCore, RoutinesOnScaledAndRealTimeWhileFrozen) {
  World w(Fixed(0.25f));
  auto* r = w.CreateObject("r")->AddComponent<RoutineOwner>();
  Time::SetTimeScale(0.0f);
  r->StartRoutine(r->Scaled());
  r->StartRoutine(r->Real());
  for (int i = 0; i < 4; ++i) w.Frame();
  EXPECT_EQ(r->marks, (std::vector<std::string>{"real@2"})) << "scaled time stands still at time scale 0";
  Time::SetTimeScale(1.0f);
  w.Frame();
  w.Frame();
  EXPECT_EQ(r->marks, (std::vector<std::string>{"real@2", "scaled@6"}));
}

namespace {
class FixedStepCounter : public Component {
 public:
  int steps = 0;
  void OnFixedUpdate() override { ++steps; }
};
}  // namespace

// A restarted clock is the clock of a fresh World of the same seed: scaled time from 0, the
// fixed steps from an empty accumulator and the same random draws; a wait on scaled time keeps
// what it had left, and real time runs on.
TEST(EngineCore, ARestartedClockPlaysLikeAFreshWorld) {
  WorldOptions o = Fixed(0.25f);
  o.seed = 11;
  World w(o);
  auto* r = w.CreateObject("r")->AddComponent<RoutineOwner>();
  auto* counter = w.CreateObject("c")->AddComponent<FixedStepCounter>();
  w.Frame(0.03f);  // fixed steps are 0.02 s: 0.01 s is left in the accumulator
  const float drawnBefore = Random::Value();
  r->StartRoutine(r->Scaled());  // due at 0.53 s of scaled time
  w.Frame(0.25f);                // scaled time 0.28 s: 0.25 s of the wait left
  w.RestartClock();
  EXPECT_EQ(w.time().time, 0.0);
  EXPECT_NEAR(w.time().unscaledTime, 0.28, 1e-6) << "real time runs on";
  Random::Seed(11);
  const float fresh = Random::Value();
  w.RestartClock();
  EXPECT_EQ(Random::Value(), fresh) << "the draws start again from the seed";
  EXPECT_EQ(fresh, drawnBefore);

  counter->steps = 0;
  w.Frame(0.01f);
  EXPECT_EQ(counter->steps, 0) << "the accumulator's 0.01 s went with the restart";
  w.Frame(0.23f);
  EXPECT_TRUE(r->marks.empty()) << "0.24 s of the 0.25 s left";
  w.Frame(0.01f);
  EXPECT_EQ(r->marks, (std::vector<std::string>{"scaled@5"}));
}

TEST(EngineCore, NestedRoutinesAndConditions) {
  World w(Fixed());
  auto* r = w.CreateObject("r")->AddComponent<RoutineOwner>();
  r->StartRoutine(r->Outer());
  for (int i = 0; i < 5; ++i) w.Frame();
  // Inner resumes in frame 1 and finishes. Outer goes on one frame later, in frame 2, and its
  // condition first holds in frame 4.
  EXPECT_EQ(r->marks, (std::vector<std::string>{"inner@1", "outer@2", "until@4"}));
}

TEST(EngineCore, RoutinesStopWithTheirOwner) {
  World w(Fixed());
  GameObject* g = w.CreateObject("r");
  auto* r = g->AddComponent<RoutineOwner>();
  RoutineHandle h = r->StartRoutine(r->Forever());
  w.Frame();
  EXPECT_TRUE(h.running());
  // Takes effect inside the call: the handle reports the stop without a frame in between.
  r->SetEnabled(false);
  EXPECT_FALSE(h.running()) << "disabling the owner stops its routines";
  r->SetEnabled(true);
  // The handle still refers to the stopped routine, so each way of stopping is tried on a fresh
  // one.
  h = r->StartRoutine(r->Forever());
  g->SetActive(false);
  EXPECT_FALSE(h.running()) << "deactivating the object stops them";
  g->SetActive(true);
  h = r->StartRoutine(r->Forever());
  w.Destroy(g);
  w.Frame();
  // The owner is already freed here, and the handle can still be asked. The count below shows that
  // none of the three stopped routines stays behind in the World.
  EXPECT_FALSE(h.running());
  EXPECT_EQ(w.routineCount(), 0u);

  LogCapture cap;
  g = w.CreateObject("off");
  // Deactivated before the component is added, so StartRoutine has an inactive owner: it returns a
  // handle that is not running and logs one warning.
  g->SetActive(false);
  auto* off = g->AddComponent<RoutineOwner>();
  EXPECT_FALSE(off->StartRoutine(off->Forever()).running());
  EXPECT_EQ(cap.Count(LogLevel::Warning), 1);
}

TEST(EngineCore, ErrorsThrownByHooksAreLoggedAndStopOnlyThatHook) {
  World w(Fixed());
  LogCapture cap;
  struct Throws : Component {
    int updates = 0;
    void OnStart() override { throw std::runtime_error("No json files found"); }
    void OnUpdate() override { ++updates; }
  };
  auto* t = w.CreateObject("t")->AddComponent<Throws>();
  w.Frame();
  w.Frame();
  EXPECT_TRUE(cap.Has(LogLevel::Error, "No json files found"));
  // The start hook threw in frame 1, yet the update hook ran in that same frame and in the next,
  // which makes 2.
  EXPECT_EQ(t->updates, 2);
}

namespace {
class Manager : public SingleInstance<Manager> {
 public:
  int created = 0;
  bool claimed = false;
  void OnCreate() override {
    // A losing claim returns false instead of leaving the hook. The loser's object is then
    // destroyed at the end of a frame, so the rest of OnCreate still works on a live component.
    claimed = ClaimInstance();
    ++created;  // creation steps after the claim still run
  }
};
}  // namespace

TEST(EngineCore, SceneSwitchKeepsMarkedObjectsAndSingleInstancesHoldTheFirst) {
  World w(Fixed());
  // Static, so the captureless scene builder below can assign it and the test can read it after
  // the switch.
  static Ref<Manager> second;
  Scenes::Register("test_a", [](World& world) { world.CreateObject("InA")->AddComponent<Manager>(); });
  Scenes::Register("test_b", [](World& world) {
    world.CreateObject("InB");
    second = world.CreateObject("SecondManager")->AddComponent<Manager>();
  });
  ASSERT_TRUE(w.LoadSceneNow("test_a"));
  GameObject* kept = w.CreateObject("SceneMng");
  w.KeepAcrossScenes(kept);
  Manager* first = Manager::_;
  ASSERT_NE(first, nullptr);
  // Keeps the first manager, and with it the claim, alive through the switch, so the one built by
  // test_b must lose.
  w.KeepAcrossScenes(&first->gameObject());

  ASSERT_TRUE(w.LoadScene("test_b"));
  EXPECT_NE(w.FindObject("InA"), nullptr) << "a scene switch takes effect at the end of the frame";
  // The switch is the frame's last phase, after destruction. The loser is created too late for
  // this frame's destruction and survives until the next Frame.
  w.Frame();
  EXPECT_EQ(w.activeScene(), "test_b");
  EXPECT_NE(w.FindObject("SceneMng"), nullptr);
  EXPECT_NE(w.FindObject("InB"), nullptr);
  EXPECT_EQ(Manager::_, first);
  ASSERT_TRUE(second) << "the loser's object lives until the end of the frame";
  EXPECT_EQ(second->created, 1);
  EXPECT_FALSE(second->claimed);
  w.Frame();
  EXPECT_FALSE(second);

  LogCapture cap;
  EXPECT_FALSE(w.LoadScene("no_such_scene"));
  EXPECT_TRUE(cap.Has(LogLevel::Error, "Scene not found: no_such_scene"));
}

TEST(EngineCore, BackgroundLoadWaitsForActivation) {
  World w(Fixed());
  Scenes::Register("test_level", [](World& world) { world.CreateObject("Boss"); });
  auto load = w.LoadSceneAsync("test_level");
  ASSERT_TRUE(load);
  // Must be set before a frame runs, or the load could activate the scene on its own. Progress
  // then holds at 0.9 however many frames pass.
  load->allowSceneActivation = false;
  for (int i = 0; i < 3; ++i) w.Frame();
  EXPECT_FLOAT_EQ(load->progress, 0.9f);
  EXPECT_FALSE(load->isDone);
  EXPECT_EQ(w.FindObject("Boss"), nullptr);
  load->allowSceneActivation = true;
  w.Frame();
  EXPECT_TRUE(load->isDone);
  EXPECT_NE(w.FindObject("Boss"), nullptr);
}

TEST(EngineCore, ScriptedInputDrivesTheOneButton) {
  ScriptedInput script;
  std::string error;
  ASSERT_TRUE(script.Parse("# a tap, then a held Space\n"
                           "0.05 down pointer 100 200\n"
                           "0.05 up pointer 100 200\n"
                           "0.10 tap pad\n"
                           "0.20 down key Space\n"
                           "0.30 up key Space\n",
                           "test.txt", error))
      << error;
  World w(Fixed(0.05f));
  w.SetInputSource(&script);
  std::vector<std::string> seen;
  for (int f = 1; f <= 7; ++f) {
    w.Frame();
    std::string s = std::to_string(f) + ":";
    if (Input::GetButtonDown()) s += "down ";
    if (Input::GetButton()) s += "held ";
    if (Input::GetButtonUp()) s += "up ";
    seen.push_back(s);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"1:down up ", "2:down held ", "3:up ", "4:down held ", "5:held ",
                                            "6:up ", "7:"}));
  EXPECT_EQ(Input::pointerPosition(), Vector2(100, 200));

  for (auto [text, message] : std::vector<std::pair<std::string, std::string>>{
           {"0.1 down key Hyper", "s.txt:1: unknown key 'Hyper'"},
           {"\n0.5 up pointer\n0.2 down pointer", "s.txt:3: events must be in time order"},
           {"soon down pad", "s.txt:1: expected a time in seconds, found 'soon'"},
           {"0.1 push pad", "s.txt:1: unknown action 'push' (down, up, move or tap)"},
           {"0.1 tap pad\n\ninf down pad", "s.txt:3: a time must be a finite number of seconds from 0, found 'inf'"},
           {"nan down pad", "s.txt:1: a time must be a finite number of seconds from 0, found 'nan'"},
           {"-0.5 down pad", "s.txt:1: a time must be a finite number of seconds from 0, found '-0.5'"}}) {
    EXPECT_FALSE(script.Parse(text, "s.txt", error));
    EXPECT_EQ(error, message);
  }
}

TEST(EngineCore, DestroyingOneComponentLeavesItsObject) {
  CallLog log;
  World w(Fixed());
  GameObject* g = w.CreateObject("g");
  Recorder* a = g->AddComponent<Recorder>(log, "a");
  g->AddComponent<Recorder>(log, "b");
  w.Frame();
  log.Clear();
  // Destroying a component is deferred like destroying an object: a still gets the whole next
  // frame before its disable and destroy hooks. b gets neither, and a must not be used after that
  // frame.
  w.Destroy(a);
  w.Frame();
  EXPECT_EQ(log.calls, (Calls{"a.fixed", "b.fixed", "a.update", "b.update", "a.late", "b.late", "a.disable",
                              "a.destroy"}));
  EXPECT_EQ(g->components().size(), 1u);
  EXPECT_EQ(w.FindObject("g"), g);
}
