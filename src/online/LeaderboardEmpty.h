// LeaderboardEmpty: the front-end in use. Its routines wait one frame and end; it is never
// logged in and never gives a node any rows.
#pragma once

#include "online/LeaderboardBase.h"

namespace rr {

class LeaderboardEmpty : public LeaderboardBase<int> {
 public:
  bool loggedIn = false;

  Routine CreateOrFetchUser(std::string username) override;
  Routine SendScore(int levelId, int obj) override;
  Routine LoadLeaderboard(int levelId, Ref<LevelNode> levelNode) override;
  void GetScoresAroundUser(const std::vector<int>&) override { LeaderboardNotImplemented("LeaderboardEmpty", "GetScoresAroundUser"); }
  void GetTop8(int) override { LeaderboardNotImplemented("LeaderboardEmpty", "GetTop8"); }
  void GetBottom8(int) override { LeaderboardNotImplemented("LeaderboardEmpty", "GetBottom8"); }
  bool LoggedIn() override { return loggedIn; }
  void GetTop3(int) override { LeaderboardNotImplemented("LeaderboardEmpty", "GetTop3"); }
  void GetScoresAroundUser(int, int) override { LeaderboardNotImplemented("LeaderboardEmpty", "GetScoresAroundUser"); }
};

}  // namespace rr
