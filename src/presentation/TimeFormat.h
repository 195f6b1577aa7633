// Time texts of the result screens, the map and the leaderboards: a duration shown as
// "m:ss:fff". The clock of a fight counts seconds; the leaderboard service stores milliseconds.
#pragma once

#include <string>

namespace rr::Utilities {

/// Seconds as "m:ss:fff": whole minutes within the hour (no leading zero), two-digit seconds,
/// three-digit milliseconds, rounded to the nearest millisecond. 75.5 gives "1:15:500". The sign
/// is not shown; a time that is not finite reads "0:00:000".
std::string FormatTime(float time);
/// The same text from a duration in milliseconds (leaderboard times).
std::string FormatTimeFromMS(float time);

}  // namespace rr::Utilities
