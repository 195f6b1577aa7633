#include "online/AuthManager.h"

#include "online/DesktopAuthProvider.h"
#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace rr {

void AuthManager::AddTo(World& world) {
  if (world.Find<AuthManager>()) return;
  world.CreateObject("AuthManager")->AddComponent<AuthManager>();
}

void AuthManager::OnCreate() {
  if (!ClaimInstance()) return;
  RegisterAs<SignInService>();
  world().KeepAcrossScenes(&gameObject());
}

void AuthManager::OnStart() { StartRoutine(StartProvider()); }

Routine AuthManager::StartProvider() {
  authProvider = _given ? std::move(_given) : std::make_unique<DesktopAuthProvider>();
  IAuthProvider* provider = authProvider.get();
  // A provider that is ready at once (the desktop's) is ready on this very frame.
  if (!provider->IsInitialized()) co_await WaitUntil([provider] { return provider->IsInitialized(); });
  _initialized = true;
}

void AuthManager::SignIn(const std::string& username, const std::string& password) {
  if (authProvider) authProvider->SignIn(username, password, [] {}, [](const std::string&) {});
}

void AuthManager::SignOut() {
  if (authProvider) authProvider->SignOut();
}

void AuthManager::CreateAccount(const std::string& username, const std::string& password) {
  if (authProvider) authProvider->CreateAccount(username, password, [] {}, [](const std::string&) {});
}

void AuthManager::OpenStore() {
  if (authProvider) authProvider->OpenStore();
}

void AuthManager::OpenAdHelp() {
  if (authProvider) authProvider->OpenAdHelp();
}

// A store SDK may throw when asked: that is "nobody signed in", said once in the log, and never
// an exception in the fight or the leaderboard.
template <class T, class F>
T AuthManager::Ask(F question, T fallback) const {
  if (!_initialized) return fallback;
  try {
    return question(*authProvider);
  } catch (const std::exception&) {
    Log::Warning("Couldn't get user id from AuthManager, using userid -999");
    return fallback;
  }
}

bool AuthManager::IsSignedIn() const {
  return Ask([](IAuthProvider& p) { return p.IsSignedIn(); }, false);
}

std::string AuthManager::UserId() const {
  return Ask([](IAuthProvider& p) { return p.GetUserId().value_or(std::string()); }, std::string());
}

std::string AuthManager::UserName() const {
  return Ask([](IAuthProvider& p) { return p.GetUsername().value_or(std::string()); }, std::string());
}

std::string AuthManager::Secret() const {
  return Ask([](IAuthProvider& p) { return p.GetSecret(); }, std::string());
}

}  // namespace rr
