// DesktopProfile: the player's identity on the desktop, standing in for a store account: a
// display name the player sets and a stable random player id made on first start, both kept
// in the stored settings ("profileName", "profileId"). Without a name the player is not
// signed in, and nothing goes to the leaderboard.
#pragma once

#include <cstdint>
#include <string>

#include "online/SignInSource.h"

namespace rr {

class DesktopProfile : public SignInSource {
 public:
  static constexpr const char* NAME_KEY = "profileName";
  static constexpr const char* ID_KEY = "profileId";
  static constexpr size_t MAX_NAME_BYTES = 64;  // longest display name the service keeps

  /// Makes the player id when the settings have none (or a damaged one). Returns the id.
  static int32_t EnsurePlayerId();
  /// Sets the display name (trimmed; an empty name signs the player out). False when the name
  /// is not valid UTF-8, holds control characters or is longer than MAX_NAME_BYTES.
  static bool SetDisplayName(const std::string& name);

  bool IsSignedIn() override;
  std::string GetUserId() override;
  std::string GetUsername() override;
};

}  // namespace rr
