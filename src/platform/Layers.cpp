/*
 * Keeps one process-wide table of 32 layer names, built on first use with five built-in entries.
 * Lookups scan it by name or index, and masks are built from those lookups.
 */
#include "platform/Layers.h"

#include <array>

#include "platform/Log.h"

namespace rr::Layers {

namespace {
std::array<std::string, 32>& Names() {
  static std::array<std::string, 32> n = [] {
    std::array<std::string, 32> a;
    a[0] = "Default";
    a[1] = "TransparentFX";
    a[2] = "Ignore Raycast";
    a[4] = "Water";
    a[5] = "UI";
    return a;
  }();
  return n;
}
}  // namespace

void Define(int index, const std::string& name) {
  if (index < 0 || index >= 32) {
    Log::Warning("Layer index out of range: " + std::to_string(index));
    return;
  }
  Names()[static_cast<size_t>(index)] = name;
}

// An empty name is refused first, since it would otherwise match the first unnamed slot. With
// duplicate names the lowest index wins.
int NameToLayer(const std::string& name) {
  if (name.empty()) return -1;
  for (size_t i = 0; i < 32; ++i)
    if (Names()[i] == name) return static_cast<int>(i);
  return -1;
}

const std::string& LayerToName(int index) {
  static const std::string empty;
  return (index < 0 || index >= 32) ? empty : Names()[static_cast<size_t>(index)];
}

// "Default" and "UI" with their initial indices 0 and 5 give 0x21.
uint32_t GetMask(std::initializer_list<const char*> names) {
  uint32_t mask = 0;
  for (const char* n : names) {
    int l = NameToLayer(n);
    if (l < 0) Log::Warning(std::string("Unknown layer: ") + n);
    else mask |= 1u << l;
  }
  return mask;
}

}  // namespace rr::Layers
