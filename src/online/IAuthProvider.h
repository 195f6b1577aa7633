// IAuthProvider: what the game asks of the platform's account service: sign in and out, the
// player's id and nickname, and two store pages. AuthManager holds one; the desktop edition's
// is DesktopAuthProvider, tests use MockAuthProvider or their own. Ids and names are "none"
// (nullopt) when nobody is signed in.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace rr {

class IAuthProvider {
 public:
  using Done = std::function<void()>;
  using Failed = std::function<void(const std::string& message)>;

  virtual ~IAuthProvider() = default;
  virtual void SignIn(const std::string& username, const std::string& password, Done onSuccess, Failed onFailure) = 0;
  virtual void SignOut() = 0;
  virtual void CreateAccount(const std::string& username, const std::string& password, Done onSuccess,
                             Failed onFailure) = 0;
  virtual bool IsSignedIn() = 0;
  /// True once the provider's start-up (the play-time service included) has finished.
  virtual bool IsInitialized() = 0;
  /// The account's numeric id as text.
  virtual std::optional<std::string> GetUserId() = 0;
  virtual std::optional<std::string> GetUsername() = 0;
  virtual void OpenStore() = 0;
  virtual void OpenAdHelp() = 0;
  /// The secret that proves a leaderboard submission is this player's (our service keeps the
  /// first one seen for an id); empty when the provider has none.
  virtual std::string GetSecret() { return {}; }
};

}  // namespace rr
