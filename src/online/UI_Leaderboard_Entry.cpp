#include "online/UI_Leaderboard_Entry.h"

#include "platform/core/GameObject.h"
#include "platform/text/Text.h"
#include "platform/ui/Image.h"

namespace rr {

void UI_Leaderboard_Entry::SetEntry(const std::string& username, const std::string& timeText, int rank) {
  _username = username;
  _timeText = timeText;
  _rank = rank;
  if (rankField) rankField->SetText(std::to_string(rank));
  if (usernameField) usernameField->SetText(username);
  if (timeField) timeField->SetText(timeText);
  if (!symbol) return;
  const bool medal = rank >= 1 && rank <= 3;
  symbol->gameObject().SetActive(medal);
  if (medal) symbol->color = rank == 1 ? gold : rank == 2 ? silver : bronze;
}

void UI_Leaderboard_Entry::EnablePanel() {
  _isPlayer = true;
  if (panel) panel->SetActive(true);
}

}  // namespace rr
