#include "platform/core/World.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "platform/core/Guarded.h"
#include "platform/base/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"

namespace rr {

namespace {
World* gCurrent = nullptr;

// At most this many physics steps per frame; the rest of a long frame is dropped so a stall
// never snowballs into ever longer frames.
constexpr int kMaxFixedStepsPerFrame = 8;
// Waits compare times with this slack so that sums of float frame times hit exact deadlines.
constexpr double kTimeSlack = 1e-6;


double SteadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// A refused call inside a locked frame is a mistake in our code: development builds stop on it
// like an assert, shipped builds have logged the error and go on without the call.
void StopOnMisuse([[maybe_unused]] const char* message) {
#ifdef RIMRIDER_DEVELOPMENT_BUILD
  std::fprintf(stderr, "rimrider: %s\n", message);
  std::abort();
#endif
}
World::MisuseHandler gMisuseHandler = StopOnMisuse;

// Marks what is running for the time of a scope (frames, scene switches and teardowns nest
// only through refused calls, so this never overwrites a lock).
class LockScope {
 public:
  LockScope(const char*& lock, const char* what) : _lock(lock), _previous(lock) { _lock = what; }
  ~LockScope() { _lock = _previous; }
  LockScope(const LockScope&) = delete;
  LockScope& operator=(const LockScope&) = delete;

