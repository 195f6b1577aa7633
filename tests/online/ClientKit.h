// ClientKit: a World with a LeaderboardClient pointed at a service, a stand-in sign-in, the two
// panels of the leaderboard screen and a row template; settings kept in a temporary folder.
// PumpUntil() runs frames until a condition holds, waiting a few ms on the network between
// frames (a bounded number of times): the game itself never waits.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "online/HttpService.h"
#include "online/LeaderboardClient.h"
#include "online/AuthManager.h"
#include "online/IAuthProvider.h"
#include "online/UI_Leaderboard_Entry.h"
#include "platform/base/Paths.h"
#include "platform/base/Settings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"

namespace rr::test {

/// An account service whose answers a test sets; `fails` makes asking throw, as a store SDK may.
struct FakeSignIn : IAuthProvider {
  bool signedIn = true;
  std::string id = "5";
  std::string name = "ann";
  std::string secret = "fake-player-secret-0001";
  bool fails = false;
  void SignIn(const std::string&, const std::string&, Done, Failed) override {}
  void SignOut() override {}
  void CreateAccount(const std::string&, const std::string&, Done, Failed) override {}
  bool IsSignedIn() override {
    if (fails) throw std::runtime_error("store SDK unavailable");
    return signedIn;
  }
  bool IsInitialized() override { return true; }
  std::optional<std::string> GetUserId() override {
    if (fails) throw std::runtime_error("store SDK unavailable");
    return id;
  }
  std::optional<std::string> GetUsername() override { return name; }
  void OpenStore() override {}
  void OpenAdHelp() override {}
  std::string GetSecret() override { return secret; }
};

/// Settings in a fresh folder for the lifetime of the object.
struct TempSettings {
  std::string dir;
  TempSettings() {
    static int n = 0;
    dir = (std::filesystem::temp_directory_path() /
           ("rimrider_online_" + std::to_string(::getpid()) + "_" + std::to_string(n++)))
              .string();
    std::filesystem::create_directories(dir);
    Paths::SetConfigDir(dir);
    Settings::Reload();
  }
  ~TempSettings() {
    Settings::Reload();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

struct Row {
  std::string name;
  std::string time;
  int rank;
  bool player;
  bool operator==(const Row&) const = default;
};

class ClientKit {
 public:
  explicit ClientKit(const std::string& url, int timeoutSeconds = 5) {
    Settings::SetString(LeaderboardClient::URL_KEY, url);
    Settings::SetInt(LeaderboardClient::TIMEOUT_KEY, timeoutSeconds);
    auto fake = std::make_unique<FakeSignIn>();
    signIn = fake.get();
    world.CreateObject("AuthManager")->AddComponent<AuthManager>()->UseProvider(std::move(fake));
    GameObject* o = world.CreateObject("LeaderboardClient");
    client = o->AddComponent<LeaderboardClient>();
    top = world.CreateObject("TopPanel");
    around = world.CreateObject("AroundPanel");
    row = Template{"LeaderboardRow", [](GameObject& root) { root.AddComponent<UI_Leaderboard_Entry>(); }};
    world.Frame();
  }

  HttpService& http() { return world.Service<HttpService>(); }

  template <class F>
  bool PumpUntil(F done, int maxPolls = 2000) {
    for (int i = 0; i < maxPolls; ++i) {
      if (done()) return true;
      http().WaitForActivity(5);
      world.Frame();
    }
    return done();
  }
  /// Frames until no request is in flight.
  bool Settle() { return PumpUntil([&] { return http().inFlight() == 0; }); }

  /// Fills both panels for `level` and waits for the end of the fill.
  void Fill(int level, int count = 5) {
    completed = failed = 0;
    client->GenericFillLeaderboard(level, count, top, around, row, [&] { ++completed; }, [&] { ++failed; });
    Settle();
    world.Frame();  // rows removed during the fill go at the end of a frame
  }

  static std::vector<Row> Rows(GameObject* panel) {
    std::vector<Row> out;
    for (GameObject* ch : panel->children()) {
      if (ch->destroyPending()) continue;
      auto* e = ch->GetComponent<UI_Leaderboard_Entry>();
      out.push_back({e->username(), e->timeText(), e->rank(), e->isPlayer()});
    }
    return out;
  }
  static std::vector<int> Ranks(GameObject* panel) {
    std::vector<int> out;
    for (const Row& r : Rows(panel)) out.push_back(r.rank);
    return out;
  }

  TempSettings settings;  // first: the client reads the settings when it is created
  World world;
  FakeSignIn* signIn = nullptr;  // owned by the World's AuthManager
  LeaderboardClient* client = nullptr;
  GameObject* top = nullptr;
  GameObject* around = nullptr;
  Template row;
  int completed = 0;
  int failed = 0;
};

}  // namespace rr::test
