// SaveJson: the player data as one JSON object, for the save inspector ("rimrider save dump" /
// "rimrider save write"). The 31 fields are keys in declaration order; numbers are JSON
// numbers, strings and booleans as such; each map is an object keyed by the enumeration name
// (module maps) or the decimal number (integer maps), entries in map order.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "progress/PlayerData.h"

namespace rr::SaveJson {

/// The record as compact JSON text.
std::string ToJson(const PlayerData& data);
/// A record from JSON text of that layout; fields left out keep a new player's values. On a
/// wrong type, an unknown field or a bad key returns nullopt and fills `error` naming the field.
std::optional<PlayerData> FromJson(std::string_view text, std::string* error);

}  // namespace rr::SaveJson
