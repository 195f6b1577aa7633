/*
 * Turns a service answer into leaderboard rows: ResponseEnvelope rejects a body that is no JSON
 * object, then UserResponseObject reads the array's elements one by one.
 */
#include "online/ResponseObjectList.h"

#include "online/ResponseEnvelope.h"

namespace rr {

std::optional<ResponseObjectList> ResponseObjectList::Parse(std::string_view body, std::string* error,
                                                            std::string* warning) {
  std::optional<nlohmann::json> j = ResponseEnvelope::ParseObject(body, error);
  if (!j) return std::nullopt;
  ResponseObjectList r;
  ResponseEnvelope::ReadEnvelope(*j, r.ContentType, r.SerializerSettings, r.StatusCode);
  auto value = j->find("Value");
  if (value == j->end() || !value->is_array()) {
    if (warning) *warning = value == j->end() ? "no Value" : "Value is not a list";
    return r;
  }
  std::string problem;
  r.Value.reserve(std::min(value->size(), MAX_ROWS));
  for (const nlohmann::json& row : *value) {
    // Tested before the push, so exactly 1000 rows pass without a note; a 1001st element ends the
    // loop, and its text replaces an earlier row's problem.
    if (r.Value.size() == MAX_ROWS) {
      problem = "more than " + std::to_string(MAX_ROWS) + " rows";
      break;
    }
    // An unreadable element still becomes a row of defaults, so row positions match the array.
    r.Value.push_back(UserResponseObject::FromJson(row, &problem));
  }
  if (warning && !problem.empty()) *warning = "row field not read: " + problem;
  return r;
}

}  // namespace rr
