// TweenService: the World service that owns and runs every tween and sequence (Tween.h holds
// the handles, Tweens.h the functions that create them on the current World).
//
// Storage. Tweens live in a pool of slots with stable addresses (a deque), reused through a
// free list; a handle names a slot and its generation. Running tweens are a list of root slot
// numbers in creation order; a tween added to a sequence leaves that list and is driven by its
// sequence. Nothing is allocated while tweens run: values, way-points and paths are made when
// a tween is created, and freed slots keep their buffers for the next tween.
//
// The frame. In the tween phase every playing root tween advances by the frame's scaled time
// (or real time) and applies its value; a sequence moves its own tweens and callbacks to the
// matching point of its timeline. A tween created or played in this frame only starts (time
// 0). Tweens created by callbacks during the phase take part in it at once; slots of finished
// and killed tweens are recycled only after the walk, so a callback may kill anything,
// including the sequence it belongs to, without pulling a slot from under the walk.
//
// Lifetime. A tween with a target (an object, or a component, whose object counts too) dies
// with it: OnObjectFreed drops the tweens of a freed object, and a target that vanished on its
// own (a destroyed component) is noticed before the tween next moves. A tween may also have an
// owner, a component (Component::Own, DelayedCall) that it dies with besides its target: it is
// killed right before the owner is freed (OnComponentFreed, OnObjectFreed), so its callbacks,
// OnKill included, never see the owner freed. A tween inside a sequence takes the whole
// (outermost) sequence with it, callbacks and all. Stopping by target (KillTarget) stops only
// the tweens of that target, never by owner. A tween with neither lives on through scene
// switches: one whose callbacks reach into a component is started through that component.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/tween/Ease.h"
#include "platform/base/Math.h"
#include "platform/core/Object.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenPath.h"
#include "platform/core/World.h"

namespace rr {

class GameObject;

/// What a tween writes.
enum class TweenProperty : uint8_t {
  Custom,         // through the tween's getter and setter
  Position,       // world position
  LocalPosition,
  LocalScale,
  Rotation,       // world Euler degrees
  LocalRotation,  // local Euler degrees
};

class TweenService final : public WorldService {
 public:
  explicit TweenService(World& world);
  ~TweenService() override;
  TweenService(const TweenService&) = delete;
  TweenService& operator=(const TweenService&) = delete;

  // Defaults for tweens created from now on.
  const Easing& defaultEase() const { return _defaultEase; }
  /// The easing of every tween that is not given one (starts as OutQuad). Sequences run
  /// linearly over their timeline unless given an easing.
  void SetDefaultEase(Easing ease) { _defaultEase = std::move(ease); }
  bool defaultRealtime() const { return _defaultRealtime; }
  /// Whether new tweens and sequences run on real time (starts false: scaled time).
  void SetDefaultRealtime(bool on) { _defaultRealtime = on; }
  /// How far each swing of a flash-family easing of two or more swings goes (1: all the way,
  /// the default; less softens every flash, the tween still ending on its own end value).
  void SetFlashDepth(float depth) { _flashDepth = depth; }
  float flashDepth() const { return _flashDepth; }

  // Creation (Tweens.h wraps these).
  /// A transform property of `obj` to `to` (only the axes in `axes`: bit 0 x, 1 y, 2 z).
  Tween Property(GameObject* obj, TweenProperty property, Vector3 to, float seconds, uint8_t axes = 0b111);
  /// `dims` floats (1 to 4) read by `get` and written by `set`, to `to`. `target` may be null.
  Tween Custom(Object* target, int dims, std::function<void(float*)> get, std::function<void(const float*)> set,
               const float* to, float seconds);
  /// A punch or shake of a transform property through way-points (Vibration.h).
  Tween Vibrate(GameObject* obj, TweenProperty property, std::vector<Vector3> points, float seconds, bool snapping);
  /// Along `path` (built from where `obj` is now); `seconds` < 0: at -seconds units per second.
  Tween Path(GameObject* obj, bool local, TweenPath path, float seconds);
  Sequence NewSequence();
  /// Calls `f` after `seconds` of scaled (or real) time: a sequence of one interval and one call.
  Sequence DelayedCall(float seconds, std::function<void()> f, bool realtime);

  // Control by id or target (matching tweens inside sequences too); they return how many.
  int Kill(const TweenId& id, bool complete = false);
  int KillTarget(const Object* target, bool complete = false);
  int KillAll(bool complete = false);
  int Complete(const TweenId& id) { return Kill(id, true); }
  int CompleteTarget(const Object* target) { return KillTarget(target, true); }
  int Pause(const TweenId& id);
  int Play(const TweenId& id);
  /// Some active tween with this id has not finished yet (paused ones count).
  bool IsTweening(const TweenId& id) const;
  bool IsTweeningTarget(const Object* target) const;
  /// Tweens alive in the pool (sequences and the tweens inside them each count).
  size_t activeCount() const { return _aliveCount; }

  // World hooks.
  void OnTweenPhase() override;
  void OnObjectFreed(GameObject& obj) override;
  void OnComponentFreed(Component& c) override;

 private:
  friend class Tween;
  friend class Sequence;

  static constexpr uint32_t kNone = 0xFFFFFFFFu;
  static constexpr int kMaxDepth = 64;  // nested steps (callbacks moving tweens) before refusing

