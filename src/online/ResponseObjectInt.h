// ResponseObjectInt: a service answer whose `Value` is one 32-bit number (the existence
// check: non-zero means yes), plus the unused envelope keys. Parse() reads untrusted bodies
// like ResponseObjectList::Parse: never throws, unknown keys ignored, defaults kept.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rr {

struct ResponseObjectInt {
  std::string ContentType;
  std::string SerializerSettings;
  int32_t StatusCode = 0;
  int32_t Value = 0;

  /// The answer in `body`, or nothing when the body is not a JSON object (`error` says why).
  static std::optional<ResponseObjectInt> Parse(std::string_view body, std::string* error = nullptr,
                                                std::string* warning = nullptr);
};

}  // namespace rr
