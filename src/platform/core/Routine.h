// Timed routines: C++20 coroutines that wait for seconds, real seconds, a condition, the next
// frame or another routine. Write one as a member function returning Routine:
//
//   Routine Blink() {
//     for (int i = 0; i < 3; ++i) { Show(false); co_await WaitSeconds(0.1f); Show(true); co_await NextFrame(); }
//   }
//   ... StartRoutine(Blink());
//
// The World resumes routines once per frame, after the per-frame calls. Every wait lasts at
// least until the next frame. A routine belongs to the component that started it and stops
// (its coroutine frame destroyed) when that component is disabled, deactivated or destroyed.
// Awaiting a Routine value starts it as a routine of the same owner and waits for it to end.
#pragma once

#include <coroutine>
#include <functional>
#include <memory>

namespace rr {

class Component;
class World;
struct RoutineState;

/// The return type of a routine coroutine. Move-only; starting it hands it to the World.
class Routine {
 public:
  struct promise_type {
    RoutineState* state = nullptr;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : _h(h) {}
  Routine(Routine&& o) noexcept : _h(o._h) { o._h = nullptr; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  /// Gives up ownership of the coroutine (the World takes it).
  Handle Release() {
    Handle h = _h;
    _h = nullptr;
    return h;
  }
  bool valid() const { return static_cast<bool>(_h); }

  // Awaiting a routine starts it under the same owner and waits until it ends.
  bool await_ready() const noexcept { return !_h; }
  bool await_suspend(Handle awaiting);
  void await_resume() const noexcept {}

 private:
  Handle _h;
};

/// What a running routine is waiting for. Filled by the awaitables below.
struct RoutineState {
  enum class Wait { Frame, Seconds, Realtime, Until, Other };
  Routine::Handle handle;
  Component* owner = nullptr;
  World* world = nullptr;
  Wait wait = Wait::Frame;
  long waitFrame = 0;                      // frame in which the wait began
  double deadline = 0;                     // for Seconds (scaled) / Realtime (real)
  std::function<bool()> until;             // for Until
  std::shared_ptr<RoutineState> other;     // for Other: the routine being awaited
  bool done = false;                       // ran to its end, failed or was stopped
  bool running = false;                    // inside resume() right now
};

/// A started routine; lets its owner stop it or others ask whether it still runs.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineState> s) : _s(std::move(s)) {}
  bool running() const {
    auto s = _s.lock();
    return s && !s->done;
  }
  std::shared_ptr<RoutineState> state() const { return _s.lock(); }
  // Awaiting a handle waits until that routine ends.
  bool await_ready() const noexcept { return !running(); }
  void await_suspend(Routine::Handle awaiting) const;
  void await_resume() const noexcept {}

 private:
  std::weak_ptr<RoutineState> _s;
};

namespace routine_detail {
RoutineState& StateOf(Routine::Handle h);
double ScaledNow(const RoutineState& s);
double RealNow(const RoutineState& s);
long FrameNow(const RoutineState& s);
}  // namespace routine_detail

/// Waits `seconds` of scaled game time (stands still while the time scale is 0).
struct WaitSeconds {
  float seconds;
  explicit WaitSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    auto& s = routine_detail::StateOf(h);
    s.wait = RoutineState::Wait::Seconds;
    s.deadline = routine_detail::ScaledNow(s) + seconds;
    s.waitFrame = routine_detail::FrameNow(s);
  }
  void await_resume() const noexcept {}
};

/// Waits `seconds` of real time (runs while the game is frozen).
struct WaitRealtime {
  float seconds;
  explicit WaitRealtime(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    auto& s = routine_detail::StateOf(h);
    s.wait = RoutineState::Wait::Realtime;
    s.deadline = routine_detail::RealNow(s) + seconds;
    s.waitFrame = routine_detail::FrameNow(s);
  }
  void await_resume() const noexcept {}
};

/// Waits until `condition` holds (checked once per frame, from the next frame on).
struct WaitUntil {
  std::function<bool()> condition;
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) {
    auto& s = routine_detail::StateOf(h);
    s.wait = RoutineState::Wait::Until;
    s.until = std::move(condition);
    s.waitFrame = routine_detail::FrameNow(s);
  }
  void await_resume() const noexcept {}
};

/// Waits while `condition` holds.
inline WaitUntil WaitWhile(std::function<bool()> condition) {
  return WaitUntil([c = std::move(condition)] { return !c(); });
}

/// Waits for the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    auto& s = routine_detail::StateOf(h);
    s.wait = RoutineState::Wait::Frame;
    s.waitFrame = routine_detail::FrameNow(s);
  }
  void await_resume() const noexcept {}
};

}  // namespace rr
