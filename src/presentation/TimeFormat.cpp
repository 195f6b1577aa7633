#include "presentation/TimeFormat.h"

#include <cmath>
#include <cstdio>

namespace rr::Utilities {

namespace {

std::string FormatMilliseconds(double ms) {
  if (!std::isfinite(ms)) return "0:00:000";
  // Rounded to the nearest millisecond, then split into the parts shown. Only the minutes within
  // the hour are shown; fmod keeps this exact and safe for any magnitude.
  double total = std::floor(std::fabs(ms) + 0.5);
  int millis = static_cast<int>(std::fmod(total, 1000.0));
  int seconds = static_cast<int>(std::fmod(std::floor(total / 1000.0), 60.0));
  int minutes = static_cast<int>(std::fmod(std::floor(total / 60000.0), 60.0));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d:%02d:%03d", minutes, seconds, millis);
  return buf;
}

}  // namespace

std::string FormatTime(float time) { return FormatMilliseconds(static_cast<double>(time) * 1000.0); }

std::string FormatTimeFromMS(float time) { return FormatMilliseconds(static_cast<double>(time)); }

}  // namespace rr::Utilities
