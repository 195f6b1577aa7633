// LeaderboardItch: the web-portal front-end, kept for its identity fields; none of its
// operations is implemented.
#pragma once

#include <string>

#include "online/LeaderboardBase.h"

namespace rr {

class LeaderboardItch : public LeaderboardBase<int> {
 public:
  static constexpr const char* BASE_URL = "";  // deployment setting: none in this edition
  std::string uuid;
  std::string username;
  bool loggedIn = false;

  Routine CreateOrFetchUser(std::string) override { LeaderboardNotImplemented("LeaderboardItch", "CreateOrFetchUser"); }
  Routine SendScore(int, int) override { LeaderboardNotImplemented("LeaderboardItch", "SendScore"); }
  Routine LoadLeaderboard(int, Ref<LevelNode>) override { LeaderboardNotImplemented("LeaderboardItch", "LoadLeaderboard"); }
  void GetScoresAroundUser(const std::vector<int>&) override { LeaderboardNotImplemented("LeaderboardItch", "GetScoresAroundUser"); }
  void GetTop8(int) override { LeaderboardNotImplemented("LeaderboardItch", "GetTop8"); }
  void GetBottom8(int) override { LeaderboardNotImplemented("LeaderboardItch", "GetBottom8"); }
  bool LoggedIn() override { return loggedIn; }
  void GetTop3(int) override { LeaderboardNotImplemented("LeaderboardItch", "GetTop3"); }
  void GetScoresAroundUser(int, int) override { LeaderboardNotImplemented("LeaderboardItch", "GetScoresAroundUser"); }
};

}  // namespace rr
