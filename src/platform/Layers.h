// Named layers (0..31) of game objects, used by physics masks, ray casts and cameras. The game
// names its layers once at start-up; unnamed layers have empty names.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

namespace rr::Layers {

/// Gives layer `index` the name `name`.
void Define(int index, const std::string& name);
/// Index of a named layer, or -1.
int NameToLayer(const std::string& name);
/// Name of a layer, or "" when unnamed / out of range.
const std::string& LayerToName(int index);
/// Bit mask of the named layers (unknown names are left out with a warning).
uint32_t GetMask(std::initializer_list<const char*> names);
inline constexpr uint32_t kAll = 0xFFFFFFFFu;

}  // namespace rr::Layers
