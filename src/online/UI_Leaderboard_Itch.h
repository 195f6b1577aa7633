// UI_Leaderboard_Itch: the fixed list of leaderboard lines the level select can show beside the
// map: one text per row of a level's cached rows ([0] name, [1] time in ms, [2] rank), the
// player's own row in white, long names cut.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace rr {

class Text;

class UI_Leaderboard_Itch : public Component {
 public:
  static constexpr size_t NAME_CHARS = 9;  // longer names are cut to this many, then "..."

  std::vector<Ref<Text>> timers;

  /// Fills the lines from `times`; lines without a row are emptied.
  void SetTimers(const std::vector<std::vector<std::string>>& times);
  /// One line's text for a row, as the list shows it ("3. ann {61.234}").
  static std::string Line(const std::vector<std::string>& row);
};

}  // namespace rr
