#include "online/ResponseEnvelope.h"

#include "online/UserResponseObject.h"

namespace rr::ResponseEnvelope {

namespace {
void Set(std::string* out, std::string text) {
  if (out) *out = std::move(text);
}
}  // namespace

std::optional<nlohmann::json> ParseObject(std::string_view body, std::string* error) {
  // Refuse deep nesting before building anything: the answers we expect are three levels
  // deep, and a hostile body of a million brackets should cost a scan, not a tree.
  int depth = 0;
  bool inString = false, escaped = false;
  for (char c : body) {
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') inString = true;
    else if (c == '[' || c == '{') {
      if (++depth > MAX_DEPTH) {
        Set(error, "nested deeper than " + std::to_string(MAX_DEPTH) + " levels");
        return std::nullopt;
      }
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  nlohmann::json j = nlohmann::json::parse(body, nullptr, /*allow_exceptions=*/false);
  if (j.is_discarded()) {
    Set(error, "not JSON");
    return std::nullopt;
  }
  if (!j.is_object()) {
    Set(error, "not a JSON object");
    return std::nullopt;
  }
  return j;
}

void ReadEnvelope(const nlohmann::json& j, std::string& contentType, std::string& serializerSettings,
                  int32_t& statusCode) {
  if (auto it = j.find("ContentType"); it != j.end() && it->is_string()) contentType = it->get<std::string>();
  if (auto it = j.find("SerializerSettings"); it != j.end() && it->is_string())
    serializerSettings = it->get<std::string>();
  if (auto it = j.find("StatusCode"); it != j.end()) ReadInt32(*it, statusCode);
}

}  // namespace rr::ResponseEnvelope
