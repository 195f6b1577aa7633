// UserObject: the request body of a score submission, as the leaderboard service reads it:
// {"UserId":..,"Username":..,"IngameTime":..,"PartitionKey":..}, keys in that order. It owns
// its JSON text and its debug form; the rules for sending it live in LeaderboardClient.
#pragma once

#include <cstdint>
#include <string>

namespace rr {

struct UserObject {
  int32_t UserId = 0;        // the player's id
  std::string Username;      // the player's display name
  int32_t IngameTime = 0;    // the winning time, milliseconds
  int32_t PartitionKey = 0;  // the level id

  /// The UTF-8 JSON body (keys in the order above).
  std::string ToJson() const;
  /// "UserId: 1 Username: ann IngameTime: 6000 PartitionKey: 3"
  std::string ToString() const;
};

}  // namespace rr
