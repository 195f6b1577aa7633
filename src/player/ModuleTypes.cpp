/*
 * Converts module values to names and back through one table per enumeration, where a name's
 * position is its value. The public functions only pair a type with its table; Name and Parse do
 * the work for both.
 */
#include "player/ModuleTypes.h"

#include <array>
#include <utility>

namespace rr {
namespace {

// Entries must stay in the order of the enumeration's numbers: Ghost is 2 and so comes third. A
// new value needs its name at the matching index.
constexpr std::array<std::string_view, 8> kMovementNames = {"Classic", "Dash",    "Ghost",  "Teleport",
                                                            "Hop",     "Reverse", "Triple", "Unimplemented"};
constexpr std::array<std::string_view, 8> kAttackNames = {"Classic", "GutterWhale", "EnergyLaser", "Baseball",
                                                          "Flurry",  "Juggle",      "Reload",      "Unimplemented"};

template <class E, size_t N>
std::string_view Name(E value, const std::array<std::string_view, N>& names) {
  // Tests the sign before the cast to size_t, so a negative number or one of 8 and above yields an
  // empty view instead of reading outside the table.
  auto i = static_cast<int32_t>(value);
  return i >= 0 && static_cast<size_t>(i) < N ? names[static_cast<size_t>(i)] : std::string_view();
}

template <class E, size_t N>
std::optional<E> Parse(std::string_view name, const std::array<std::string_view, N>& names) {
  // The match is exact and case-sensitive: "Dash" gives index 1, "dash" gives nullopt.
  for (size_t i = 0; i < N; ++i)
    if (names[i] == name) return static_cast<E>(i);
  return std::nullopt;
}

}  // namespace

std::string_view ToString(PlayerMovementType type) { return Name(type, kMovementNames); }
std::string_view ToString(PlayerAttackType type) { return Name(type, kAttackNames); }
std::optional<PlayerMovementType> MovementTypeFromString(std::string_view name) {
  return Parse<PlayerMovementType>(name, kMovementNames);
}
std::optional<PlayerAttackType> AttackTypeFromString(std::string_view name) {
  return Parse<PlayerAttackType>(name, kAttackNames);
}

}  // namespace rr
