// UI_Leaderboard_Entry: one row of a leaderboard panel on a row template: the name, the time
// text and the rank it shows, and whether it is the player's own row (EnablePanel). The
// leaderboard screen gives it its look; the client only fills it.
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace rr {

class UI_Leaderboard_Entry : public Component {
 public:
  void SetEntry(const std::string& username, const std::string& timeText, int rank);
  /// Marks the row as the player's.
  void EnablePanel() { _isPlayer = true; }

  const std::string& username() const { return _username; }
  const std::string& timeText() const { return _timeText; }
  int rank() const { return _rank; }
  bool isPlayer() const { return _isPlayer; }

 private:
  std::string _username;
  std::string _timeText;
  int _rank = 0;
  bool _isPlayer = false;
};

}  // namespace rr
