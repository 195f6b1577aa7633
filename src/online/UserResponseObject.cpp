/*
 * Reads leaderboard rows from JSON without throwing on wrong types: a field is type-checked before
 * it is converted, and one that is missing or unfit keeps its default.
 */
#include "online/UserResponseObject.h"

#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

namespace rr {

bool ReadInt32(const nlohmann::json& j, int32_t& out) {
  constexpr int64_t lo = std::numeric_limits<int32_t>::min();
  constexpr int64_t hi = std::numeric_limits<int32_t>::max();
  // Unsigned comes first because is_number_integer() is true for unsigned values too:
  // 18446744073709551615 read as int64_t would become -1 and pass the range check.
  if (j.is_number_unsigned()) {
    uint64_t v = j.get<uint64_t>();
    if (v > static_cast<uint64_t>(hi)) return false;
    out = static_cast<int32_t>(v);
    return true;
  }
  if (j.is_number_integer()) {
    int64_t v = j.get<int64_t>();
    if (v < lo || v > hi) return false;
    out = static_cast<int32_t>(v);
    return true;
  }
  // Floating-point numbers end here as well, so 5.0 is refused although it is whole.
  return false;
}

UserResponseObject UserResponseObject::FromJson(const nlohmann::json& j, std::string* problem) {
  UserResponseObject r;
  auto note = [&](const char* what) {
    // Keeps the first problem only; the list parser passes one string for all its rows, so that
    // holds across the whole answer.
    if (problem && problem->empty()) *problem = what;
  };
  if (!j.is_object()) {
    note("a row is not an object");
    return r;
  }
  auto readInt = [&](const char* key, int32_t& field) {
    auto it = j.find(key);
    // An absent key leaves no note.
    if (it == j.end()) return;
    if (!ReadInt32(*it, field)) note(key);
  };
  readInt("UserId", r.UserId);
  readInt("IngameTime", r.IngameTime);
  readInt("Rank", r.Rank);
  if (auto it = j.find("Username"); it != j.end()) {
    if (it->is_string())
      r.Username = it->get<std::string>();
    else
      note("Username");
  }
  return r;
}

std::string UserResponseObject::ToString() const {
  return "UserId: " + std::to_string(UserId) + " Username: " + Username +
         " IngameTime: " + std::to_string(IngameTime) + " Rank: " + std::to_string(Rank);
}

}  // namespace rr