 private:
  const char*& _lock;
  const char* _previous;
};
}  // namespace

World::World(WorldOptions options)
    : _options(options), _previous(gCurrent), _phaseTimer(SteadySeconds) {
  gCurrent = this;
  Random::Seed(options.seed);
}

World::~World() {
  assert(!_lockedIn && "a World destroyed from inside its own frame");
  // What runs in the teardown (OnDestroy, kill callbacks) cannot run frames or switch scenes.
  _lockedIn = "the World's teardown";
  for (GameObject* r : roots()) Destroy(r);
  FlushDestruction();
  for (auto& s : _routines)
    if (s->handle) {
      s->handle.destroy();
      s->handle = nullptr;
    }
  _routines.clear();
  // Nothing is found any more while the services go (one may look for another on its way out).
  _found.clear();
  auto services = std::move(_services);
  _services.clear();
  services.clear();
  _found.clear();
  gCurrent = _previous;
}

World::MisuseHandler World::SetMisuseHandler(MisuseHandler handler) {
  MisuseHandler previous = gMisuseHandler;
  gMisuseHandler = handler ? handler : StopOnMisuse;
  return previous;
}

bool World::Refuse(const char* call) {
  const std::string message = std::string("World::") + call + " called from inside " + _lockedIn + ": refused";
  Log::Error(message);
  gMisuseHandler(message.c_str());
  return true;
}

World& World::Current() {
  assert(gCurrent && "no World is running");
  return *gCurrent;
}
bool World::HasCurrent() { return gCurrent != nullptr; }

// ---------------------------------------------------------------------------------------------
// The frame
// ---------------------------------------------------------------------------------------------

void World::Frame() {
  if (RefuseWhileLocked("Frame")) return;  // before the real clock is read
  if (_options.fixedFrameTime > 0.0f) {
    Frame(_options.fixedFrameTime);
    return;
  }
  double now = SteadySeconds();
  float dt = _lastRealClock < 0 ? 1.0f / 60.0f : static_cast<float>(now - _lastRealClock);
  _lastRealClock = now;
  Frame(dt);
}

void World::Frame(float realSeconds) {
  if (RefuseWhileLocked("Frame")) return;
  LockScope lock(_lockedIn, "a frame");
  BeginPhaseTiming();
  if (!(realSeconds >= 0.0f)) realSeconds = 0.0f;
  _time.unscaledDeltaTime = realSeconds;
  _time.deltaTime = std::min(realSeconds, _time.maximumDeltaTime) * _time.timeScale;
  _time.time += _time.deltaTime;
  _time.unscaledTime += realSeconds;
  ++_time.frameCount;

  PollInput();        // 1. this frame's button, key and pointer state
  EndPhase(0);
  RunFixedSteps();    // 2. physics steps on scaled time; contacts are dispatched inside
  EndPhase(1);
  RunStarts();        // 3. first-frame calls, before any per-frame call of those components
  EndPhase(2);
  RunUpdates();       // 4. per-frame calls
  EndPhase(3);
  RunRoutines();      // 5. timed routines whose wait is over
  EndPhase(4);
  for (size_t i = 0; i < _services.size(); ++i) Guarded([&] { _services[i]->OnTweenPhase(); });  // 6. tweens
  EndPhase(5);
  RunLateUpdates();   // 7. after all per-frame work
  EndPhase(6);
  for (size_t i = 0; i < _services.size(); ++i) Guarded([&] { _services[i]->OnLayoutPhase(); });  // 8. layout
  EndPhase(7);
  RunDrawing();       // 9. drawing and the debug pass
  EndPhase(8);
  FlushDestruction(); // 10. what was destroyed this frame is freed now
  EndPhase(9);
  ApplySceneLoad();   // 11. a requested scene switch takes effect
  EndPhase(10);
  EndPhaseTiming();
}

void World::BeginPhaseTiming() {
#ifdef RIMRIDER_DEVELOPMENT_BUILD
  _timingPhases = _phaseTimingAsked || Log::Enabled();
#else
  _timingPhases = _phaseTimingAsked;
#endif
  if (_timingPhases) _phaseTimer.BeginFrame();
}

void World::EndPhaseTiming() {
  if (!_timingPhases) return;
  std::string line = _phaseTimer.EndFrame();
  // The running lines are the development build's log; a shipped build only sums (--stats).
#ifdef RIMRIDER_DEVELOPMENT_BUILD
  if (!line.empty() && Log::Enabled()) Log::Info(line);
#endif
}

void World::PollInput() {
  _input.NewFrame();
  if (_inputSource) {
    std::vector<InputEvent> events;
    _inputSource->Poll(_time.unscaledTime, events);
    for (const auto& e : events) _input.Apply(e);
  }
  for (size_t i = 0; i < _services.size(); ++i) Guarded([&] { _services[i]->OnInputPhase(); });
}

void World::RunFixedSteps() {
  const float step = _time.fixedDeltaTime;
  _fixedAccumulator += _time.deltaTime;
  int steps = 0;
  while (_fixedAccumulator + kTimeSlack >= step && steps < kMaxFixedStepsPerFrame) {
    _fixedAccumulator -= step;
    ++steps;
    _time.inFixedStep = true;
    for (size_t i = 0, n = _components.size(); i < n; ++i) {
      Component* c = _components[i];
      if (c && c->_started && c->_enabledCalled) Guarded([&] { c->OnFixedUpdate(); });
    }
    for (size_t i = 0; i < _services.size(); ++i) Guarded([&] { _services[i]->OnFixedStep(step); });
    _time.inFixedStep = false;
  }
  if (steps == kMaxFixedStepsPerFrame) _fixedAccumulator = 0;
}

void World::RunStarts() {
  // Index loop: an OnStart may create components, which then start in this same phase.
  for (size_t i = 0; i < _startQueue.size(); ++i) {
    Component* c = _startQueue[i];
    c->_startQueued = false;
    if (c->_started || !c->_enabledCalled) continue;  // disabled again: queued anew on enable
    c->_started = true;
    Guarded([&] { c->OnStart(); });
  }
  _startQueue.clear();
}

void World::RunUpdates() {
  for (size_t i = 0, n = _components.size(); i < n; ++i) {
    Component* c = _components[i];
    if (c && c->_started && c->_enabledCalled) Guarded([&] { c->OnUpdate(); });
  }
}

void World::RunRoutines() {
  const long frame = _time.frameCount;
  for (size_t i = 0, n = _routines.size(); i < n; ++i) {
    RoutineState* s = _routines[i].get();
    if (s->done || s->waitFrame >= frame) continue;
    bool ready = false;
    switch (s->wait) {
      case RoutineState::Wait::Frame: ready = true; break;
      case RoutineState::Wait::Seconds: ready = _time.time + kTimeSlack >= s->deadline; break;
      case RoutineState::Wait::Realtime: ready = _time.unscaledTime + kTimeSlack >= s->deadline; break;
      case RoutineState::Wait::Until: Guarded([&] { ready = !s->until || s->until(); }); break;
      case RoutineState::Wait::Other: ready = !s->other || s->other->done; break;
    }
    if (!ready || s->done) continue;
    s->until = nullptr;
    s->other.reset();
    s->running = true;
    s->handle.resume();
    s->running = false;
    if (s->handle.done() && !s->done) {
      s->done = true;
      if (s->owner) --s->owner->_routineCount;
    }
  }
  SweepRoutines();
}

void World::RunLateUpdates() {
  for (size_t i = 0, n = _components.size(); i < n; ++i) {
    Component* c = _components[i];
    if (c && c->_started && c->_enabledCalled) Guarded([&] { c->OnLateUpdate(); });
  }
}

void World::RunDrawing() {
  // By index: drawing may create a service (the palette on the first frame).
  for (size_t i = 0; i < _services.size(); ++i) Guarded([&] { _services[i]->OnDrawPhase(); });
  for (size_t i = 0, n = _components.size(); i < n; ++i) {
    Component* c = _components[i];
    if (c && c->_started && c->_enabledCalled) Guarded([&] { c->OnGui(); });
  }
}

// ---------------------------------------------------------------------------------------------
// Objects and the component lifecycle
// ---------------------------------------------------------------------------------------------

GameObject* World::CreateObject(std::string name, GameObject* parent) {
  _objects.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject* g = _objects.back().get();
  if (parent) {
    g->_parent = parent;
    parent->_children.push_back(g);
    g->_activeInHierarchy = parent->_activeInHierarchy;
  } else {
    _roots.push_back(g);
  }
  return g;
}

void World::AddRoot(GameObject* g) { _roots.push_back(g); }
void World::RemoveRoot(GameObject* g) { _roots.erase(std::remove(_roots.begin(), _roots.end(), g), _roots.end()); }

std::vector<GameObject*> World::roots() const {
  std::vector<GameObject*> out;
  out.reserve(_roots.size());
  for (GameObject* r : _roots)
    if (!r->destroyPending()) out.push_back(r);
  return out;
}

void World::Register(Component& c) {
  _components.push_back(&c);
  if (_creationHold > 0) {
    _pendingCreation.emplace_back(&c);
    return;
  }
  if (c._gameObject->activeInHierarchy()) Activate(c);
}

void World::HoldCreation() { ++_creationHold; }

void World::ReleaseCreation() {
  if (_creationHold == 0 || --_creationHold > 0) return;
  auto pending = std::move(_pendingCreation);
  _pendingCreation.clear();
  for (auto& r : pending)
    if (Component* c = r.get(); c && c->_gameObject->activeInHierarchy()) Activate(*c);
}

// The component's object is active: create it if it never was, then enable it if it is enabled.
void World::Activate(Component& c) {
  if (c._destroyed) return;
  if (!c._created) {
    if (_creationHold > 0) return;  // woken when the template is complete
    c._created = true;
    Guarded([&] { c.OnCreate(); });
  }
  if (c._enabled && !c._enabledCalled && !c._destroyed && c._gameObject->activeInHierarchy()) {
    c._enabledCalled = true;
    if (c.hasKind()) NoteKindChange();
    Guarded([&] { c.OnEnable(); });
    QueueStart(c);
  }
}

void World::Deactivate(Component& c) {
  if (!c._enabledCalled) return;
  c._enabledCalled = false;
  if (c.hasKind()) NoteKindChange();
  Guarded([&] { c.OnDisable(); });
  c.StopAllRoutines();
}

void World::QueueStart(Component& c) {
  if (c._started || c._startQueued) return;
  c._startQueued = true;
  _startQueue.push_back(&c);
}

void World::Destroy(GameObject* obj) {
  if (!obj || obj->_destroyPending) return;
  obj->_destroyPending = true;
  _destroyObjects.push_back(obj);
}

void World::Destroy(Component* c) {
  if (!c || c->_destroyPending) return;
  c->_destroyPending = true;
  _destroyComponents.push_back(c);
}

void World::KeepAcrossScenes(GameObject* obj) {
  if (!obj) return;
  while (obj->_parent) obj = obj->_parent;
  obj->_keepAcrossScenes = true;
}

GameObject* World::FindObject(std::string_view name) const {
  for (const auto& o : _objects)
    if (!o->destroyPending() && o->activeInHierarchy() && o->name() == name) return o.get();
  return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
  for (const auto& o : _objects)
    if (!o->destroyPending() && o->activeInHierarchy() && o->CompareTag(tag)) return o.get();
  return nullptr;
}

std::vector<GameObject*> World::FindObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (const auto& o : _objects)
    if (!o->destroyPending() && o->activeInHierarchy() && o->CompareTag(tag)) out.push_back(o.get());
  return out;
}

