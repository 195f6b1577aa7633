// UI_Leaderboard_Container: one list of leaderboard rows: the rows under its object and the
// user ids it holds, so a row is not listed twice.
#pragma once

#include <cstdint>
#include <set>

#include "platform/core/Component.h"

namespace rr {

class UI_Leaderboard_Container : public Component {
 public:
  /// Destroys every row under the list (and forgets the ids).
  void Remove();
  bool Contains(int32_t id) const { return _containedEntries.count(id) > 0; }
  void Add(int32_t id) { _containedEntries.insert(id); }

 private:
  std::set<int32_t> _containedEntries;
};

}  // namespace rr
