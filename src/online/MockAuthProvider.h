// MockAuthProvider: the stand-in account service of tests and design time: always initialized
// and signed in as "123456789" / "MockUser"; every other operation does nothing.
#pragma once

#include "online/IAuthProvider.h"

namespace rr {

class MockAuthProvider : public IAuthProvider {
 public:
  static constexpr const char* USER_ID = "123456789";
  static constexpr const char* USER_NAME = "MockUser";

  void SignIn(const std::string&, const std::string&, Done, Failed) override {}
  void SignOut() override {}
  void CreateAccount(const std::string&, const std::string&, Done, Failed) override {}
  bool IsSignedIn() override { return true; }
  bool IsInitialized() override { return true; }
  std::optional<std::string> GetUserId() override { return USER_ID; }
  std::optional<std::string> GetUsername() override { return USER_NAME; }
  void OpenStore() override {}
  void OpenAdHelp() override {}
  void RetryLogin() {}
  int GetInitCode() const { return 0; }
  int GetLoginCode() const { return 0; }
};

}  // namespace rr