namespace {
// The objects of a subtree, parents first: the order of the destruction hooks.
void CollectTree(GameObject* g, std::vector<GameObject*>& order) {
  order.push_back(g);
  for (GameObject* ch : g->children()) CollectTree(ch, order);
}
}  // namespace

void World::FlushDestruction() {
  std::vector<GameObject*> freed;
  bool componentsAlone = false;  // components destroyed while their object lives on
  // Hooks may destroy more: loop until nothing is left.
  while (!_destroyObjects.empty() || !_destroyComponents.empty()) {
    auto comps = std::move(_destroyComponents);
    _destroyComponents.clear();
    for (Component* c : comps) {
      if (c->_destroyed) continue;
      componentsAlone = true;
      Deactivate(*c);
      c->StopAllRoutines();
      c->_destroyed = true;
      if (c->_created) Guarded([&] { c->OnDestroy(); });
    }
    auto objs = std::move(_destroyObjects);
    _destroyObjects.clear();
    for (GameObject* root : objs) {
      std::vector<GameObject*> tree;
      CollectTree(root, tree);
      for (GameObject* g : tree) {
        g->_destroyPending = true;
        g->_tornDown = true;
        for (size_t i = 0; i < g->_components.size(); ++i) {
          Component* c = g->_components[i].get();
          if (c->_destroyed) continue;
          c->_destroyPending = true;
          Deactivate(*c);
          c->StopAllRoutines();
          c->_destroyed = true;
          if (c->_created) Guarded([&] { c->OnDestroy(); });
        }
      }
      // Detach the root so that no live object points into the freed subtree.
      if (root->_parent) {
        auto& sib = root->_parent->_children;
        sib.erase(std::remove(sib.begin(), sib.end(), root), sib.end());
        root->_parent = nullptr;
      } else {
        RemoveRoot(root);
      }
      freed.insert(freed.end(), tree.begin(), tree.end());
    }
  }
  SweepRoutines();

  if (!componentsAlone && freed.empty()) return;

  // Nothing may point at what is about to be freed.
  _startQueue.erase(std::remove_if(_startQueue.begin(), _startQueue.end(), [](Component* c) { return c->_destroyed; }),
                    _startQueue.end());
  // Their entries in the look-up go now, after every OnDestroy of this frame has run.
  std::vector<Component*> freedComponents;
  _components.erase(std::remove_if(_components.begin(), _components.end(),
                                   [&](Component* c) {
                                     if (!c->_destroyed) return false;
                                     if (c->_registered) UnregisterOwner(*c);
                                     freedComponents.push_back(c);
                                     return true;
                                   }),
                    _components.end());
  // By index: what the services call back (a tween's kill callback) may create a service.
  for (Component* c : freedComponents)
    for (size_t i = 0; i < _services.size(); ++i) _services[i]->OnComponentFreed(*c);
  for (GameObject* g : freed)
    for (size_t i = 0; i < _services.size(); ++i) _services[i]->OnObjectFreed(*g);
  // Components destroyed on their own (their object lives on).
  for (auto& o : _objects) {
    if (!componentsAlone) break;
    if (o->_destroyPending) continue;
    auto& cs = o->_components;
    cs.erase(std::remove_if(cs.begin(), cs.end(), [](const std::unique_ptr<Component>& c) { return c->_destroyed; }),
             cs.end());
  }
  // Free only what went through the teardown above: an object destroyed from a service's
  // OnObjectFreed (a tween's kill callback) is pending too, and is torn down next frame.
  _objects.erase(std::remove_if(_objects.begin(), _objects.end(),
                                [](const std::unique_ptr<GameObject>& o) { return o->_tornDown; }),
                 _objects.end());
}

