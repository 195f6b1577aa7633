#include "leaderboard/ScoreStore.h"

#include <algorithm>

namespace rrlb {

std::vector<ScoreRow> AroundWindow(std::vector<ScoreRow> above, ScoreRow me, std::vector<ScoreRow> below, int count) {
  std::vector<ScoreRow> out;
  if (count < 1) return out;
  const size_t others = static_cast<size_t>(count - 1);
  // Half above, the rest below; whichever side runs short gives its share to the other.
  size_t takeAbove = std::min(above.size(), others / 2);
  size_t takeBelow = std::min(below.size(), others - takeAbove);
  // With count 7, 8 rows above and 1 below: 3 above, then 1 below, then 5 above, 7 rows with the
  // player.
  takeAbove = std::min(above.size(), others - takeBelow);
  out.reserve(takeAbove + 1 + takeBelow);
  // Runs backwards because above starts with the nearest row.
  for (size_t i = takeAbove; i-- > 0;) {
    above[i].rank = me.rank - static_cast<int32_t>(i) - 1;
    out.push_back(std::move(above[i]));
  }
  out.push_back(me);
  for (size_t i = 0; i < takeBelow; ++i) {
    below[i].rank = me.rank + static_cast<int32_t>(i) + 1;
    out.push_back(std::move(below[i]));
  }
  return out;
}

}  // namespace rrlb

namespace rrlb {

bool SameSecretHash(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  for (size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

}  // namespace rrlb
