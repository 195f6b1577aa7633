// FramePhaseTimer: what each of the eleven phases of World::Frame costs, averaged over windows
// of a few seconds of real time, as one log line per window, and over every frame it timed:
//
//   frame phases (ms, avg of 300 frames): input 0.01, fixed steps 0.00, first frame 0.00, ...
//
// Every World keeps one and feeds it while timing is on: asked for (World::SetPhaseTiming, the
// executable's --stats), or in a development build while logging is on (the window lines go to
// the log). The clock is given (a steady clock in the World, a fake one in tests), so the
// averaging can be checked without timing anything.
#pragma once

#include <string>

namespace rr {

class FramePhaseTimer {
 public:
  static constexpr int kPhaseCount = 11;
  static constexpr double kWindowSeconds = 5.0;  // seconds of real time per log line
  /// The names in the line, in frame order.
  static const char* const kPhaseNames[kPhaseCount];

  /// Seconds on a clock that never goes back.
  using Clock = double (*)();
  explicit FramePhaseTimer(Clock clock);

  /// A frame begins now: the first phase runs from here.
  void BeginFrame();
  /// Phase `phase` (0 to 9, in frame order) ended now; the next one runs from here.
  void EndPhase(int phase);
  /// The frame is over. Once a window of kWindowSeconds has passed since its first frame began,
  /// returns its line and starts the next window; otherwise an empty string.
  std::string EndFrame();

  /// The line for every frame timed so far, windows over or not, to the microsecond.
  std::string TotalLine() const { return Format(_totals, _totalFrames, 3); }
  long totalFrames() const { return _totalFrames; }
  /// Seconds phase `phase` took over every frame timed so far.
  double totalSeconds(int phase) const { return _totals[phase]; }

  /// The line for `frames` frames whose phases took `seconds` in all, `decimals` digits after
  /// the millisecond point.
  static std::string Format(const double (&seconds)[kPhaseCount], long frames, int decimals = 2);

 private:
  Clock _clock;
  double _sums[kPhaseCount] = {};   // this window
  long _frames = 0;
  double _totals[kPhaseCount] = {}; // every frame timed
  long _totalFrames = 0;
  double _windowStart = 0;
  double _mark = 0;  // when the running phase began
};

}  // namespace rr
