/*
 * Turns a service answer into one number: the shared envelope reader checks the body first, then
 * Value is looked up separately.
 */
#include "online/ResponseObjectInt.h"

#include "online/ResponseEnvelope.h"
#include "online/UserResponseObject.h"

namespace rr {

std::optional<ResponseObjectInt> ResponseObjectInt::Parse(std::string_view body, std::string* error,
                                                          std::string* warning) {
  std::optional<nlohmann::json> j = ResponseEnvelope::ParseObject(body, error);
  if (!j) return std::nullopt;
  ResponseObjectInt r;
  ResponseEnvelope::ReadEnvelope(*j, r.ContentType, r.SerializerSettings, r.StatusCode);
  auto value = j->find("Value");
  if (value == j->end()) {
    if (warning) *warning = "no Value";
  } else if (!ReadInt32(*value, r.Value)) {
    // ReadInt32 leaves its target alone on failure, so Value stays 0 as with a missing key.
    if (warning) *warning = "Value is not a 32-bit number";
  }
  return r;
}

}  // namespace rr
