// ResponseEnvelope: the part of reading a service answer that the list and the number answers
// share: the body as a JSON object (bounded nesting, no exceptions) and the envelope keys.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace rr::ResponseEnvelope {

constexpr int MAX_DEPTH = 16;  // nesting levels an answer may use (ours use 3)

/// The body as a JSON object, or nothing (and `error` set) for anything else.
std::optional<nlohmann::json> ParseObject(std::string_view body, std::string* error);
/// Reads ContentType, SerializerSettings and StatusCode into the given fields when present
/// and of the right type.
void ReadEnvelope(const nlohmann::json& j, std::string& contentType, std::string& serializerSettings,
                  int32_t& statusCode);

}  // namespace rr::ResponseEnvelope
