// LeaderboardMobile: the legacy mobile front-end: a score submission and a top-three request
// against its own base address, each logging "Completed!" or the error. Not the one in use.
#pragma once

#include <string>

#include "online/LeaderboardBase.h"
#include "online/UserObject.h"

namespace rr {

class World;

class LeaderboardMobile : public LeaderboardBase<UserObject> {
 public:
  std::string baseUrl;  // deployment setting, no trailing slash
  bool DEBUG = false;   // answers LoggedIn()

  explicit LeaderboardMobile(World& world) : _world(world) {}

  Routine CreateOrFetchUser(std::string) override;
  Routine SendScore(int levelId, UserObject obj) override;
  Routine LoadLeaderboard(int, Ref<LevelNode>) override;
  void GetScoresAroundUser(const std::vector<UserObject>&) override { LeaderboardNotImplemented("LeaderboardMobile", "GetScoresAroundUser"); }
  void GetTop8(int) override { LeaderboardNotImplemented("LeaderboardMobile", "GetTop8"); }
  void GetBottom8(int) override { LeaderboardNotImplemented("LeaderboardMobile", "GetBottom8"); }
  bool LoggedIn() override { return DEBUG; }
  void GetTop3(int levelId) override;
  void GetScoresAroundUser(int, int) override { LeaderboardNotImplemented("LeaderboardMobile", "GetScoresAroundUser"); }

  /// A POST with a JSON body, logging "Completed!" or the error text.
  void Post(const std::string& url, const std::string& bodyJsonString);
  /// Logs each element.
  void GetCallback(const std::vector<std::string>& list);

 private:
  void Request(const std::string& method, const std::string& url, const std::string& body);
  World& _world;
};

}  // namespace rr
