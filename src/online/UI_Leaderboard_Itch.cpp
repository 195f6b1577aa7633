#include "online/UI_Leaderboard_Itch.h"

#include <cstdio>
#include <cstdlib>

#include "online/LeaderboardManager.h"
#include "platform/core/World.h"
#include "platform/text/Text.h"

namespace rr {

std::string UI_Leaderboard_Itch::Line(const std::vector<std::string>& row) {
  if (row.size() < 3) return "";
  std::string name = row[0];
  if (name == "...") return ". . .";
  if (name.size() > NAME_CHARS) name = name.substr(0, NAME_CHARS) + "...";
  const double seconds = std::strtod(row[1].c_str(), nullptr) / 1000.0;
  char time[32];
  std::snprintf(time, sizeof time, "%06.3f", seconds);  // two whole digits at least, three decimals
  return row[2] + ". " + name + " {" + time + "}";
}

void UI_Leaderboard_Itch::SetTimers(const std::vector<std::vector<std::string>>& times) {
  const LeaderboardManager* boards = Find<LeaderboardManager>();
  for (size_t i = 0; i < timers.size(); ++i) {
    Text* line = timers[i].get();
    if (!line) continue;
    if (i >= times.size()) {
      line->SetText("");
      continue;
    }
    const bool mine = boards && !times[i].empty() && times[i][0] == boards->username;
    line->color = mine ? Color::white() : Color::black();
    line->SetText(Line(times[i]));
  }
}

}  // namespace rr
