// SignInSource: what the leaderboard client asks of the player's identity: signed in or not,
// the user id (as text, the way store accounts give it) and the display name. The desktop
// profile answers it today; a store sign-in manager can answer it later. Any of the calls may
// throw when the identity cannot be asked; the client treats that as "no id".
#pragma once

#include <string>

namespace rr {

class SignInSource {
 public:
  virtual ~SignInSource() = default;
  virtual bool IsSignedIn() = 0;
  virtual std::string GetUserId() = 0;
  virtual std::string GetUsername() = 0;
  /// The player's secret, sent with every submission so that only this player can change their
  /// rows; empty when the identity has none (nothing proves the submission is the player's).
  virtual std::string GetSecret() { return {}; }
};

}  // namespace rr
