// LeaderboardClientCache: what the leaderboard client keeps of one level's answers: the top
// three, the rows around the player and the top eight, each with a cached flag and the time it
// was stored (seconds since start). It decides nothing about freshness: the client compares
// the stamps with its CACHE_TIME.
#pragma once

#include <vector>

#include "online/UserResponseObject.h"

namespace rr {

class LeaderboardClientCache {
 public:
  using Rows = std::vector<UserResponseObject>;

  /// Keeps the first three rows (all of them when there are three or fewer).
  void CacheTopThree(const Rows& rows, float now);
  void CacheAroundUser(const Rows& rows, float now);
  void CacheTop8(const Rows& rows, float now);

  const Rows& GetTopThree() const { return _topThree; }
  bool TopThreeIsCached() const { return _topThreeIsCached; }
  float TopThreeCacheTime() const { return _topThreeCacheTime; }
  const Rows& GetAroundUser() const { return _aroundUser; }
  bool AroundUserIsCached() const { return _aroundUserIsCached; }
  float AroundUserCacheTime() const { return _aroundUserCacheTime; }
  const Rows& GetTopEight() const { return _topEight; }
  bool TopEightIsCached() const { return _topEightIsCached; }
  float TopEightCacheTime() const { return _topEightCacheTime; }

 private:
  Rows _topThree;
  bool _topThreeIsCached = false;
  float _topThreeCacheTime = 0.0f;  // seconds since start
  Rows _aroundUser;
  bool _aroundUserIsCached = false;
  float _aroundUserCacheTime = 0.0f;
  Rows _topEight;
  bool _topEightIsCached = false;
  float _topEightCacheTime = 0.0f;
};

}  // namespace rr
