// The movement and attack modules the ship can equip, with their stable numbers (they are
// stored in the save file and must never change) and their names (used in logs and in the
// save inspector's JSON).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace rr {

enum class PlayerMovementType : int32_t {
  Classic = 0,
  Dash = 1,
  Ghost = 2,
  Teleport = 3,  // no movement behind it
  Hop = 4,       // no movement behind it
  Reverse = 5,
  Triple = 6,
  Unimplemented = 7,
};

enum class PlayerAttackType : int32_t {
  Classic = 0,
  GutterWhale = 1,
  EnergyLaser = 2,
  Baseball = 3,
  Flurry = 4,
  Juggle = 5,
  Reload = 6,
  Unimplemented = 7,
};

/// The enumeration name of a value ("Dash"), or an empty view for a number outside the enumeration.
std::string_view ToString(PlayerMovementType type);
std::string_view ToString(PlayerAttackType type);
/// The value named `name`, or nullopt.
std::optional<PlayerMovementType> MovementTypeFromString(std::string_view name);
std::optional<PlayerAttackType> AttackTypeFromString(std::string_view name);

}  // namespace rr