  enum class Kind : uint8_t { Value, Vibration, Path, Sequence };
  enum class State : uint8_t { Free, Alive, Killed };

  // One entry of a sequence's timeline: a tween (node) or a callback.
  struct Item {
    double at = 0;
    uint32_t node = kNone;
    std::function<void()> call;
  };

  struct Node {
    uint32_t generation = 1;
    State state = State::Free;
    Kind kind = Kind::Value;
    TweenProperty property = TweenProperty::Custom;
    uint8_t dims = 0;
    uint8_t axes = 0b111;
    bool playing = true;
    bool started = false;    // reached its start once: values read, OnStart fired
    bool completed = false;  // at the end of its last loop
    bool completing = false; // inside Complete (its callbacks may ask for it again)
    bool autoKill = true;
    bool realtime = false;
    bool relative = false;
    bool from = false;
    bool snapping = false;
    LoopType loopType = LoopType::Restart;
    int loops = 1;           // -1: forever
    int loopsDone = 0;
    uint32_t parent = kNone;
    long holdFrame = 0;      // the clock stands still in this frame (created or played in it)
    double position = 0;     // seconds since it began, delay included
    float delay = 0;
    float duration = 0;
    Easing ease;
    Ref<Object> target;
    const Object* targetKey = nullptr;  // for matching; valid only while `target` lives
    GameObject* targetObject = nullptr; // the target's object: it dies with it
    const Component* ownerKey = nullptr; // the component it also dies with (Component::Own)
    TweenId id;
    float start[4] = {}, end[4] = {}, change[4] = {};
    std::function<void(float*)> get;
    std::function<void(const float*)> set;
    std::vector<Vector3> points;  // vibration way-points
    std::unique_ptr<TweenPath> path;
    std::vector<Item> items;      // sequence timeline
    double lastAt = 0;            // sequence: where the last tween went (Join)
    double seqPrev = -1;          // sequence: timeline time of its last step (-1: loop start)
    int seqLoop = 0;              // sequence: loop of its last step
    uint32_t moves = 0;           // counts its steps, so a step can tell it was overtaken
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;
    // The owner, kept apart from what every step reads (only ownerKey is looked at there).
    Ref<Component> owner;
    GameObject* ownerObject = nullptr;  // the owner's object
  };

  // Slots.
  uint32_t Allocate(Kind kind);
  Tween HandleOf(uint32_t index);
  Node* Find(uint32_t index, uint32_t generation);
  void SetTargetOf(Node& n, Object* target);
  void SetOwnerOf(Node& n, Component* owner);
  void CountObject(GameObject* obj, int by);
  bool RefuseTarget(const Object* target);
  void Release(uint32_t index);
  void Compact();

  // Time.
  bool Goto(uint32_t index, double position);
  bool SequenceTo(uint32_t index, uint32_t move, double time);
  bool AdvanceSequence(uint32_t index, uint32_t move, int loop, double frac);
  void Capture(Node& n);
  void Apply(Node& n, float eased, int loop);
  void Read(const Node& n, float* out) const;
  void Write(Node& n, const float* v);
  double Span(const Node& n) const;  // delay + every loop (one loop when endless)
  void CompleteNode(uint32_t index);
  void KillNode(uint32_t index);
  void KillWithTarget(uint32_t index);
  /// The eased progress of a tween node at `t`, flashes softened by the flash depth.
  float Eased(const Easing& ease, float t) const;
  bool Dead(uint32_t index) const { return _nodes[index].state != State::Alive; }
  /// Its target or its owner was freed without the tween being told.
  bool TargetGone(const Node& n) const {
    return (n.targetKey && !n.target.get()) || (n.ownerKey && !n.owner.get());
  }
  bool Call(uint32_t index, const std::function<void()>& f);
  /// Calls `f` during move `move` of a tween; false once it died or was moved anew meanwhile.
  bool Fire(uint32_t index, uint32_t move, const std::function<void()>& f);
  bool Fire(uint32_t index, uint32_t move, std::function<void()> Node::*slot);
  bool Stale(uint32_t index, uint32_t move) const { return Dead(index) || _nodes[index].moves != move; }
  bool Matches(const Node& n, const TweenId* id, const Object* target) const;
  int KillMatching(const TweenId* id, const Object* target, bool all, bool complete);

  // Sequence building.
  bool CanAdd(uint32_t seq, const Tween& t, const char* what);
  void AddItem(uint32_t seq, double at, const Tween& t, bool prepend);
  void Shift(Node& seq, double by);

  World& _world;
  std::shared_ptr<const char> _life;
  std::deque<Node> _nodes;
  std::vector<uint32_t> _free;
  std::vector<uint32_t> _roots;
  std::vector<uint32_t> _scratch;  // matches of a filtered call
  std::unordered_map<const GameObject*, int> _objectCount;     // tweens that die with each object
  std::unordered_map<const Component*, int> _ownerCount;       // tweens owned by each component
  Easing _defaultEase{Ease::OutQuad};
  float _flashDepth = 1;  // of every flash swing, 0..1
  bool _defaultRealtime = false;
  bool _needsCompaction = false;
  int _depth = 0;  // steps in progress (Goto nested through callbacks)
  size_t _aliveCount = 0;
};

}  // namespace rr
