/*
 * Keeps copies of a row's texts and rank, leaving the player mark untouched.
 */
#include "online/UI_Leaderboard_Entry.h"

namespace rr {

void UI_Leaderboard_Entry::SetEntry(const std::string& username, const std::string& timeText, int rank) {
  _username = username;
  _timeText = timeText;
  _rank = rank;
}

}  // namespace rr
