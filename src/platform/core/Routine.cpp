/*
 * Implements ownership of coroutine frames and waiting on other routines. A Routine owns its frame
 * until it is handed to the World; after that, the shared RoutineState tells waiters through its
 * done flag when the routine has ended.
 */
#include "platform/core/Routine.h"

#include <exception>

#include "platform/base/Log.h"
#include "platform/core/World.h"

namespace rr {

void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(e.what());
  } catch (...) {
    Log::Error("A routine failed with an unknown error");
  }
  // A failed routine counts as ended, so one awaiting it is not left waiting forever.
  if (state) state->done = true;
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (_h) _h.destroy();
    _h = o._h;
    o._h = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  if (_h) _h.destroy();
}

bool Routine::await_suspend(Handle awaiting) {
  RoutineState& me = routine_detail::StateOf(awaiting);
  // Returning false resumes the awaiting coroutine at once, here without starting the child.
  if (!me.owner || !me.world) return false;
  RoutineHandle child = me.world->StartRoutine(*me.owner, std::move(*this));
  auto cs = child.state();
  if (!cs || cs->done) return false;  // finished (or refused) at once: carry on without waiting
  me.wait = RoutineState::Wait::Other;
  me.other = cs;
  me.waitFrame = routine_detail::FrameNow(me);
  return true;
}

void RoutineHandle::await_suspend(Routine::Handle awaiting) const {
  RoutineState& me = routine_detail::StateOf(awaiting);
  me.wait = RoutineState::Wait::Other;
  // Shared ownership keeps the done flag readable for as long as this routine waits on it.
  me.other = _s.lock();
  me.waitFrame = routine_detail::FrameNow(me);
}

namespace routine_detail {
RoutineState& StateOf(Routine::Handle h) { return *h.promise().state; }
double ScaledNow(const RoutineState& s) { return s.world->time().time; }
double RealNow(const RoutineState& s) { return s.world->time().unscaledTime; }
long FrameNow(const RoutineState& s) { return s.world->time().frameCount; }
}  // namespace routine_detail

}  // namespace rr
