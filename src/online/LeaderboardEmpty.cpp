#include "online/LeaderboardEmpty.h"

#include <stdexcept>

namespace rr {

void LeaderboardNotImplemented(const char* frontEnd, const char* operation) {
  throw std::logic_error(std::string(frontEnd) + "." + operation + ": not implemented");
}

Routine LeaderboardEmpty::CreateOrFetchUser(std::string) { co_await NextFrame(); }
Routine LeaderboardEmpty::SendScore(int, int) { co_await NextFrame(); }
Routine LeaderboardEmpty::LoadLeaderboard(int, Ref<LevelNode>) { co_await NextFrame(); }

}  // namespace rr
