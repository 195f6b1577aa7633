// LeaderboardClient: the game's side of the online leaderboard. It submits a winning time,
// fetches a level's top three, top eight, the rows around the player and whether the player
// has a time there, keeps every answer in a per-level cache for CACHE_TIME seconds, and fills
// the two panels of the leaderboard screen (the top panel and the panel around the player)
// with rows made from a row template.
//
// One instance lives for the whole run (SingleInstance, kept across scene switches); the live
// one is `Instance`. Requests go through the HttpService and never block a frame: callbacks run
// on the main thread in the frame the answer arrives. A callback whose client or panel has
// been destroyed in the meantime does nothing.
//
// Deployment values come from the stored settings, read at creation:
//   "leaderboardUrl"      base URL, scheme and host, no trailing slash (DEFAULT_BASE_URL)
//   "leaderboardTimeout"  seconds for every request (DEFAULT_TIMEOUT_SECONDS)
// The player's identity is the World's SignInService (AuthManager): without one, or signed out,
// nothing is submitted. A win's recording (the World's ReplaySource) follows its score to
// POST /api/SubmitReplay, for the service to prove the time; a service that does not verify
// replays, or any failure, only costs a log line.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "online/LeaderboardClientCache.h"
#include "fight/FightServices.h"
#include "online/UserObject.h"
#include "online/UserResponseObject.h"
#include "platform/core/Object.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/Template.h"

namespace rr {

/// Also the fight flow's way to the leaderboard: registered as its `ScoreSink`.
class LeaderboardClient : public SingleInstance<LeaderboardClient>, public ScoreSink {
 public:
  using Rows = std::vector<UserResponseObject>;
  using RowsCallback = std::function<void(const Rows&)>;
  /// Gets the list, or nullptr when there is none (connection error, unreadable answer).
  using MaybeRowsCallback = std::function<void(const Rows*)>;
  /// Gets yes or no, or nothing when there is no answer.
  using ExistsCallback = std::function<void(std::optional<bool>)>;

  static constexpr const char* URL_KEY = "leaderboardUrl";
  static constexpr const char* TIMEOUT_KEY = "leaderboardTimeout";
  static constexpr const char* DEFAULT_BASE_URL = "http://127.0.0.1:8080";  // the local service
  static constexpr int DEFAULT_TIMEOUT_SECONDS = 5;                          // seconds
  static constexpr int MAX_TIMEOUT_SECONDS = 60;                             // seconds
  static constexpr int32_t NO_USER_ID = -999;         // the player's id when there is none
  static constexpr int32_t MIN_SUBMITTED_TIME = 6000;  // ms; shorter wins are never sent
  static constexpr int TOP_EIGHT = 8;                  // rows of a first fill
  static constexpr int TOP_PANEL_ROWS = 3;             // ranks that go to the top panel

  /// The live client of the current World (nullptr before one is created): another spelling of `_`.
  static constexpr SingleInstance<LeaderboardClient>::CurrentInstance Instance{};

  float CACHE_TIME = 300.0f;   // seconds a cached list stays fresh
  int requestTimeout = DEFAULT_TIMEOUT_SECONDS;  // seconds, every request
  bool USE_MOCK_USER = false;  // design-time identity instead of the signed-in player
  std::string username;        // the mock user's name
  int32_t mockUserId = 0;      // the mock user's id

  // Requests.
  void GetTop3(int levelId, RowsCallback callback = nullptr);
  void GetTopN(int levelId, MaybeRowsCallback callback = nullptr);
  void GetAroundUser(int levelId, int count, int userId, RowsCallback callback = nullptr);
  void UserExists(int levelId, int userId, ExistsCallback callback);
  /// Submits a winning time (not signed in, another player's id or 5999 ms and less: nothing).
  void SendScoreToServer(const UserObject& userObject);
  /// The player's id, or -999 when there is none.
  int32_t GetUserId();

  // Filling the leaderboard screen's panels (containerA: top, containerB: around the player).
  void GenericFillLeaderboard(int levelId, int count, GameObject* containerA, GameObject* containerB,
                              const Template& rowTemplate, std::function<void()> onComplete,
                              std::function<void()> onFailure);
  void FillTopLeaderboard(int levelId, GameObject* container, const Template& rowTemplate);
  void FillAroundLeaderboard(int levelId, int count, GameObject* container, const Template& rowTemplate);
  void FillTopNLeaderboard(int levelId, GameObject* containerA, GameObject* containerB, const Template& rowTemplate);
  void FillTop8InclUser(int levelId, GameObject* containerA, GameObject* containerB, const Template& rowTemplate);

  /// The level's cache entry, or nullptr when nothing came for it yet.
  const LeaderboardClientCache* FindCache(int levelId) const;
  /// True while a panel fill is in progress.
  bool requestSent() const { return _requestSent; }
  const std::string& baseUrl() const { return _baseUrl; }
  /// Points the client at another service (tests, tools); no trailing slash.
  void SetBaseUrl(std::string url);

  /// Makes the kept-alive client of this World, unless one exists.
  static void AddTo(World& world);

  // The fight flow's side (ScoreSink).
  bool UseMockUser() const override { return USE_MOCK_USER; }
  int32_t MockUserId() const override { return mockUserId; }
  std::string MockUserName() const override { return username; }
  void SendScoreToServer(const ScoreRecord& record) override;

  void OnCreate() override;
  void OnStart() override;

 private:
  using Weak = Ref<LeaderboardClient>;
  float Now() const;
  bool Fresh(float stamp) const;
  LeaderboardClientCache& CacheFor(int levelId);
  const SignInService* signIn() const;
  void Get(const std::string& url, std::function<void(bool ok, const std::string& bodyOrError)> done);
  /// Sends a win's recording to POST /api/SubmitReplay; an answer other than success is logged.
  void SendReplay(const UserObject& userObject, std::string recording, const std::string& secret);
  void AnswerExists(int levelId, bool fromCache, std::optional<bool> answer, int count, Template rowTemplate,
                    std::function<void()> onComplete, std::function<void()> onFailure);
  void PlaceTopEight(const Rows& rows, bool markPlayer, const Template& rowTemplate);
  void AddRows(const Rows& rows, GameObject* container, const Template& rowTemplate, bool markPlayer, bool logRows);
  void AddRow(const UserResponseObject& row, GameObject* container, const Template& rowTemplate, bool mark);
  static int RowCount(const GameObject* container);
  static void ClearRows(GameObject* container);

  std::string _baseUrl = DEFAULT_BASE_URL;
  std::map<int, LeaderboardClientCache> _clientCache;  // level id -> its answers
  bool _requestSent = false;
  Ref<GameObject> _topContainer;
  Ref<GameObject> _aroundUserContainer;
};

}  // namespace rr
