// World: the running game: every GameObject, the frame loop, deferred destruction, timed
// routines, scenes, time and input, and the look-up of its engine services and of the
// managers and interfaces its components registered (Find<T>()). One World is current at a
// time (World::Current()); the executable makes one, and every test makes its own on the stack.
// Code that holds its World (a component, a service) asks that World, never World::Current().
//
// Frame order (Frame(), one function, a comment per phase):
//   1. input          the input source fills this frame's button/key/pointer state
//                     (then services' input step: the interface routes the pointer)
//   2. fixed steps    0.02 s of scaled time each: OnFixedUpdate, then services' fixed step
//                     (physics and contact events)
//   3. first frame    OnStart of components that have not started yet
//   4. per frame      OnUpdate
//   5. routines       resumption of timed routines whose wait is over
//   6. tweens         services' tween phase
//   7. late           OnLateUpdate ("after all per-frame work")
//   8. layout         services' layout phase: the interface places its elements for the
//                     frame (layout groups) and notes what the pointer can hit
//   9. drawing        services' draw phase, then OnGui
//  10. destruction    objects and components destroyed during the frame are freed
//  11. scene switch   a requested scene load takes effect
// Lists are never changed while walked: what is created mid-frame joins at the next phase
// that has not begun for it yet (it gets OnStart before its first OnUpdate).
//
// The frame is locked while it runs: Frame() and LoadSceneNow() called from inside it (a hook,
// a routine, a callback, a contact event), from inside an immediate scene switch or from the
// World's teardown are refused with an error naming the call; development builds also stop
// there (see SetMisuseHandler). Development builds with logging on also log, every few
// seconds, what each phase cost on average (FramePhaseTimer); any build times its phases for
// the whole run when asked (SetPhaseTiming, the executable's --stats).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"
#include "platform/core/TypeSlot.h"
#include "platform/core/FramePhaseTimer.h"

namespace rr {

class Component;

/// A part of the engine layer that takes part in the frame (physics, tweens, drawing...).
/// Services are created on first use with World::Service<T>() and live as long as the World;
/// a service constructible from a World& is given its World. World::Find<T>() answers a
/// service once it exists.
class WorldService {
 public:
  virtual ~WorldService() = default;
  /// Once per frame right after the input phase, before any per-frame call (pointer routing).
  virtual void OnInputPhase() {}
  /// Once per fixed step, after the components' OnFixedUpdate (physics, contacts).
  virtual void OnFixedStep(float /*dt*/) {}
  /// Once per frame after the routines (tweens).
  virtual void OnTweenPhase() {}
  /// Once per frame after the late calls, before drawing (the interface's layout).
  virtual void OnLayoutPhase() {}
  /// Once per frame, to draw.
  virtual void OnDrawPhase() {}
  /// Right before an object is freed (drop anything that refers to it).
  virtual void OnObjectFreed(GameObject& /*obj*/) {}
  /// Right before a component is freed, on its own or with its object (before the object's
  /// OnObjectFreed); its OnDestroy has run.
  virtual void OnComponentFreed(Component& /*c*/) {}
  /// After the scene changed (a new scene was built).
  virtual void OnSceneLoaded(const std::string& /*scene*/) {}
};

/// A background scene load (LoadSceneAsync). The new scene is built and switched to at the end
/// of the first frame in which `allowSceneActivation` is true; until then progress stays 0.9.
struct SceneLoad {
  std::string scene;
  bool allowSceneActivation = true;
  float progress = 0.0f;
  bool isDone = false;
};

struct WorldOptions {
  /// Fixed frame time in seconds for every Frame() call without an argument (headless runs and
  /// tests); 0 measures real time between frames.
  float fixedFrameTime = 1.0f / 60.0f;
  uint64_t seed = 0;
};

class World {
 public:
  explicit World(WorldOptions options = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  const WorldOptions& options() const { return _options; }

  /// The current World (the last one constructed and still alive).
  static World& Current();
  static bool HasCurrent();

  // The frame.
  /// Runs one frame with the fixed frame time (or the measured real time). Refused (an error,
  /// and the misuse handler) from inside a frame of this World.
  void Frame();
  /// Runs one frame of `realSeconds` (scaled by the time scale for game time).
  void Frame(float realSeconds);
  /// A frame, an immediate scene switch or the World's teardown is running: Frame and
  /// LoadSceneNow are refused.
  bool frameLocked() const { return _lockedIn != nullptr; }
  /// Called, after the error is logged, when Frame or LoadSceneNow is refused because the frame
  /// is locked. The default stops the program in development builds (an assert that names the
  /// call) and does nothing in shipped builds, where the refused call simply returns. Tests
  /// put in their own to watch the refusal. Returns the handler it replaces.
  using MisuseHandler = void (*)(const char* message);
  static MisuseHandler SetMisuseHandler(MisuseHandler handler);
  TimeState& time() { return _time; }
  const TimeState& time() const { return _time; }
  InputState& input() { return _input; }
  const InputState& input() const { return _input; }
  /// Times the phases of every frame from now on, whatever the build (false stops; development
  /// builds also time them while logging is on). The sums are in phaseTimer().
  void SetPhaseTiming(bool on) { _phaseTimingAsked = on; }
  const FramePhaseTimer& phaseTimer() const { return _phaseTimer; }
  /// How many times a component of a marked kind (ComponentKind: the interface's pieces) was
  /// enabled or disabled, its object's activity and destruction included, or such an object
  /// moved to another parent: what caches of the interface tree compare.
  uint64_t kindChanges() const { return _kindChanges; }
  void NoteKindChange() { ++_kindChanges; }
  /// Where input comes from (nullptr: none). Not owned.
  void SetInputSource(InputSource* source) { _inputSource = source; }

  // Objects.
  /// A new active object, at the scene root or under `parent` (local placement at the origin).
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  /// Destroys an object and its subtree at the end of this frame.
  void Destroy(GameObject* obj);
  /// Destroys one component at the end of this frame.
  void Destroy(Component* c);
  /// Keeps a root object (and its subtree) alive across scene switches.
  void KeepAcrossScenes(GameObject* obj);
  /// First active object with this name, or nullptr.
  GameObject* FindObject(std::string_view name) const;
  /// First active object with this tag, or nullptr.
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindObjectsWithTag(std::string_view tag) const;
  /// First T on an active object (scene order), or nullptr.
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (const auto& o : _objects)
      if (!o->destroyPending() && (includeInactive || o->activeInHierarchy()))
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const auto& o : _objects)
      if (!o->destroyPending() && (includeInactive || o->activeInHierarchy()))
        for (T* t : o->GetComponents<T>()) out.push_back(t);
    return out;
  }
  /// Root objects in creation order.
  std::vector<GameObject*> roots() const;
  size_t objectCount() const { return _objects.size(); }

