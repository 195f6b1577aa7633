#include "online/UserObject.h"

#include <nlohmann/json.hpp>

namespace rr {

std::string UserObject::ToJson() const {
  // ordered_json keeps the keys in the order written.
  nlohmann::ordered_json j;
  j["UserId"] = UserId;
  j["Username"] = Username;
  j["IngameTime"] = IngameTime;
  j["PartitionKey"] = PartitionKey;
  // A display name that is not valid UTF-8 is sent with the bad bytes replaced, never dropped.
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string UserObject::ToString() const {
  return "UserId: " + std::to_string(UserId) + " Username: " + Username +
         " IngameTime: " + std::to_string(IngameTime) + " PartitionKey: " + std::to_string(PartitionKey);
}

}  // namespace rr
