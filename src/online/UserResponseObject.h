// UserResponseObject: one leaderboard row of a service answer (UserId, Username, IngameTime,
// Rank) and its debug form. Reading a row is reading untrusted input: a key that is missing or
// of the wrong type leaves its field at the default (and says so once per row); unknown keys
// are ignored.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace rr {

struct UserResponseObject {
  int32_t UserId = 0;
  std::string Username;
  int32_t IngameTime = 0;  // best time, milliseconds
  int32_t Rank = 0;        // 1 = best

  /// Reads a row from a JSON value; anything that is not an object gives a default row.
  /// `problem` (if given) receives a description of the first field that could not be read.
  static UserResponseObject FromJson(const nlohmann::json& j, std::string* problem = nullptr);
  /// "UserId: 1 Username: ann IngameTime: 6000 Rank: 1"
  std::string ToString() const;

  bool operator==(const UserResponseObject&) const = default;
};

/// Reads a JSON value as a 32-bit signed integer: true and the value for an integral number
/// in range, false (value untouched) for anything else.
bool ReadInt32(const nlohmann::json& j, int32_t& out);

}  // namespace rr
