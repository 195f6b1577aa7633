#include "platform/tween/TweenService.h"

#include <cassert>
#include <cmath>
#include <exception>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Guarded.h"
#include "platform/base/Log.h"
#include "platform/tween/Vibration.h"

namespace rr {

namespace {
// Times are summed from float frame times: positions within this many seconds of a loop's end
// count as at the end, so that 30 frames of 1/60 s finish a 0.5 s tween exactly.
constexpr double kSlack = 1e-6;

std::string NameOf(const Object* o) {
  if (auto* g = dynamic_cast<const GameObject*>(o)) return g->name();
  if (auto* c = dynamic_cast<const Component*>(o)) return c->gameObject().name();
  return "?";
}
}  // namespace

// _life is a token: handles are given it and test it for expiry in live(), so a handle that
// outlives the service does nothing instead of reaching into freed memory.
TweenService::TweenService(World& world) : _world(world), _life(std::make_shared<const char>(0)) {}

TweenService::~TweenService() = default;

// ---------------------------------------------------------------------------------------------
// Slots
// ---------------------------------------------------------------------------------------------

uint32_t TweenService::Allocate(Kind kind) {
  uint32_t index;
  if (!_free.empty()) {
    index = _free.back();
    _free.pop_back();
  } else {
    index = static_cast<uint32_t>(_nodes.size());
    _nodes.emplace_back();
  }
  // A reused slot still holds its last tween's plain values, so they are set again here. Target,
  // owner, id, callbacks, points, path and items were emptied by Release, and the generation is
  // left as Release raised it.
  Node& n = _nodes[index];
  n.state = State::Alive;
  n.kind = kind;
  n.completing = false;
  n.property = TweenProperty::Custom;
  n.dims = 0;
  n.axes = 0b111;
  n.playing = true;
  n.started = n.completed = false;
  n.autoKill = true;
  n.realtime = _defaultRealtime;
  n.relative = n.from = n.snapping = false;
  n.loopType = LoopType::Restart;
  n.loops = 1;
  n.loopsDone = 0;
  n.parent = kNone;
  // In the frame of its creation a tween gets no time in OnTweenPhase: it may start and write its
  // first value, and moves from the next frame on.
  n.holdFrame = _world.time().frameCount;
  n.position = 0;
  n.delay = n.duration = 0;
  n.ease = kind == Kind::Sequence ? Easing(Ease::Linear) : (kind == Kind::Vibration ? Easing(Ease::Linear) : _defaultEase);
  for (int i = 0; i < 4; ++i) n.start[i] = n.end[i] = n.change[i] = 0;
  n.lastAt = 0;
  // Below the item times, which start at 0, so the first step forward also fires callbacks placed
  // at 0.
  n.seqPrev = -1;
  n.seqLoop = 0;
  _roots.push_back(index);
  ++_aliveCount;
  return index;
}

Tween TweenService::HandleOf(uint32_t index) { return Tween(this, _life, index, _nodes[index].generation); }

// A killed tween is refused at once, although its slot is freed later. After that the raised
// generation keeps old handles from reaching the slot's next tween.
TweenService::Node* TweenService::Find(uint32_t index, uint32_t generation) {
  if (index >= _nodes.size()) return nullptr;
  Node& n = _nodes[index];
  return n.generation == generation && n.state == State::Alive ? &n : nullptr;
}

bool TweenService::RefuseTarget(const Object* target) {
  if (!target) {
    Log::Warning("Tween on a missing object: ignored");
    return true;
  }
  if (target->destroyPending()) {
    Log::Warning("Tween on a destroyed object \"" + NameOf(target) + "\": ignored");
    return true;
  }
  return false;
}

// Counts the links from tweens to a game object, as target and as the owner's object, so one tween
// may count twice. An entry goes at zero, which lets OnObjectFreed leave early for objects without
// tweens. The pointer serves only as a key and is not followed.
void TweenService::CountObject(GameObject* obj, int by) {
  if (!obj) return;
  if (by > 0) {
    _objectCount[obj] += by;
    return;
  }
  auto it = _objectCount.find(obj);
  if (it != _objectCount.end() && (it->second += by) <= 0) _objectCount.erase(it);
}

void TweenService::SetTargetOf(Node& n, Object* target) {
  CountObject(n.targetObject, -1);
  n.target = Ref<Object>(target);
  n.targetKey = target;
  n.targetObject = nullptr;
  if (auto* g = dynamic_cast<GameObject*>(target)) n.targetObject = g;
  else if (auto* c = dynamic_cast<Component*>(target)) n.targetObject = &c->gameObject();
  CountObject(n.targetObject, 1);
}

void TweenService::SetOwnerOf(Node& n, Component* owner) {
  if (n.ownerKey) {
    auto it = _ownerCount.find(n.ownerKey);
    if (it != _ownerCount.end() && --it->second <= 0) _ownerCount.erase(it);
  }
  CountObject(n.ownerObject, -1);
  n.owner = Ref<Component>(owner);
  n.ownerKey = owner;
  n.ownerObject = owner ? &owner->gameObject() : nullptr;
  if (owner) ++_ownerCount[owner];
  CountObject(n.ownerObject, 1);
}

// Empties a slot and gives it back. A sequence releases its items' slots too: Compact drops tweens
// with a parent from _roots, so this is their way back to the free list. Dropping target and owner
// here also keeps the counts right.
void TweenService::Release(uint32_t index) {
  Node& n = _nodes[index];
  if (n.state == State::Free) return;
  if (n.state == State::Alive) --_aliveCount;  // defensive: a sequence kills its tweens first
  for (Item& it : n.items)
    if (it.node != kNone) Release(it.node);
  n.items.clear();  // keeps its buffer for the next sequence in this slot
  SetTargetOf(n, nullptr);
  SetOwnerOf(n, nullptr);
  n.id = {};
  n.get = nullptr;
  n.set = nullptr;
  n.points.clear();
  n.path.reset();
  n.onStart = n.onUpdate = n.onStepComplete = n.onComplete = n.onKill = nullptr;
  n.parent = kNone;
  n.state = State::Free;
  ++n.generation;
  _free.push_back(index);
}

// Closes up _roots in place, keeping its order, and releases killed roots. OnTweenPhase calls it
// after its walk, so indices held by steps and callbacks during the walk stay with the same tween.
void TweenService::Compact() {
  _needsCompaction = false;
  size_t kept = 0;
  for (size_t r = 0; r < _roots.size(); ++r) {
    uint32_t index = _roots[r];
    Node& n = _nodes[index];
    if (n.state == State::Free || n.parent != kNone) continue;  // recycled, or driven by a sequence
    if (n.state == State::Killed) {
      Release(index);
      continue;
    }
    _roots[kept++] = index;
  }
  _roots.resize(kept);
}

// ---------------------------------------------------------------------------------------------
// Creation
// ---------------------------------------------------------------------------------------------

Tween TweenService::Property(GameObject* obj, TweenProperty property, Vector3 to, float seconds, uint8_t axes) {
  if (RefuseTarget(obj)) return {};
  uint32_t index = Allocate(Kind::Value);
  Node& n = _nodes[index];
  n.property = property;
  n.dims = 3;
  // Bit 0 is x, bit 1 is y, bit 2 is z: 0b010 moves only y.
  n.axes = axes;
  n.duration = seconds > 0.0f ? seconds : 0.0f;
  // For now `end` holds the value as given; Capture turns it into start and end once it knows
  // where the object is and whether from or relative is set.
  n.end[0] = to.x;
  n.end[1] = to.y;
  n.end[2] = to.z;
  SetTargetOf(n, obj);
  return HandleOf(index);
}

Tween TweenService::Custom(Object* target, int dims, std::function<void(float*)> get,
                           std::function<void(const float*)> set, const float* to, float seconds) {
  if (target && RefuseTarget(target)) return {};
  // The start, end and change arrays hold four floats, which bounds dims.
  if (!get || !set || dims < 1 || dims > 4) {
    Log::Warning("Tween without a getter and a setter: ignored");
    return {};
  }
  uint32_t index = Allocate(Kind::Value);
  Node& n = _nodes[index];
  n.dims = static_cast<uint8_t>(dims);
  n.duration = seconds > 0.0f ? seconds : 0.0f;
  for (int i = 0; i < dims; ++i) n.end[i] = to[i];
  n.get = std::move(get);
  n.set = std::move(set);
  SetTargetOf(n, target);
  return HandleOf(index);
}

Tween TweenService::Vibrate(GameObject* obj, TweenProperty property, std::vector<Vector3> points, float seconds,
                            bool snapping) {
  if (RefuseTarget(obj)) return {};
  uint32_t index = Allocate(Kind::Vibration);
  Node& n = _nodes[index];
  n.property = property;
  n.dims = 3;
  n.duration = seconds > 0.0f ? seconds : 0.0f;
  n.points = std::move(points);
  n.snapping = snapping;
  SetTargetOf(n, obj);
  return HandleOf(index);
}

Tween TweenService::Path(GameObject* obj, bool local, TweenPath path, float seconds) {
  if (RefuseTarget(obj)) return {};
  uint32_t index = Allocate(Kind::Path);
  Node& n = _nodes[index];
  n.property = local ? TweenProperty::LocalPosition : TweenProperty::Position;
  n.dims = 3;
  float length = path.length();
  // Negative seconds mean a speed in units per second: a path of length 12 with -4 takes 3 s. The
  // length is read before the path is moved from.
  n.duration = seconds >= 0.0f ? seconds : (length / -seconds);
  n.path = std::make_unique<TweenPath>(std::move(path));
  SetTargetOf(n, obj);
  return HandleOf(index);
}

Sequence TweenService::NewSequence() {
  uint32_t index = Allocate(Kind::Sequence);
  return Sequence(this, _life, index, _nodes[index].generation);
}

Sequence TweenService::DelayedCall(float seconds, std::function<void()> f, bool realtime) {
  Sequence s = NewSequence();
  // AppendInterval ignores zero or less, so the callback then sits at 0 and fires on the first
  // step.
  s.AppendInterval(seconds).AppendCallback(std::move(f));
  s.SetRealtime(realtime);
  return s;
}

// ---------------------------------------------------------------------------------------------
// Values
// ---------------------------------------------------------------------------------------------

void TweenService::Read(const Node& n, float* out) const {
  if (n.property == TweenProperty::Custom) {
    n.get(out);
    return;
  }
  const Transform& tr = n.targetObject->transform();
  Vector3 v;
  switch (n.property) {
    case TweenProperty::Position: v = tr.position(); break;
    case TweenProperty::LocalPosition: v = tr.localPosition(); break;
    case TweenProperty::LocalScale: v = tr.localScale(); break;
    case TweenProperty::Rotation: v = tr.eulerAngles(); break;
    case TweenProperty::LocalRotation: v = tr.localEulerAngles(); break;
    case TweenProperty::Custom: break;
  }
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
}

void TweenService::Write(Node& n, const float* v) {
  if (n.property == TweenProperty::Custom) {
    n.set(v);
    return;
  }
  Transform& tr = n.targetObject->transform();
  Vector3 value{v[0], v[1], v[2]};
  // Axes left out are read at each write, not once at the start, so something else can move them
  // meanwhile: a tween on x and one on y do not disturb each other.
  if (n.axes != 0b111) {
    float cur[3];
    Read(n, cur);
    if (!(n.axes & 1)) value.x = cur[0];
    if (!(n.axes & 2)) value.y = cur[1];
    if (!(n.axes & 4)) value.z = cur[2];
  }
  switch (n.property) {
    case TweenProperty::Position: tr.SetPosition(value); break;
    case TweenProperty::LocalPosition: tr.SetLocalPosition(value); break;
    case TweenProperty::LocalScale: tr.SetLocalScale(value); break;
    case TweenProperty::Rotation: tr.SetEulerAngles(value); break;
    case TweenProperty::LocalRotation: tr.SetLocalEulerAngles(value); break;
    case TweenProperty::Custom: break;
  }
}

// Fixes start, end and change once, from the value the object has at that moment. With the object
// at 2 and 5 given: plain runs 2 to 5, relative 2 to 7, from 5 to 2, from and relative 7 to 2. A
// vibration keeps only its start, to which Apply adds the offsets.
void TweenService::Capture(Node& n) {
  if (n.kind == Kind::Sequence || n.kind == Kind::Path) return;  // a path is built at creation
  float cur[4] = {};
  Read(n, cur);
  if (n.kind == Kind::Vibration) {
    for (int i = 0; i < 4; ++i) n.start[i] = cur[i];
    return;
  }
  for (int i = 0; i < n.dims; ++i) {
    float given = n.end[i];
    if (n.from) {
      n.start[i] = n.relative ? cur[i] + given : given;
      n.end[i] = cur[i];
    } else {
      n.start[i] = cur[i];
      n.end[i] = n.relative ? cur[i] + given : given;
    }
    n.change[i] = n.end[i] - n.start[i];
  }
}

// Writes the value for the eased progress of a loop. With incremental loops each finished loop
// adds the whole change once more: start 0, change 10, loop 2 at 0.5 gives 10 * 2.5 = 25.
void TweenService::Apply(Node& n, float eased, int loop) {
  float v[4] = {};
  float steps = n.loopType == LoopType::Incremental ? static_cast<float>(loop) : 0.0f;
  switch (n.kind) {
    case Kind::Value:
      for (int i = 0; i < n.dims; ++i) v[i] = n.start[i] + n.change[i] * (eased + steps);
      break;
    case Kind::Vibration: {
      Vector3 o = Vibration::OffsetAt(n.points, eased);
      v[0] = n.start[0] + o.x;
      v[1] = n.start[1] + o.y;
      v[2] = n.start[2] + o.z;
      if (n.snapping)
        for (int i = 0; i < 3; ++i) v[i] = std::round(v[i]);
      break;
    }
    case Kind::Path: {
      Vector3 p = n.path->PointAt(eased);
      // A path moves on by its end minus its start per finished loop: from x 0 to x 8, loop 2 is
      // shifted by 16.
      if (steps != 0.0f) p += (n.path->PointAt(1.0f) - n.path->PointAt(0.0f)) * steps;
      v[0] = p.x;
      v[1] = p.y;
      v[2] = p.z;
      break;
    }
    case Kind::Sequence: return;
  }
  Write(n, v);
}

// ---------------------------------------------------------------------------------------------
// Time
// ---------------------------------------------------------------------------------------------

double TweenService::Span(const Node& n) const {
  // The delay counts once, not per loop: delay 1, duration 0.5 and 3 loops give 2.5 s. An endless
  // tween counts as one loop.
  return static_cast<double>(n.delay) + static_cast<double>(n.duration) * std::max(1, n.loops);
}

bool TweenService::Call(uint32_t index, const std::function<void()>& f) {
  Guarded(f);
  return !Dead(index);
}

bool TweenService::Fire(uint32_t index, uint32_t move, const std::function<void()>& f) {
  Call(index, f);
  return !Stale(index, move);
}

// The callback is taken out of its slot while it runs: it may set a new one (the old one is
// not destroyed while running), and a step it causes on the same tween does not call it again.
bool TweenService::Fire(uint32_t index, uint32_t move, std::function<void()> Node::*slot) {
  std::function<void()> f = std::move(_nodes[index].*slot);
  // A moved-from std::function is left in an unspecified state, so the slot is emptied explicitly;
  // the test below relies on it.
  _nodes[index].*slot = nullptr;
  Call(index, f);
  Node& n = _nodes[index];
  if (!(n.*slot) && n.state == State::Alive) n.*slot = std::move(f);
  return !Stale(index, move);
}

// Moves a tween to `position` seconds of its own timeline (delay included): starts it when it
// gets past its delay, writes its value, and fires what it passes. False if it died meanwhile,
// or if a callback moved it itself (completed or restarted it): that inner move has done the
// rest, so this outer one stops where it is.
bool TweenService::Goto(uint32_t index, double position) {
  // Callbacks that move other tweens nest steps; a loop of them must not run the stack out.
  if (_depth >= kMaxDepth) {
    Log::Warning("Tween callbacks nested too deep: a step was skipped");
    return false;
  }
  struct Depth {
    int& d;
    explicit Depth(int& x) : d(x) { ++d; }
    ~Depth() { --d; }
  } depth(_depth);
  Node* n = &_nodes[index];
  // A target or owner freed meanwhile: nothing of it may move or call back any more.
  if (TargetGone(*n)) {
    KillWithTarget(index);
    return false;
  }
  const uint32_t move = ++n->moves;
  n->position = position;
  if (!n->started) {
    if (position + kSlack < n->delay) return true;  // still waiting out its delay
    n->started = true;
    if (n->duration <= 0.0f && n->loops < 0) n->loops = 1;  // an endless zero-length tween would never end
    Capture(*n);
    if (n->onStart && !Fire(index, move, &Node::onStart)) return false;
  }
  double local = std::max(0.0, position - n->delay);
  bool endless = n->loops < 0;
  int loops = endless ? 0 : std::max(1, n->loops);
  double q;  // loops run so far, with the fraction of the current one
  if (n->duration <= 0.0f) {
    q = loops;
  } else {
    q = local / n->duration;
    double r = std::round(q);
    if (std::fabs(q - r) * n->duration < kSlack) q = r;
  }
  bool finished = !endless && q >= loops;
  int loop = finished ? loops - 1 : static_cast<int>(std::floor(q));
  double frac = finished ? 1.0 : q - loop;
  int done = finished ? loops : loop;

  if (n->kind == Kind::Sequence) {
    if (!AdvanceSequence(index, move, loop, frac)) return false;
  } else {
    float t = static_cast<float>(frac);
    if (n->loopType == LoopType::Yoyo && (loop & 1)) t = 1.0f - t;
    Apply(*n, Eased(n->ease, t), loop);
  }
  if (n->onUpdate && !Fire(index, move, &Node::onUpdate)) return false;
  int steps = done - n->loopsDone;
  n->loopsDone = done;
  for (int s = 0; s < steps; ++s)
    if (n->onStepComplete && !Fire(index, move, &Node::onStepComplete)) return false;
  if (!finished) {
    n->completed = false;
  } else if (!n->completed) {
    n->completed = true;
    if (n->onComplete && !Fire(index, move, &Node::onComplete)) return false;
  }
  return true;
}

// A sequence entering `loop` at `frac` of it: when it crossed into a new loop, it first plays
// the old loop to its end, then (restart) rewinds its tweens, so each loop runs cleanly.
bool TweenService::AdvanceSequence(uint32_t index, uint32_t move, int loop, double frac) {
  Node& s = _nodes[index];
  bool yoyo = s.loopType == LoopType::Yoyo;
  // The timeline time for progress f of loop lp: the sequence's own ease bends the whole timeline,
  // and odd yoyo loops read it from the end.
  auto timeAt = [&](int lp, double f) {
    double t = (yoyo && (lp & 1)) ? 1.0 - f : f;
    return static_cast<double>(s.ease.Evaluate(static_cast<float>(t))) * s.duration;
  };
  if (loop != s.seqLoop) {
    // Playing out the old loop first covers what lies between the last step and the loop's end.
    // With linear 1 s loops and a step from 0.95 to 1.03, a callback at 0.98 would otherwise be
    // lost.
    if (!SequenceTo(index, move, timeAt(s.seqLoop, 1.0))) return false;
    if (!yoyo && !SequenceTo(index, move, 0.0)) return false;
    s.seqLoop = loop;
    if (!(yoyo && (loop & 1))) s.seqPrev = -1;  // a forward loop fires its callbacks at 0 again
  }
  return SequenceTo(index, move, timeAt(loop, frac));
}

// Moves every tween and callback of a sequence to timeline time `time`. Forwards, callbacks in
// (previous time, time] fire in the order they were added; backwards, nothing fires and the
// tweens are rewound last first.
bool TweenService::SequenceTo(uint32_t index, uint32_t move, double time) {
  Node& s = _nodes[index];
  double prev = s.seqPrev;
  bool forward = time >= prev;
  s.seqPrev = time;
  size_t count = s.items.size();  // a started sequence takes no more items
  for (size_t k = 0; k < count; ++k) {
    Item& it = s.items[forward ? k : count - 1 - k];
    if (it.node == kNone) {
      // The same slack on both bounds makes a callback fire in just one of two neighbouring steps:
      // one at 1.0 fires in the step from 0.5 to 1.0 and not in the step from 1.0 on.
      if (forward && it.at > prev + kSlack && it.at <= time + kSlack && !Fire(index, move, it.call)) return false;
      continue;
    }
    uint32_t child = it.node;
    Node& c = _nodes[child];
    if (c.state != State::Alive) continue;
    double local = time - it.at;
    if (local < -kSlack) {
      // Before its place on the timeline: back to its start if it had moved.
      if (c.position > 0.0 && !Goto(child, 0.0) && Stale(index, move)) return false;
      continue;
    }
    // Past its end a tween is held at its span, so a step that jumps over it still brings it to
    // its final value. A finished one then gives the same number each frame, and the exact
    // comparison below keeps it from writing over a later tween of the same property.
    local = std::clamp(local, 0.0, Span(c));
    if (c.started && local == c.position) continue;  // unchanged: leave the property to others
    // A failed move of an item alone does not stop the walk: if only that tween died or was moved
    // by a callback, the sequence plays on.
    if (!Goto(child, local) && Stale(index, move)) return false;
  }
  return true;
}

// Jumps a tween to its end through Goto, so one that has not started yet still captures, writes
// and fires onStart before onComplete. It does not kill: that is left to the callers.
void TweenService::CompleteNode(uint32_t index) {
  Node& n = _nodes[index];
  if (n.state != State::Alive) return;
  if (n.loops < 0) {
    // An endless tween ends with the loop it is in.
    double local = std::max(0.0, n.position - n.delay);
    // Loops of 2 s at local time 5: floor(2.5) + 1 = 3 loops, so it ends at 6 s.
    n.loops = n.duration > 0.0f ? static_cast<int>(std::floor(local / n.duration + kSlack)) + 1 : 1;
  }
  if (n.completed || n.completing) return;  // a callback of this very completion asked again
  n.completing = true;
  Goto(index, Span(n));
  _nodes[index].completing = false;
}

// Marks the tween dead before any callback runs, so an onKill that kills it again returns at once.
// A sequence kills its items first, then fires its own onKill. The slot is not freed here, since
// steps further up the stack may still hold its index.
void TweenService::KillNode(uint32_t index) {
  Node& n = _nodes[index];
  if (n.state != State::Alive) return;
  n.state = State::Killed;
  --_aliveCount;
  _needsCompaction = true;
  for (size_t i = 0; i < n.items.size(); ++i)
    if (n.items[i].node != kNone) KillNode(n.items[i].node);
  if (n.onKill) {
    std::function<void()> f = std::move(n.onKill);
    n.onKill = nullptr;
    Call(index, f);
  }
}

// A sequence cannot play on as it was built without one of its tweens, and its callbacks most
// likely belong to the object that went: the whole outermost sequence goes with the target.
void TweenService::KillWithTarget(uint32_t index) {
  while (_nodes[index].parent != kNone) index = _nodes[index].parent;
  KillNode(index);
}

// ---------------------------------------------------------------------------------------------
// The frame
// ---------------------------------------------------------------------------------------------

void TweenService::OnTweenPhase() {
  const TimeState& time = _world.time();
  const long frame = time.frameCount;
  const double scaled = time.deltaTime, real = time.unscaledDeltaTime;
  // Index walk: callbacks may add tweens, which take part at once (and only start).
  for (size_t r = 0; r < _roots.size(); ++r) {
    uint32_t index = _roots[r];
    Node& n = _nodes[index];
    if (n.state != State::Alive || n.parent != kNone || !n.playing || n.completed) continue;
    // holdFrame is the frame of creation, Play or Restart, and that frame passes no time: played
    // in frame 100, a tween first advances in frame 101.
    double dt = n.holdFrame >= frame ? 0.0 : (n.realtime ? real : scaled);
    // An unstarted tween goes on to Goto even with no time, so one without a delay can write its
    // first value in the frame it was made.
    if (n.started && dt <= 0.0) continue;  // nothing moves (frozen, or just played)
    if (!Goto(index, n.position + dt)) continue;
    if (n.completed) {
      // Without auto-kill it stays alive but stopped, so its handle can still Restart it.
      if (n.autoKill) KillNode(index);
      else n.playing = false;
    }
  }
  if (_needsCompaction) Compact();
}

// Kills the tweens that have the object as target or as their owner's object. The walk is by index
// and tests each state afresh, since a kill can take other tweens along and an onKill may add new
// ones.
void TweenService::OnObjectFreed(GameObject& obj) {
  if (_objectCount.find(&obj) == _objectCount.end()) return;
  for (uint32_t i = 0; i < _nodes.size(); ++i) {
    const Node& n = _nodes[i];
    if (n.state == State::Alive && (n.targetObject == &obj || n.ownerObject == &obj)) KillWithTarget(i);
  }
}

void TweenService::OnComponentFreed(Component& c) {
  if (_ownerCount.find(&c) == _ownerCount.end()) return;
  for (uint32_t i = 0; i < _nodes.size(); ++i)
    if (_nodes[i].state == State::Alive && _nodes[i].ownerKey == &c) KillWithTarget(i);
}

// ---------------------------------------------------------------------------------------------
// Control by id and target
// ---------------------------------------------------------------------------------------------

bool TweenService::Matches(const Node& n, const TweenId* id, const Object* target) const {
  if (id && !n.id.empty() && n.id == *id) return true;
  // The bare pointer alone could match a new object at a freed one's address, so the target must
  // also still be there.
  return target && n.targetKey == target && n.target.get();
}

int TweenService::KillMatching(const TweenId* id, const Object* target, bool all, bool complete) {
  if (id && id->empty()) return 0;
  // Callbacks fired by the kills may kill by id too: the outer list is never the inner one.
  std::vector<uint32_t> nested;
  // A filled _scratch means an outer call is still walking it, so an inner call collects into its
  // own vector. Clearing at the end hands _scratch back with its buffer.
  std::vector<uint32_t>& list = _scratch.empty() ? _scratch : nested;
  size_t first = list.size();
  // The matches are collected before the first kill, so tweens made by callbacks meanwhile are
  // left alone.
  for (uint32_t i = 0; i < _nodes.size(); ++i)
    if (_nodes[i].state == State::Alive && (all || Matches(_nodes[i], id, target))) list.push_back(i);
  int count = 0;
  for (size_t k = first; k < list.size(); ++k) {
    uint32_t i = list[k];
    if (Dead(i)) continue;  // went with a sequence killed just before
    if (complete) CompleteNode(i);
    KillNode(i);
    ++count;
  }
  list.clear();
  return count;
}

int TweenService::Kill(const TweenId& id, bool complete) { return KillMatching(&id, nullptr, false, complete); }
int TweenService::KillTarget(const Object* target, bool complete) {
  return target ? KillMatching(nullptr, target, false, complete) : 0;
}
int TweenService::KillAll(bool complete) { return KillMatching(nullptr, nullptr, true, complete); }

int TweenService::Pause(const TweenId& id) {
  // Tweens in a sequence are passed over, as the sequence moves them; pausing works on the root.
  int count = 0;
  for (Node& n : _nodes)
    if (n.state == State::Alive && n.parent == kNone && Matches(n, &id, nullptr) && n.playing) {
      n.playing = false;
      ++count;
    }
  return count;
}

int TweenService::Play(const TweenId& id) {
  int count = 0;
  for (Node& n : _nodes)
    if (n.state == State::Alive && n.parent == kNone && Matches(n, &id, nullptr) && !n.playing && !n.completed) {
      n.playing = true;
      n.holdFrame = _world.time().frameCount;
      ++count;
    }
  return count;
}

bool TweenService::IsTweening(const TweenId& id) const {
  if (id.empty()) return false;
  // A paused tween counts, and so does one inside a sequence; a completed one kept without
  // auto-kill does not.
  for (const Node& n : _nodes)
    if (n.state == State::Alive && !n.completed && Matches(n, &id, nullptr)) return true;
  return false;
}

bool TweenService::IsTweeningTarget(const Object* target) const {
  if (!target) return false;
  for (const Node& n : _nodes)
    if (n.state == State::Alive && !n.completed && Matches(n, nullptr, target)) return true;
  return false;
}

// ---------------------------------------------------------------------------------------------
// Sequence building
// ---------------------------------------------------------------------------------------------

bool TweenService::CanAdd(uint32_t seq, const Tween& t, const char* what) {
  Node& s = _nodes[seq];
  auto refuse = [&](const std::string& why) {
    Log::Warning(std::string("Sequence.") + what + ": " + why);
    return false;
  };
  if (s.started) return refuse("the sequence has already started");
  if (t._service != this || !Find(t._index, t._generation)) return refuse("the tween is not active");
  Node& n = _nodes[t._index];
  if (n.parent != kNone) return refuse("the tween is already in a sequence");
  if (n.started) return refuse("the tween has already started");
  // Walks from the sequence up to the outermost one. With B in A, adding A to B meets A on the way
  // and is refused; such a ring would keep KillWithTarget climbing forever.
  for (uint32_t p = seq; p != kNone; p = _nodes[p].parent)
    if (p == t._index) return refuse("a sequence cannot contain itself");
  return true;
}

void TweenService::Shift(Node& seq, double by) {
  for (Item& it : seq.items) it.at += by;
  seq.duration += static_cast<float>(by);
  seq.lastAt += by;
}

void TweenService::AddItem(uint32_t seq, double at, const Tween& t, bool prepend) {
  Node& n = _nodes[t._index];
  if (n.loops < 0) {
    Log::Warning("Sequence: an endless tween runs once inside a sequence");
    n.loops = 1;
  }
  n.parent = seq;
  n.playing = true;
  _needsCompaction = true;  // it leaves the list of running roots
  Node& s = _nodes[seq];
  // The length is read once, here. This is why SetDelay and SetLoops have to refuse a tween that
  // is in a sequence.
  double span = Span(n);
  if (prepend) {
    // Shifted before the new item is added, so only the old ones move: items at 0 and 1 in a 4 s
    // sequence and a 2 s prepend give 2 and 3, length 6.
    Shift(s, span);
    at = 0;
  }
  s.items.push_back({at, t._index, {}});
  s.lastAt = at;
  s.duration = std::max(s.duration, static_cast<float>(at + span));
}

// ---------------------------------------------------------------------------------------------
// Handles
// ---------------------------------------------------------------------------------------------

TweenService* Tween::live() const {
  // The expiry test comes first: _service may point to a destroyed service, so it is not followed
  // before.
  if (!_service || _life.expired()) return nullptr;
  return _service->Find(_index, _generation) ? _service : nullptr;
}

bool Tween::active() const {
  TweenService* s = live();
  return s && !s->_nodes[_index].completed;
}

bool Tween::playing() const {
  TweenService* s = live();
  return s && !s->_nodes[_index].completed && s->_nodes[_index].playing;
}

// One loop, without the delay; elapsed() in contrast includes the delay and earlier loops.
float Tween::duration() const {
  TweenService* s = live();
  return s ? s->_nodes[_index].duration : 0.0f;
}

float Tween::elapsed() const {
  TweenService* s = live();
  return s ? static_cast<float>(s->_nodes[_index].position) : 0.0f;
}

int Tween::completedLoops() const {
  TweenService* s = live();
  return s ? s->_nodes[_index].loopsDone : 0;
}

const TweenPath* Tween::path() const {
  TweenService* s = live();
  // The path belongs to the tween's slot and is destroyed in Release, so the pointer must not be
  // kept.
  return s ? s->_nodes[_index].path.get() : nullptr;
}

Tween& Tween::SetEase(Easing ease) {
  if (TweenService* s = live()) s->_nodes[_index].ease = std::move(ease);
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  TweenService* s = live();
  if (!s) return *this;
  auto& n = s->_nodes[_index];
  if (n.parent != TweenService::kNone || n.started) {
    Log::Warning("Tween.SetDelay: the tween has already started or is in a sequence");
    return *this;
  }
  n.delay = seconds > 0.0f ? seconds : 0.0f;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  TweenService* s = live();
  if (!s) return *this;
  auto& n = s->_nodes[_index];
  if (n.parent != TweenService::kNone) {
    Log::Warning("Tween.SetLoops: the tween is in a sequence");
    return *this;
  }
  // A sequence is exempt, since items added later may still give it a length; Goto makes the same
  // check when it starts.
  if (loops < 0 && n.kind != TweenService::Kind::Sequence && n.duration <= 0.0f) {
    Log::Warning("Tween.SetLoops: an endless tween needs a duration; it runs once");
    loops = 1;
  }
  n.loops = loops == 0 ? 1 : (loops < 0 ? -1 : loops);
  n.loopType = type;
  return *this;
}

Tween& Tween::SetId(TweenId id) {
  if (TweenService* s = live()) s->_nodes[_index].id = std::move(id);
  return *this;
}

Tween& Tween::SetTarget(Object* target) {
  if (TweenService* s = live()) s->SetTargetOf(s->_nodes[_index], target);
  return *this;
}

Tween& Tween::SetOwner(Component* owner) {
  TweenService* s = live();
  if (!s) return *this;
  assert((!owner || &owner->world() == &s->_world) && "a tween owned by a component of another World");
  if (owner && owner->isBeingDestroyed()) {
    Log::Warning("Tween owned by a destroyed component of \"" + owner->gameObject().name() + "\": killed");
    s->KillWithTarget(_index);
    return *this;
  }
  s->SetOwnerOf(s->_nodes[_index], owner);
  return *this;
}

Tween& Tween::SetRealtime(bool on) {
  if (TweenService* s = live()) s->_nodes[_index].realtime = on;
  return *this;
}

// Like from, this flag is read in Capture, so it has to be set before the tween starts.
Tween& Tween::SetRelative(bool on) {
  if (TweenService* s = live()) s->_nodes[_index].relative = on;
  return *this;
}

Tween& Tween::From(bool on) {
  if (TweenService* s = live()) s->_nodes[_index].from = on;
  return *this;
}

Tween& Tween::SetAutoKill(bool on) {
  if (TweenService* s = live()) s->_nodes[_index].autoKill = on;
  return *this;
}

Tween& Tween::OnStart(std::function<void()> f) {
  if (TweenService* s = live()) s->_nodes[_index].onStart = std::move(f);
  return *this;
}
Tween& Tween::OnUpdate(std::function<void()> f) {
  if (TweenService* s = live()) s->_nodes[_index].onUpdate = std::move(f);
  return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> f) {
  if (TweenService* s = live()) s->_nodes[_index].onStepComplete = std::move(f);
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> f) {
  if (TweenService* s = live()) s->_nodes[_index].onComplete = std::move(f);
  return *this;
}
Tween& Tween::OnKill(std::function<void()> f) {
  if (TweenService* s = live()) s->_nodes[_index].onKill = std::move(f);
  return *this;
}

void Tween::Play() {
  TweenService* s = live();
  if (!s) return;
  auto& n = s->_nodes[_index];
  if (n.playing || n.parent != TweenService::kNone) return;
  n.playing = true;
  n.holdFrame = s->_world.time().frameCount;
}

void Tween::Pause() {
  TweenService* s = live();
  if (!s) return;
  auto& n = s->_nodes[_index];
  if (n.parent == TweenService::kNone) n.playing = false;
}

void Tween::Restart() {
  TweenService* s = live();
  if (!s) return;
  const uint32_t index = _index;
  auto& n = s->_nodes[index];
  if (n.parent != TweenService::kNone) {
    Log::Warning("Tween.Restart: the tween is in a sequence");
    return;
  }
  // started stays set: a restarted tween reuses the values captured the first time and does not
  // fire onStart again. The start value is written right away; a sequence is rewound, which fires
  // none of its timeline callbacks.
  if (n.started) {
    if (n.kind == TweenService::Kind::Sequence) {
      // The new move number stops a step of this sequence that is still running, as when one of
      // its own callbacks asked for the restart.
      if (!s->SequenceTo(index, ++n.moves, 0.0)) return;
    } else if (!s->TargetGone(n)) {
      s->Apply(n, n.ease.Evaluate(0.0f), 0);
    }
  }
  n.position = 0;
  n.completed = false;
  n.loopsDone = 0;
  n.seqLoop = 0;
  n.seqPrev = -1;
  n.playing = true;
  n.holdFrame = s->_world.time().frameCount;
}

// Kill, Complete and Restart may run callbacks, which may move or free this very handle (a
// handle kept in a list the callback grows): past that point they use only locals.
void Tween::Kill(bool complete) {
  TweenService* s = live();
  if (!s) return;
  const uint32_t index = _index;
  if (complete) s->CompleteNode(index);
  s->KillNode(index);
}

void Tween::Complete() {
  TweenService* s = live();
  if (!s || s->_nodes[_index].completing) return;  // asked again by a callback of this completion
  const uint32_t index = _index;
  s->CompleteNode(index);
  // The callbacks of the completion may have killed it, so its state is looked up again.
  if (s->Dead(index)) return;
  auto& n = s->_nodes[index];
  // A tween taken out of its sequence's hands is done with; a root one follows its auto-kill.
  if (n.parent != TweenService::kNone || n.autoKill) s->KillNode(index);
  else n.playing = false;
}

void Tween::await_suspend(Routine::Handle h) const {
  RoutineState& state = routine_detail::StateOf(h);
  state.wait = RoutineState::Wait::Until;
  // The condition holds its own copy of the handle, so it does not depend on the awaited object.
  // It is met when the tween completes, is killed, or its service is gone.
  state.until = [t = *this] { return !t.active(); };
  state.waitFrame = routine_detail::FrameNow(state);
}

Sequence& Sequence::Append(const Tween& t) {
  TweenService* s = live();
  // Starts where the sequence ends now, intervals included. Append A of 2 s, Append B, Join C puts
  // A at 0 and both B and C at 2.
  if (s && s->CanAdd(_index, t, "Append")) s->AddItem(_index, s->_nodes[_index].duration, t, false);
  return *this;
}

Sequence& Sequence::Join(const Tween& t) {
  TweenService* s = live();
  if (s && s->CanAdd(_index, t, "Join")) s->AddItem(_index, s->_nodes[_index].lastAt, t, false);
  return *this;
}

Sequence& Sequence::Insert(float seconds, const Tween& t) {
  TweenService* s = live();
  if (s && s->CanAdd(_index, t, "Insert")) s->AddItem(_index, std::max(0.0f, seconds), t, false);
  return *this;
}

Sequence& Sequence::Prepend(const Tween& t) {
  TweenService* s = live();
  if (s && s->CanAdd(_index, t, "Prepend")) s->AddItem(_index, 0.0, t, true);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  TweenService* s = live();
  if (!s || seconds <= 0.0f) return *this;
  auto& n = s->_nodes[_index];
  if (n.started) {
    Log::Warning("Sequence.AppendInterval: the sequence has already started");
    return *this;
  }
  // Only the length grows, no item is added: what is appended next starts later, and a trailing
  // interval lengthens the loop.
  n.duration += seconds;
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  TweenService* s = live();
  if (!s || seconds <= 0.0f) return *this;
  auto& n = s->_nodes[_index];
  if (n.started) {
    Log::Warning("Sequence.PrependInterval: the sequence has already started");
    return *this;
  }
  s->Shift(n, seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> f) {
  TweenService* s = live();
  if (!s) return *this;
  return InsertCallback(s->_nodes[_index].duration, std::move(f));
}

Sequence& Sequence::InsertCallback(float seconds, std::function<void()> f) {
  TweenService* s = live();
  if (!s || !f) return *this;
  auto& n = s->_nodes[_index];
  if (n.started) {
    Log::Warning("Sequence.InsertCallback: the sequence has already started");
    return *this;
  }
  double at = std::max(0.0f, seconds);
  // lastAt is not touched, so a Join after a callback still lines up with the last tween.
  n.items.push_back({at, TweenService::kNone, std::move(f)});
  // A callback beyond the end lengthens the sequence so that it is reached: one at 5 in a 3 s
  // sequence makes it 5 s.
  n.duration = std::max(n.duration, static_cast<float>(at));
  return *this;
}

float TweenService::Eased(const Easing& ease, float t) const {
  const float v = ease.Evaluate(t);
  const bool flash = ease.type == Ease::Flash || ease.type == Ease::InFlash || ease.type == Ease::OutFlash ||
                     ease.type == Ease::InOutFlash;
  // A single swing is a plain fade, and the end keeps its value: only the flicker is softened.
  if (!flash || _flashDepth >= 1 || std::round(ease.amplitude) < 2 || t >= 1) return v;
  return v * _flashDepth;
}

}  // namespace rr
