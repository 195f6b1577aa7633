// APITester: a developer component for trying the leaderboard service by hand: its fields name
// a service, a player, a time and a level; its actions submit that record, fetch the level's top
// three or the two rows around the player (caching them, logging each row's debug form, then
// "Cache updated"). Not placed in any shipped scene.
#pragma once

#include <cstdint>
#include <string>

#include "online/LeaderboardClientCache.h"
#include "platform/core/Component.h"

namespace rr {

class APITester : public Component {
 public:
  std::string baseUrl = "http://127.0.0.1:8080";
  std::string username;
  int32_t userId = 0;
  int32_t time = 0;  // milliseconds
  int32_t levelId = 0;

  /// Submits {userId, username, time, levelId} as it stands (no submission rules: a test tool).
  void SendRequest();
  void TestTopThree();
  /// The 2 rows around `userId`.
  void TestAroundUser();
  /// Does nothing (kept for the test controls that name it).
  void TestUserExists() {}

  const LeaderboardClientCache& cache() const { return _cache; }

 private:
  void FetchRows(const std::string& url, bool topThree);
  LeaderboardClientCache _cache;
};

}  // namespace rr