// ---------------------------------------------------------------------------------------------
// Look-up
// ---------------------------------------------------------------------------------------------

void World::RegisterSlot(size_t slot, void* instance, Component* owner, const char* mangledType) {
  assert(instance && "registering nothing");
  if (!instance) return;
  if (slot >= _found.size()) _found.resize(slot + 1);
  Found& entry = _found[slot];
  if (entry.instance == instance) {
    entry.owner = owner;
    return;
  }
  if (entry.instance && !(entry.owner && entry.owner->isBeingDestroyed())) {
    std::string who = owner ? " (" + owner->gameObject().name() + ")" : "";
    Log::Warning(std::string("Already registered in this World: ") + detail::TypeSlotName(mangledType) + who +
                 " ignored, the first one stays");
    return;
  }
  entry.instance = instance;
  entry.owner = owner;
  if (owner) owner->_registered = true;
}

void World::UnregisterSlot(size_t slot, const void* instance) {
  if (slot < _found.size() && _found[slot].instance == instance && instance) _found[slot] = {};
}

void World::UnregisterOwner(Component& owner) {
  for (Found& entry : _found)
    if (entry.owner == &owner) entry = {};
  owner._registered = false;
}

// ---------------------------------------------------------------------------------------------
// Routines
// ---------------------------------------------------------------------------------------------

