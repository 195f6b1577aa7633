// UI_Leaderboard_Entry: one row of a leaderboard panel on a row template: the name, the time
// text and the rank it shows, the medal of the first three ranks, and whether it is the
// player's own row (EnablePanel). The row template gives it its texts and pictures; the client
// only fills it. A row without texts (a bare template) just keeps the values.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/draw/Color.h"

namespace rr {

class GameObject;
class Image;
class Text;

class UI_Leaderboard_Entry : public Component {
 public:
  // Authored (the row template).
  Ref<Text> rankField, usernameField, timeField;
  Ref<Image> symbol;       // the medal, shown for ranks 1 to 3
  Ref<GameObject> panel;   // marks the player's own row
  Color gold, silver, bronze;  // the medal's colour by rank

  void SetEntry(const std::string& username, const std::string& timeText, int rank);
  /// Marks the row as the player's.
  void EnablePanel();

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
