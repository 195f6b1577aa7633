// ReplayVerifier: the verdict on one submitted replay. The recording is hostile input: it is
// read by the game's strict reader in this process, then replayed by the game's own headless
// fight in a child process with limits of its own (address space, CPU time, a wall-clock
// deadline after which it is killed), so a replay that crashes, loops or grows without end
// costs only its own verdict. The verdict is proven when the replay wins the claimed level in
// the claimed time to the millisecond; a recording of another build is unverifiable.
#pragma once

#include <cstddef>

#include "leaderboard/ReplayQueue.h"

namespace rrverify {

struct ReplayLimits {
  double seconds = 10;                   // wall-clock budget of one replay
  size_t memoryBytes = size_t{1} << 30;  // address space of the replay's process
};

class ReplayVerifier {
 public:
  explicit ReplayVerifier(ReplayLimits limits) : _limits(limits) {}
  rrlb::ReplayVerdict Verify(const rrlb::ReplayJob& job) const;

 private:
  ReplayLimits _limits;
};

}  // namespace rrverify