  // Scenes.
  /// Switches to a registered scene at the end of this frame. False (and an error) if unknown.
  bool LoadScene(const std::string& name);
  /// Switches to a registered scene right away (start-up, tests). Refused (false, an error and
  /// the misuse handler) from inside a frame: LoadScene switches at the frame's end.
  bool LoadSceneNow(const std::string& name);
  /// Starts a background load; see SceneLoad. nullptr (and an error) if the scene is unknown.
  std::shared_ptr<SceneLoad> LoadSceneAsync(const std::string& name);
  const std::string& activeScene() const { return _activeScene; }
  /// Starts the scaled clock at zero, the fixed steps afresh and the random generator from the
  /// World's seed, as at the World's start: a fight does it as it is built, so it plays the same
  /// from its first frame whatever ran before it (menus, the map, an earlier fight). Waits on
  /// scaled time keep what they had left; real time runs on.
  void RestartClock();

  // Look-up of services, managers and interfaces: one entry per type, O(1) at call time.
  /// The registered T of this World: an engine service already created, or a manager or an
  /// interface registered for T (Component::RegisterAs, Register); nullptr when there is none.
  /// A component's entry lasts until it is freed at the end of the frame of its destruction
  /// (through its OnDestroy), or until it is unregistered.
  template <class T>
  T* Find() const {
    const size_t slot = TypeSlot<T>();
    return slot < _found.size() ? static_cast<T*>(_found[slot].instance) : nullptr;
  }
  /// Makes `instance` the T of this World. While another live instance holds the entry (one
  /// whose object is not being destroyed), logs a warning naming the type and keeps the first.
  /// A component (or an interface of one) is unregistered when it is freed; anything else
  /// stays until Unregister.
  template <class T>
  void Register(T* instance) {
    static_assert(!std::is_pointer_v<T>, "Register<T> takes a T*");
    Component* owner = nullptr;
    if constexpr (std::is_base_of_v<Component, T>)
      owner = const_cast<std::remove_cv_t<T>*>(instance);
    else if constexpr (std::is_polymorphic_v<T>)
      owner = dynamic_cast<Component*>(const_cast<std::remove_cv_t<T>*>(instance));
    RegisterSlot(TypeSlot<T>(), const_cast<std::remove_cv_t<T>*>(instance), owner, typeid(T).name());
  }
  /// Drops the T entry if `instance` holds it; otherwise does nothing.
  template <class T>
  void Unregister(T* instance) {
    UnregisterSlot(TypeSlot<T>(), const_cast<std::remove_cv_t<T>*>(instance));
  }

