#include "platform/core/FramePhaseTimer.h"

#include <cassert>
#include <cstdio>

namespace rr {

const char* const FramePhaseTimer::kPhaseNames[kPhaseCount] = {
    "input", "fixed steps", "first frame", "per frame", "routines",
    "tweens", "late", "layout", "drawing", "destruction", "scene switch",
};

FramePhaseTimer::FramePhaseTimer(Clock clock) : _clock(clock) { assert(clock && "a phase timer needs a clock"); }

void FramePhaseTimer::BeginFrame() {
  _mark = _clock();
  if (_frames == 0) _windowStart = _mark;
}

void FramePhaseTimer::EndPhase(int phase) {
  assert(phase >= 0 && phase < kPhaseCount && "no such frame phase");
  const double now = _clock();
  _sums[phase] += now - _mark;
  _totals[phase] += now - _mark;
  _mark = now;
}

std::string FramePhaseTimer::EndFrame() {
  ++_frames;
  ++_totalFrames;
  if (_mark - _windowStart < kWindowSeconds) return {};
  std::string line = Format(_sums, _frames);
  for (double& s : _sums) s = 0;
  _frames = 0;
  return line;
}

std::string FramePhaseTimer::Format(const double (&seconds)[kPhaseCount], long frames, int decimals) {
  std::string line = "frame phases (ms, avg of " + std::to_string(frames) + " frames): ";
  const double perFrame = frames > 0 ? 1000.0 / static_cast<double>(frames) : 0.0;  // ms per second, over frames
  char number[32];
  for (int i = 0; i < kPhaseCount; ++i) {
    std::snprintf(number, sizeof number, "%.*f", decimals, seconds[i] * perFrame);
    if (i > 0) line += ", ";
    line += kPhaseNames[i];
    line += ' ';
    line += number;
  }
  return line;
}

}  // namespace rr
