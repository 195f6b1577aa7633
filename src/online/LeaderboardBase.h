// LeaderboardBase: the pluggable leaderboard front-end behind LeaderboardManager, one abstract
// interface over the kinds of service a build may talk to (T is the element type of its score
// lists). Operations a front-end does not offer throw std::logic_error ("not implemented");
// nothing in the running game calls them. The leaderboard screen's rows come from the
// LeaderboardClient, not from here.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace rr {

class LevelNode;

template <class T>
class LeaderboardBase {
 public:
  virtual ~LeaderboardBase() = default;
  // In slot order.
  virtual Routine CreateOrFetchUser(std::string username) = 0;
  virtual Routine SendScore(int levelId, T obj) = 0;
  /// Fetches a level's rows and, for a front-end that has them, hands them to the node.
  virtual Routine LoadLeaderboard(int levelId, Ref<LevelNode> levelNode) = 0;
  virtual void GetScoresAroundUser(const std::vector<T>& times) = 0;
  virtual void GetTop8(int levelId) = 0;
  virtual void GetBottom8(int levelId) = 0;
  virtual bool LoggedIn() = 0;
  virtual void GetTop3(int levelId) = 0;
  virtual void GetScoresAroundUser(int levelId, int userId) = 0;
};

/// What an operation a front-end leaves out throws.
[[noreturn]] void LeaderboardNotImplemented(const char* frontEnd, const char* operation);

}  // namespace rr
