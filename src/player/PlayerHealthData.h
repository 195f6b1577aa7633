// PlayerHealthData: the authored values of the ship's health (assets/player/health.json):
// hit points, the heal cooldown, the post-hit immunity and its blink. Every entry is checked
// at load; a bad file is refused with the file and the entry named.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rr {

struct PlayerHealthData {
  static constexpr const char* FILE = "player/health.json";  // under assets/

  int maxHp = 3;
  float healCooldown = 4.0f;        // seconds
  float immunityTime = 1.2f;        // seconds
  float immunityFlashTime = 0.1f;   // seconds
  float immunityFlashAlpha = 0.4f;  // opacity 0..1

  /// Reads the record from JSON text; `file` names it in the error.
  static std::optional<PlayerHealthData> Parse(std::string_view text, const std::string& file, std::string* error);
  /// Reads `path`; nullopt with `error` set when it is missing or bad.
  static std::optional<PlayerHealthData> Load(const std::string& path, std::string* error);
};

}  // namespace rr
