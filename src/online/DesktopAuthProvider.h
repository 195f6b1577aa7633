// DesktopAuthProvider: the desktop edition's account service, over the DesktopProfile kept in
// the stored settings: signing in is choosing a display name (the options page, or the
// settings file), signing out forgets it, and the player id and its secret are made on first
// start. There is no store and no play-time service on the desktop: the provider is
// initialized at once, and the store pages open nothing.
#pragma once

#include "online/IAuthProvider.h"

namespace rr {

class DesktopAuthProvider : public IAuthProvider {
 public:
  static constexpr const char* NO_ACCOUNTS = "Desktop sign-in does not support account creation";

  DesktopAuthProvider();

  /// Signs in under `username` as display name (the password is not used); a name that is
  /// refused calls `onFailure` with the reason.
  void SignIn(const std::string& username, const std::string& password, Done onSuccess, Failed onFailure) override;
  void SignOut() override;
  void CreateAccount(const std::string& username, const std::string& password, Done onSuccess,
                     Failed onFailure) override;
  bool IsSignedIn() override;
  bool IsInitialized() override { return true; }
  std::optional<std::string> GetUserId() override;
  std::optional<std::string> GetUsername() override;
  void OpenStore() override {}
  void OpenAdHelp() override {}
  std::string GetSecret() override;
};

}  // namespace rr
