// RateLimiter: token buckets by key (a client address, a player id), for the service's
// "slow down" answers. Each key may spend `burst` requests at once and earns `perSecond` back;
// a request over the limit is told how long to wait. Keys whose bucket is full again are
// forgotten, so a flood of addresses cannot grow the table without bound. Thread-safe.
#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace rrlb {

class RateLimiter {
 public:
  using Clock = std::chrono::steady_clock;

  struct Rate {
    double perSecond = 0;  // requests a second earned back; 0 or less: no limit
    double burst = 1;      // requests that may come at once
  };

  explicit RateLimiter(Rate rate) : _rate(rate) {}

  /// Spends one request of `key`'s bucket at `now`. 0 when allowed, else the whole seconds to
  /// wait before the next one would be (the Retry-After value, at least 1).
  int Take(const std::string& key, Clock::time_point now = Clock::now());

  bool enabled() const { return _rate.perSecond > 0; }

 private:
  struct Bucket {
    double tokens;
    Clock::time_point at;
  };
  static constexpr size_t SWEEP_EVERY = 4096;  // new keys between two sweeps of full buckets

  void Sweep(Clock::time_point now);

  Rate _rate;
  std::mutex _mutex;
  std::unordered_map<std::string, Bucket> _buckets;
  size_t _newKeys = 0;
};

}  // namespace rrlb
