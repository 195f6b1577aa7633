// PressPlan: a fight played by pressing the button at chosen frames, the form the level solver
// searches in. A plan is a sorted list of frame numbers (frame 1 is the first frame of the
// run); it reads from and writes to the input script format that --input plays
// (platform/core/ScriptedInput.h), one "tap key Space" line per press, each placed half a
// frame before the end of its frame so that a replay meets it in exactly that frame.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rr::app {

struct PressPlan {
  static constexpr double FRAME_SECONDS = 1.0 / 60.0;  // the fixed frame time plans are played at
  static constexpr long MIN_GAP = 2;                    // frames between presses (a tap lasts one)

  std::vector<long> frames;  // press frames, ascending, MIN_GAP apart

  size_t size() const { return frames.size(); }
  long last() const { return frames.empty() ? 0 : frames.back(); }

  /// The input script of this plan; `note` becomes its comment lines.
  std::string ToScript(const std::string& note) const;
  /// The presses of an input script (key, pointer and pad presses alike); nullopt and `error`
  /// when the script does not parse.
  static std::optional<PressPlan> FromScript(const std::string& text, const std::string& source, std::string& error);

  /// Seconds into the run at which press `i` takes effect (the end of its frame).
  double Seconds(size_t i) const { return static_cast<double>(frames[i]) * FRAME_SECONDS; }

  /// A press at every `interval` seconds from `interval` on, up to `lastFrame`.
  static PressPlan Every(double interval, long lastFrame);
  /// Presses at random gaps of `minGap`..`maxGap` seconds (seeded), up to `lastFrame`.
  static PressPlan Random(uint64_t seed, double minGap, double maxGap, long lastFrame);
  /// This plan with every press moved by its own uniform offset in ±`seconds` (seeded); presses
  /// keep their order and MIN_GAP, and none moves before frame 1.
  PressPlan Jittered(uint64_t seed, double seconds) const;
  /// This plan with press `i` at `frame` (order kept by the caller).
  PressPlan Moved(size_t i, long frame) const;
  /// This plan with a press added at `frame` (kept sorted).
  PressPlan With(long frame) const;
};

}  // namespace rr::app
