// FrameStats: the --stats readout of a run. It keeps how long each frame took to make (the
// World's frame and the present, without the wait that holds a window to the display's
// period), and at exit sums them up in one line: median, 99th percentile (nearest rank) and
// maximum in milliseconds, and how many frames took longer than the period they had (the
// display's refresh period in a window, the fixed frame time headless):
//
//   frame times (ms, 3000 frames): median 2.104, 99th percentile 6.402, max 11.930; 0 over the
//   display's period (16.667 ms)
//
// It owns nothing else: the per-phase line comes from the World's FramePhaseTimer.
#pragma once

#include <string>
#include <vector>

namespace rr::app {

class FrameStats {
 public:
  /// One frame that took `seconds` to make.
  void Add(double seconds) { _seconds.push_back(seconds); }
  size_t count() const { return _seconds.size(); }
  /// The line above, against a period of `periodSeconds` named `periodName`.
  std::string Line(double periodSeconds, const std::string& periodName) const;

 private:
  std::vector<double> _seconds;
};

}  // namespace rr::app
