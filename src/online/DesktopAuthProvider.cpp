#include "online/DesktopAuthProvider.h"

#include "online/DesktopProfile.h"

namespace rr {

DesktopAuthProvider::DesktopAuthProvider() { DesktopProfile::EnsurePlayerId(); }

void DesktopAuthProvider::SignIn(const std::string& username, const std::string&, Done onSuccess, Failed onFailure) {
  if (!username.empty() && DesktopProfile::SetDisplayName(username)) {
    if (onSuccess) onSuccess();
  } else if (onFailure) {
    onFailure(username.empty() ? "A display name is needed to sign in"
                               : "The display name is refused (too long, not UTF-8, or hidden characters)");
  }
}

void DesktopAuthProvider::SignOut() { DesktopProfile::SetDisplayName(""); }

void DesktopAuthProvider::CreateAccount(const std::string&, const std::string&, Done, Failed onFailure) {
  if (onFailure) onFailure(NO_ACCOUNTS);
}

bool DesktopAuthProvider::IsSignedIn() { return DesktopProfile::IsSignedIn(); }

std::optional<std::string> DesktopAuthProvider::GetUserId() {
  if (!DesktopProfile::IsSignedIn()) return std::nullopt;
  return DesktopProfile::GetUserId();
}

std::optional<std::string> DesktopAuthProvider::GetUsername() {
  if (!DesktopProfile::IsSignedIn()) return std::nullopt;
  return DesktopProfile::GetUsername();
}

std::string DesktopAuthProvider::GetSecret() { return DesktopProfile::EnsurePlayerSecret(); }

}  // namespace rr
