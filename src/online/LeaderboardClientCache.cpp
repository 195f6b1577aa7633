/*
 * Stores copies of a level's answers; each new answer replaces the previous one whole and raises a
 * flag that nothing here lowers again.
 */
#include "online/LeaderboardClientCache.h"

namespace rr {

namespace {
constexpr size_t TOP_THREE = 3;  // rows of the top panel
}  // namespace

void LeaderboardClientCache::CacheTopThree(const Rows& rows, float now) {
  // The size test keeps begin() + 3 within range: two rows are copied whole, eight give the first
  // three.
  _topThree.assign(rows.begin(), rows.size() <= TOP_THREE ? rows.end() : rows.begin() + TOP_THREE);
  _topThreeIsCached = true;
  _topThreeCacheTime = now;
}

void LeaderboardClientCache::CacheAroundUser(const Rows& rows, float now) {
  _aroundUser = rows;
  _aroundUserIsCached = true;
  _aroundUserCacheTime = now;
}

void LeaderboardClientCache::CacheTop8(const Rows& rows, float now) {
  _topEight = rows;
  _topEightIsCached = true;
  _topEightCacheTime = now;
}

}  // namespace rr
