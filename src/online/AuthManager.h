// AuthManager: the game's one way to the player's account: signed in or not, the id and name a
// leaderboard submission goes under (and the secret that proves it), signing in and out, and
// the store's pages. It is the fight's SignInService and the leaderboard client's identity.
//
// One instance lives for the whole run (SingleInstance, kept across scenes). On its first frame
// a routine creates the provider (the desktop one unless another was given), waits until the
// provider says its start-up has finished and then sets Initialized; until then nobody is
// signed in. It keeps nothing of the sign-in state itself: every answer is the provider's.
#pragma once

#include <memory>
#include <string>

#include "fight/FightServices.h"
#include "online/IAuthProvider.h"
#include "platform/core/Routine.h"
#include "platform/core/SingleInstance.h"

namespace rr {

class World;

class AuthManager : public SingleInstance<AuthManager>, public SignInService {
 public:
  std::unique_ptr<IAuthProvider> authProvider;  // null until the first frame

  /// Gives the provider to use instead of the desktop one (tests, other editions); before the
  /// manager's first frame. The manager owns it.
  void UseProvider(std::unique_ptr<IAuthProvider> provider) { _given = std::move(provider); }
  bool Initialized() const { return _initialized; }

  // Each forwards to the provider, with callbacks that do nothing.
  void SignIn(const std::string& username, const std::string& password);
  void SignOut();
  void CreateAccount(const std::string& username, const std::string& password);
  void OpenStore();
  void OpenAdHelp();

  // SignInService: what a submission goes under. Empty texts when nobody is signed in.
  bool IsSignedIn() const override;
  std::string UserId() const override;
  std::string UserName() const override;
  std::string Secret() const override;

  /// Makes the kept-alive manager of this World, unless one exists.
  static void AddTo(World& world);

  void OnCreate() override;
  void OnStart() override;

 private:
  Routine StartProvider();
  template <class T, class F>
  T Ask(F question, T fallback) const;
  std::unique_ptr<IAuthProvider> _given;
  bool _initialized = false;
};

}  // namespace rr
