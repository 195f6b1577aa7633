// Tween and Sequence: checked handles to running animations of the tween service.
//
// A handle names one tween (or sequence) by slot and generation, so it turns inactive when the
// tween ends, is stopped or its target (or owner) dies, and never touches freed memory.
// Handles are cheap to copy; every operation on an inactive handle does nothing. Set-up calls
// chain:
//
//   Tweens::ScaleTo(box, 1.0f, 0.3f).SetEase(Ease::OutBack).SetRealtime().OnComplete([this] { Open(); });
//
// A Sequence places tweens, intervals and callbacks on one timeline (append, join, insert at a
// time, prepend) and then plays as one tween: it has its own easing (over the whole), delay,
// loops, id and callbacks; its tweens run on its clock (scaled or real time).
//
// A routine waits for a tween or a sequence to finish with `co_await tween;` (finished, stopped
// or killed with its target: the wait ends in every case; a paused tween keeps it waiting).
//
// Timing: a tween's clock starts in the frame it is created (or played), like a routine's wait:
// created in frame F with 0.5 s, it ends in the frame at which 0.5 s of (scaled or real) time
// have passed since frame F. Its start values are read when it starts (after its delay; for a
// tween in a sequence, when the sequence reaches it).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/tween/Ease.h"
#include "platform/core/Routine.h"

namespace rr {

class Component;
class Object;
class TweenPath;
class TweenService;

/// How a tween with several loops repeats.
enum class LoopType {
  Restart,      // each loop starts again from the start value
  Yoyo,         // every other loop runs backwards, from the end value to the start value
  Incremental,  // each loop goes on from where the last one ended (sequences: as Restart)
};

/// A tween's id: a name ("dashShake") or a number (50). What stop-by-id and is-running-by-id
/// look for; several tweens may share one.
class TweenId {
 public:
  TweenId() = default;
  TweenId(const char* name) : TweenId(std::string_view(name ? name : "")) {}  // NOLINT
  TweenId(std::string_view name) : _name(name), _set(!name.empty()) {}        // NOLINT
  TweenId(const std::string& name) : TweenId(std::string_view(name)) {}       // NOLINT
  TweenId(int number) : _number(number), _isNumber(true), _set(true) {}       // NOLINT

  bool empty() const { return !_set; }
  bool operator==(const TweenId& o) const {
    return _set == o._set && _isNumber == o._isNumber && _number == o._number && _name == o._name;
  }
  /// The id as text, for log lines.
  std::string text() const { return _isNumber ? std::to_string(_number) : _name; }

 private:
  std::string _name;
  int _number = 0;
  bool _isNumber = false;
  bool _set = false;
};

class Tween {
 public:
  Tween() = default;

  // State.
  /// Not yet finished, stopped or killed (a paused tween is active).
  bool active() const;
  /// Active and not paused.
  bool playing() const;
  /// Seconds of one loop, without the delay (a sequence: its whole timeline).
  float duration() const;
  /// Seconds since it began, delay included.
  float elapsed() const;
  /// Loops run to their end so far.
  int completedLoops() const;
  /// The path of a path tween (built when the tween was created), else nullptr.
  const TweenPath* path() const;

  // Set-up (before it starts; a tween inside a sequence keeps the timing it was added with).
  Tween& SetEase(Easing ease);
  Tween& SetDelay(float seconds);
  /// `loops` runs in all; -1 repeats until stopped.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& SetId(TweenId id);
  /// The object it dies with and by which KillTarget finds it (set by the creating call for
  /// transform tweens; useful for sequences and value tweens).
  Tween& SetTarget(Object* target);
  /// Also dies when `owner` is destroyed (at the end of the frame of its destruction), whatever
  /// its target; KillTarget does not look at it. Component::Own is the usual way to set it.
  Tween& SetOwner(Component* owner);
  /// On real (unscaled) time: it runs while the time scale is 0.
  Tween& SetRealtime(bool on = true);
  /// The end value is an offset from the start value ("move by", "turn by").
  Tween& SetRelative(bool on = true);
  /// Runs from the given value to the value the property has when it starts.
  Tween& From(bool on = true);
  /// Killed on completion (default). Without, a finished tween stays, stopped at its end,
  /// until it is restarted or killed.
  Tween& SetAutoKill(bool on);
  Tween& OnStart(std::function<void()> f);           // once, when it starts (after the delay)
  Tween& OnUpdate(std::function<void()> f);          // after every step that changed it
  Tween& OnStepComplete(std::function<void()> f);    // at the end of every loop
  Tween& OnComplete(std::function<void()> f);        // once, at the end of the last loop
  Tween& OnKill(std::function<void()> f);            // when it is removed, for whatever reason

  // Control.
  void Play();
  void Pause();
  /// Back to its start (values and delay) and playing.
  void Restart();
  /// Stops it; with `complete`, it first jumps to its end (callbacks included).
  void Kill(bool complete = false);
  /// Jumps to its end at once, firing what it passes (an endless tween: the end of this loop).
  void Complete();

  // Awaiting a tween waits until it is no longer active.
  bool await_ready() const noexcept { return !active(); }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}

  bool operator==(const Tween& o) const { return _service == o._service && _index == o._index && _generation == o._generation; }

 protected:
  friend class TweenService;
  Tween(TweenService* service, std::weak_ptr<const char> life, uint32_t index, uint32_t generation)
      : _service(service), _life(std::move(life)), _index(index), _generation(generation) {}
  /// The service, when the tween is still alive there.
  TweenService* live() const;

  TweenService* _service = nullptr;
  std::weak_ptr<const char> _life;  // the service's life token
  uint32_t _index = 0;
  uint32_t _generation = 0;
};

class Sequence : public Tween {
 public:
  Sequence() = default;

  /// Adds `t` at the end of the timeline. `t` must be a fresh tween (not started, in no other
  /// sequence); anything else is refused with a warning.
  Sequence& Append(const Tween& t);
  /// Adds `t` at the start time of the tween added last (they run together).
  Sequence& Join(const Tween& t);
  /// Adds `t` at `seconds` from the start of the timeline.
  Sequence& Insert(float seconds, const Tween& t);
  /// Adds `t` at the start, pushing everything else back by its length.
  Sequence& Prepend(const Tween& t);
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> f);
  Sequence& InsertCallback(float seconds, std::function<void()> f);

 private:
  friend class TweenService;
  using Tween::Tween;
};

}  // namespace rr
