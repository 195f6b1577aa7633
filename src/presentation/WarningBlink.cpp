#include "presentation/WarningBlink.h"

#include <algorithm>
#include <functional>

#include "platform/base/Log.h"
#include "platform/base/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Time.h"

namespace rr::Utilities {

std::vector<float> BlinkIntervals(float blinkTime) {
  std::vector<float> d = {0.2f, 0.15f, 0.15f, 0.1f, 0.1f, 0.1f, 0.05f, 0.05f, 0.025f, 0.025f, 0.025f, 0.025f};
  if (blinkTime > BLINK_MAX_SECONDS) blinkTime = BLINK_MAX_SECONDS;
  float remaining = blinkTime - (1.0f + 0.05f);  // NaN fails every test below: base intervals only
  auto addPair = [&](float len) { d.insert(d.end(), {len, len}); };
  while (remaining > 0 && remaining >= 0.1f) {
    if (remaining > 0.6f) { addPair(0.3f); remaining -= 0.6f; }
    if (remaining > 0.4f) { addPair(0.2f); remaining -= 0.4f; }
    if (remaining > 0.2f) { addPair(0.1f); remaining -= 0.2f; }
    if (remaining >= 0.1f && remaining <= 0.2f) {
      addPair(remaining / 2.0f);
      break;
    }
  }
  std::sort(d.begin(), d.end(), std::greater<float>());
  return d;
}

std::vector<BlinkStep> BlinkPlan(float blinkTime) {
  std::vector<float> d = BlinkIntervals(blinkTime);
  std::vector<BlinkStep> steps;
  steps.reserve(d.size());
  float at = d.front();  // the opening pause
  for (size_t i = 1; i < d.size(); ++i) {
    float alpha = (i % 2 == 1) ? BLINK_LOW_ALPHA : BLINK_HIGH_ALPHA;
    steps.push_back({at, alpha, BLINK_FADE_SECONDS});
    at += d[i];
  }
  steps.push_back({at, 1.0f, BLINK_FADE_SECONDS});
  return steps;
}

namespace {

// The blink's routine lives on a stateless object (all its state is in its parameters) rather
// than in a free function: clang 14 cannot compile free coroutine functions with the fuzzing
// instrumentation ("Cannot represent a difference across sections").
struct BlinkPlayer {
  Routine Play(BlinkTarget* sprite, std::vector<BlinkStep> plan) const;
};
constexpr BlinkPlayer kBlinkPlayer{};

// Plays the fades one frame at a time. Several steps due in one frame are taken in order, each
// starting from where the previous one left the sprite.
Routine BlinkPlayer::Play(BlinkTarget* sprite, std::vector<BlinkStep> plan) const {
  float t = 0;
  size_t next = 0;
  float from = sprite->GetOpacity(), to = from, fadeStart = 0, fadeSeconds = 0;
  bool done = false;
  while (!done) {
    while (next < plan.size() && plan[next].at <= t) {
      // Where the running fade had got to when the next one takes over.
      float k = fadeSeconds > 0 ? Mathf::Clamp01((plan[next].at - fadeStart) / fadeSeconds) : 1.0f;
      from = from + (to - from) * k;
      to = plan[next].alpha;
      fadeStart = plan[next].at;
      fadeSeconds = plan[next].fadeSeconds;
      ++next;
    }
    float k = fadeSeconds > 0 ? Mathf::Clamp01((t - fadeStart) / fadeSeconds) : 1.0f;
    sprite->SetOpacity(from + (to - from) * k);
    done = next == plan.size() && k >= 1.0f;
    if (!done) {
      co_await NextFrame();
      t += Time::deltaTime();
    }
  }
}

}  // namespace

RoutineHandle BlinkSequence(Component& sprite, float blinkTime) {
  auto* target = dynamic_cast<BlinkTarget*>(&sprite);
  if (!target) {
    Log::Error("BlinkSequence: the component has no opacity to blink");
    return {};
  }
  if (!sprite.isActiveAndEnabled()) {
    Log::Error("BlinkSequence: the sprite is not active");
    return {};
  }
  return sprite.StartRoutine(kBlinkPlayer.Play(target, BlinkPlan(blinkTime)));
}

}  // namespace rr::Utilities
