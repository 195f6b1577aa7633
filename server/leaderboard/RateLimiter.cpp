#include "leaderboard/RateLimiter.h"

#include <algorithm>
#include <cmath>

namespace rrlb {

int RateLimiter::Take(const std::string& key, Clock::time_point now) {
  if (!enabled()) return 0;
  std::lock_guard lock(_mutex);
  auto [it, fresh] = _buckets.try_emplace(key, Bucket{_rate.burst, now});
  if (fresh && ++_newKeys >= SWEEP_EVERY) {
    _newKeys = 0;
    Sweep(now);
    it = _buckets.try_emplace(key, Bucket{_rate.burst, now}).first;
  }
  Bucket& b = it->second;
  const double earned = std::chrono::duration<double>(now - b.at).count() * _rate.perSecond;
  b.tokens = std::min(_rate.burst, b.tokens + std::max(0.0, earned));
  b.at = now;
  if (b.tokens >= 1) {
    b.tokens -= 1;
    return 0;
  }
  return std::max(1, static_cast<int>(std::ceil((1 - b.tokens) / _rate.perSecond)));
}

void RateLimiter::Sweep(Clock::time_point now) {
  for (auto it = _buckets.begin(); it != _buckets.end();) {
    const double earned = std::chrono::duration<double>(now - it->second.at).count() * _rate.perSecond;
    if (it->second.tokens + earned >= _rate.burst)
      it = _buckets.erase(it);
    else
      ++it;
  }
}

}  // namespace rrlb
