// DesktopProfile: the player's identity on the desktop, standing in for a store account: a
// display name the player sets, a stable random player id made on first start and a random
// secret made with it (which proves to the leaderboard service that a submission is this
// player's), all kept in the stored settings ("profileName", "profileId", "profileSecret"; the
// settings file is readable by its owner only). Without a name the player is not signed in,
// and nothing goes to the leaderboard.
#pragma once

#include <cstdint>
#include <string>


namespace rr {

class DesktopProfile {
 public:
  static constexpr const char* NAME_KEY = "profileName";
  static constexpr const char* ID_KEY = "profileId";
  static constexpr const char* SECRET_KEY = "profileSecret";
  static constexpr size_t SECRET_BYTES = 32;    // random bytes of a new secret (256 bits)
  static constexpr size_t MAX_NAME_BYTES = 64;  // longest display name the service keeps

  /// Makes the player id when the settings have none (or a damaged one), with a new secret.
  /// Returns the id.
  static int32_t EnsurePlayerId();
  /// The player's secret, made when the settings have an id but no secret (a profile from
  /// before secrets; the service then keeps the first one it sees for the id).
  static std::string EnsurePlayerSecret();
  /// Sets the display name (trimmed; an empty name signs the player out). False when the name
  /// is not valid UTF-8, holds control characters or is longer than MAX_NAME_BYTES.
  static bool SetDisplayName(const std::string& name);

  /// A display name and a valid id are stored.
  static bool IsSignedIn();
  static std::string GetUserId();
  static std::string GetUsername();
};

}  // namespace rr
