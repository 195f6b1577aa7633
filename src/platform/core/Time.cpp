/*
 * Reads and sets the clock of the current World, so one must be current at each call.
 */
#include "platform/core/Time.h"

#include "platform/base/Log.h"
#include "platform/core/World.h"

namespace rr::Time {

namespace {
TimeState& T() { return World::Current().time(); }
}

// Code that multiplies by deltaTime thus works unchanged in fixed steps.
float deltaTime() { return T().inFixedStep ? T().fixedDeltaTime : T().deltaTime; }
float unscaledDeltaTime() { return T().unscaledDeltaTime; }
float timeScale() { return T().timeScale; }
void SetTimeScale(float scale) {
  // Written as a negation so that NaN, which fails the comparison, is refused too.
  if (!(scale >= 0.0f)) {
    Log::Warning("Time scale must be 0 or more; ignored");
    return;
  }
  T().timeScale = scale;
}
float time() { return static_cast<float>(T().time); }
float unscaledTime() { return static_cast<float>(T().unscaledTime); }
float realtimeSinceStartup() { return static_cast<float>(T().unscaledTime); }
float fixedDeltaTime() { return T().fixedDeltaTime; }
long frameCount() { return T().frameCount; }

}  // namespace rr::Time
