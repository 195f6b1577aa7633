// ResponseObjectList: a service answer whose `Value` is a list of leaderboard rows, plus the
// envelope keys (ContentType, SerializerSettings, StatusCode) that the game reads but does not
// use. Parse() is the response parser for untrusted bodies: it never throws, bounds the number
// of rows it keeps, ignores unknown keys and leaves missing or mistyped keys at their defaults.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "online/UserResponseObject.h"

namespace rr {

struct ResponseObjectList {
  static constexpr size_t MAX_ROWS = 1000;  // rows kept from one answer (the rest are dropped)

  std::string ContentType;
  std::string SerializerSettings;
  int32_t StatusCode = 0;
  std::vector<UserResponseObject> Value;

  /// The answer in `body`, or nothing when the body is not a JSON object (`error` then says
  /// why). A missing or non-list `Value` reads as an empty list, with a note in `warning`.
  static std::optional<ResponseObjectList> Parse(std::string_view body, std::string* error = nullptr,
                                                 std::string* warning = nullptr);
};

}  // namespace rr
