#include "app/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace rr::app {

namespace {
std::string Ms(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", seconds * 1000.0);
  return text;
}
}  // namespace

std::string FrameStats::Line(double periodSeconds, const std::string& periodName) const {
  std::vector<double> sorted = _seconds;
  std::sort(sorted.begin(), sorted.end());
  const size_t n = sorted.size();
  // Nearest rank: the smallest value at or above that share of the frames.
  auto rank = [&](double share) {
    if (n == 0) return 0.0;
    size_t k = static_cast<size_t>(std::ceil(share * static_cast<double>(n)));
    return sorted[std::clamp<size_t>(k, 1, n) - 1];
  };
  const long over = std::count_if(sorted.begin(), sorted.end(), [&](double s) { return s > periodSeconds; });
  return "frame times (ms, " + std::to_string(n) + " frames): median " + Ms(rank(0.5)) + ", 99th percentile " +
         Ms(rank(0.99)) + ", max " + Ms(n ? sorted.back() : 0.0) + "; " + std::to_string(over) + " over " + periodName +
         " (" + Ms(periodSeconds) + " ms)";
}

}  // namespace rr::app