RoutineHandle World::StartRoutine(Component& owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  auto s = std::make_shared<RoutineState>();
  s->handle = h;
  s->owner = &owner;
  s->world = this;
  s->waitFrame = _time.frameCount;
  h.promise().state = s.get();
  ++owner._routineCount;
  _routines.push_back(s);
  // A routine runs at once up to its first wait.
  s->running = true;
  h.resume();
  s->running = false;
  if (h.done() && !s->done) {
    s->done = true;
    --owner._routineCount;
  }
  return RoutineHandle(s);
}

void World::StopRoutines(Component& owner) {
  for (auto& s : _routines)
    if (s->owner == &owner && !s->done) {
      s->done = true;
      --owner._routineCount;
    }
}

// Frees the coroutine frames of routines that are over. Never runs while a routine does.
void World::SweepRoutines() {
  auto over = [](const std::shared_ptr<RoutineState>& s) { return s->done && !s->running; };
  if (std::none_of(_routines.begin(), _routines.end(), over)) return;
  for (auto& s : _routines)
    if (over(s) && s->handle) {
      s->handle.destroy();
      s->handle = nullptr;
      s->owner = nullptr;
    }
  _routines.erase(std::remove_if(_routines.begin(), _routines.end(), over), _routines.end());
}

// ---------------------------------------------------------------------------------------------
// Scenes
// ---------------------------------------------------------------------------------------------

bool World::LoadScene(const std::string& name) { return LoadSceneAsync(name) != nullptr; }

bool World::LoadSceneNow(const std::string& name) {
  if (RefuseWhileLocked("LoadSceneNow")) return false;
  if (!LoadScene(name)) return false;
  LockScope lock(_lockedIn, "a scene switch");
  ApplySceneLoad();
  return true;
}

std::shared_ptr<SceneLoad> World::LoadSceneAsync(const std::string& name) {
  if (!Scenes::Exists(name)) {
    Log::Error("Scene not found: " + name);
    return nullptr;
  }
  _pendingLoad = std::make_shared<SceneLoad>();
  _pendingLoad->scene = name;
  return _pendingLoad;
}

void World::RestartClock() {
  for (auto& s : _routines)
    if (s->wait == RoutineState::Wait::Seconds) s->deadline -= _time.time;
  _time.time = 0.0;
  _fixedAccumulator = 0;
  Random::Seed(_options.seed);
}

void World::ApplySceneLoad() {
  if (!_pendingLoad) return;
  if (!_pendingLoad->allowSceneActivation) {
    _pendingLoad->progress = 0.9f;
    return;
  }
  auto load = std::move(_pendingLoad);
  _pendingLoad.reset();
  for (GameObject* r : roots())
    if (!r->_keepAcrossScenes) Destroy(r);
  FlushDestruction();
  _activeScene = load->scene;
  if (const Scenes::Builder* build = Scenes::Find(load->scene)) {
    HoldCreation();
    Guarded([&] { (*build)(*this); });
    ReleaseCreation();
  }
  load->progress = 1.0f;
  load->isDone = true;
  for (auto& s : _services) Guarded([&] { s->OnSceneLoaded(load->scene); });
}

void Destroy(GameObject* obj) {
  if (obj) obj->world().Destroy(obj);
}
void Destroy(Component* c) {
  if (c) c->world().Destroy(c);
}
void KeepAcrossScenes(GameObject* obj) {
  if (obj) obj->world().KeepAcrossScenes(obj);
}

}  // namespace rr