  // Services.
  /// The service T, created on first use (and then answered by Find<T>() too).
  template <class T>
  T& Service() {
    static_assert(std::is_base_of_v<WorldService, T>, "a service derives from WorldService");
    if (T* found = Find<T>()) return *found;
    // A service that needs its World takes it in its constructor.
    std::unique_ptr<T> s;
    if constexpr (std::is_constructible_v<T, World&>)
      s = std::make_unique<T>(*this);
    else
      s = std::make_unique<T>();
    T& ref = *s;
    _services.push_back(std::move(s));
    RegisterSlot(TypeSlot<T>(), &ref, nullptr, typeid(T).name());
    return ref;
  }
  /// The older spelling of Find<T>() for services.
  template <class T>
  T* FindService() const {
    return Find<T>();
  }

  // Routines (Component::StartRoutine is the public way in).
  RoutineHandle StartRoutine(Component& owner, Routine routine);
  void StopRoutines(Component& owner);
  size_t routineCount() const { return _routines.size(); }

  // Template building: while held, OnCreate/OnEnable of new components wait until the whole
  // tree exists (Instantiate holds it).
  void HoldCreation();
  void ReleaseCreation();

 private:
  friend class GameObject;
  friend class Component;

  // Lifecycle plumbing used by GameObject and Component.
  void Register(Component& c);
  void Activate(Component& c);
  void Deactivate(Component& c);
  void QueueStart(Component& c);
  void AddRoot(GameObject* g);
  void RemoveRoot(GameObject* g);

  // The look-up table behind Find/Register.
  struct Found {
    void* instance = nullptr;
    Component* owner = nullptr;  // the component that holds the entry (dropped when it is freed)
  };
  void RegisterSlot(size_t slot, void* instance, Component* owner, const char* mangledType);
  void UnregisterSlot(size_t slot, const void* instance);
  void UnregisterOwner(Component& owner);

  // The frame lock: true (after the error and the misuse handler) when `call` must not run now.
  bool RefuseWhileLocked(const char* call) { return _lockedIn && Refuse(call); }
  bool Refuse(const char* call);

  // Frame phases.
  void PollInput();
  void RunFixedSteps();
  void RunStarts();
  void RunUpdates();
  void RunRoutines();
  void RunLateUpdates();
  void RunDrawing();
  void FlushDestruction();
  void SweepRoutines();
  void ApplySceneLoad();
  void FreeObject(GameObject* g);

  // Per-phase timing: when asked (SetPhaseTiming), and in development builds while logging is on.
  void BeginPhaseTiming();
  void EndPhase(int phase) {
    if (_timingPhases) _phaseTimer.EndPhase(phase);
  }
  void EndPhaseTiming();

  WorldOptions _options;
  World* _previous = nullptr;
  TimeState _time;
  double _fixedAccumulator = 0;
  InputState _input;
  InputSource* _inputSource = nullptr;
  double _lastRealClock = -1;
  // Indexed by TypeSlot. Declared before the objects: it outlives anything freed late.
  std::vector<Found> _found;

  std::vector<std::unique_ptr<GameObject>> _objects;  // creation order
  std::vector<GameObject*> _roots;
  std::vector<Component*> _components;                // creation order; nulls compacted at flush
  std::vector<Component*> _startQueue;
  std::vector<Ref<Component>> _pendingCreation;
  int _creationHold = 0;
  std::vector<GameObject*> _destroyObjects;
  std::vector<Component*> _destroyComponents;
  std::vector<std::shared_ptr<RoutineState>> _routines;

  std::string _activeScene;
  std::shared_ptr<SceneLoad> _pendingLoad;
  const char* _lockedIn = nullptr;  // what runs now: "a frame", "a scene switch", ...

  std::vector<std::unique_ptr<WorldService>> _services;  // creation order
  FramePhaseTimer _phaseTimer;
  bool _phaseTimingAsked = false;  // SetPhaseTiming
  bool _timingPhases = false;      // this frame is timed (asked, or logging was on when it began)
  uint64_t _kindChanges = 0;       // see kindChanges()
};

/// Destroys an object at the end of the frame (shortcut for its World's Destroy).
void Destroy(GameObject* obj);
void Destroy(Component* c);
/// Keeps a root object alive across scene switches.
void KeepAcrossScenes(GameObject* obj);

}  // namespace rr
