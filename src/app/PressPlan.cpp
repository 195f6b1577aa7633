#include "app/PressPlan.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <sstream>

#include "platform/core/ScriptedInput.h"

namespace rr::app {

namespace {
// A press frame's place in the script: half a frame before the frame ends.
double ScriptTime(long frame) { return (static_cast<double>(frame) - 0.5) * PressPlan::FRAME_SECONDS; }

bool IsPress(const InputEvent& e) {
  return e.kind == InputEvent::Kind::KeyDown || e.kind == InputEvent::Kind::PointerDown ||
         e.kind == InputEvent::Kind::PadDown;
}
}  // namespace

std::string PressPlan::ToScript(const std::string& note) const {
  std::ostringstream out;
  std::istringstream lines(note);
  for (std::string line; std::getline(lines, line);) out << "# " << line << '\n';
  char buffer[64];
  for (long f : frames) {
    std::snprintf(buffer, sizeof buffer, "%.6f tap key Space\n", ScriptTime(f));
    out << buffer;
  }
  return out.str();
}

std::optional<PressPlan> PressPlan::FromScript(const std::string& text, const std::string& source, std::string& error) {
  ScriptedInput script;
  if (!script.Parse(text, source, error)) return std::nullopt;
  PressPlan plan;
  for (const ScriptedInput::Timed& t : script.events()) {
    if (!IsPress(t.event)) continue;
    // The first frame that ends at or after the event's time.
    long frame = std::max(1L, static_cast<long>(std::ceil(t.time / FRAME_SECONDS - 1e-6)));
    if (!plan.frames.empty() && frame <= plan.frames.back()) frame = plan.frames.back() + 1;
    plan.frames.push_back(frame);
  }
  return plan;
}

PressPlan PressPlan::Every(double interval, long lastFrame) {
  PressPlan plan;
  for (int n = 1;; ++n) {
    long f = std::lround(n * interval / FRAME_SECONDS);
    if (f > lastFrame) break;
    plan.frames.push_back(f);
  }
  return plan;
}

PressPlan PressPlan::Random(uint64_t seed, double minGap, double maxGap, long lastFrame) {
  std::mt19937_64 rng(seed);
  std::uniform_real_distribution<double> gap(minGap, maxGap);
  PressPlan plan;
  double t = 0;
  for (;;) {
    t += gap(rng);
    long f = std::max(plan.last() + MIN_GAP, std::lround(t / FRAME_SECONDS));
    if (f > lastFrame) break;
    plan.frames.push_back(f);
  }
  return plan;
}

PressPlan PressPlan::Jittered(uint64_t seed, double seconds) const {
  std::mt19937_64 rng(seed);
  std::uniform_real_distribution<double> offset(-seconds, seconds);
  PressPlan plan;
  for (long f : frames) {
    long moved = f + std::lround(offset(rng) / FRAME_SECONDS);
    plan.frames.push_back(std::max({1L, moved, plan.last() + MIN_GAP}));
  }
  return plan;
}

PressPlan PressPlan::Moved(size_t i, long frame) const {
  PressPlan plan = *this;
  plan.frames[i] = frame;
  return plan;
}

PressPlan PressPlan::With(long frame) const {
  PressPlan plan = *this;
  plan.frames.insert(std::upper_bound(plan.frames.begin(), plan.frames.end(), frame), frame);
  return plan;
}

}  // namespace rr::app
