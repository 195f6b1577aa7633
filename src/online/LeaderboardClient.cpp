#include "online/LeaderboardClient.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>

#include "online/HttpService.h"
#include "online/ResponseObjectInt.h"
#include "online/ResponseObjectList.h"
#include "online/UI_Leaderboard_Entry.h"
#include "platform/base/Log.h"
#include "platform/base/Settings.h"
#include "platform/base/Version.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "presentation/TimeFormat.h"

namespace rr {

namespace {

// Request paths bring their own leading slash, so all trailing ones go: "base//" becomes "base".
std::string Trimmed(std::string url) {
  while (!url.empty() && url.back() == '/') url.pop_back();
  return url;
}

constexpr size_t MAX_REASON_BYTES = 200;  // of a refusal's text kept in the log

bool HasRow(const LeaderboardClient::Rows& rows, int32_t userId) {
  for (const auto& r : rows)
    if (r.UserId == userId) return true;
  return false;
}

// An answer that is not the JSON we expect counts as no answer: a 500 page, a proxy's HTML or
// garbage must not be cached as an empty leaderboard.
template <class T>
std::optional<T> ParseAnswer(const std::string& body, const std::string& url) {
  std::string error, warning;
  // Parsing ends in one of three ways: nothing plus an error, a value plus a warning, or a plain
  // value. A warning is only logged and the value is still used.
  std::optional<T> r = T::Parse(body, &error, &warning);
  if (!r)
    Log::Warning("Leaderboard answer from " + url + " is not readable: " + error);
  else if (!warning.empty())
    Log::Warning("Leaderboard answer from " + url + ": " + warning);
  return r;
}

}  // namespace

// Can be called repeatedly: when the world already has a client, nothing is added.
void LeaderboardClient::AddTo(World& world) {
  if (world.Find<LeaderboardClient>()) return;
  world.CreateObject("LeaderboardClient")->AddComponent<LeaderboardClient>();
}

void LeaderboardClient::OnCreate() {
  if (!ClaimInstance()) return;
  RegisterAs<ScoreSink>();
  world().KeepAcrossScenes(&gameObject());
  const std::string url = Settings::GetString(URL_KEY, DEFAULT_BASE_URL);
  if (url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0)
    SetBaseUrl(url);
  else
    Log::Warning(std::string("Setting ") + URL_KEY + " is not an http(s) address, using " + DEFAULT_BASE_URL +
                 ": " + url);
  const int timeout = Settings::GetInt(TIMEOUT_KEY, DEFAULT_TIMEOUT_SECONDS);
  if (timeout >= 1 && timeout <= MAX_TIMEOUT_SECONDS)
    requestTimeout = timeout;
  else
    Log::Warning(std::string("Setting ") + TIMEOUT_KEY + " out of range 1.." + std::to_string(MAX_TIMEOUT_SECONDS) +
                 ", using " + std::to_string(DEFAULT_TIMEOUT_SECONDS) + ": " + std::to_string(timeout));
}

void LeaderboardClient::OnStart() {
#ifndef RIMRIDER_DEVELOPMENT_BUILD
  // The design-time identity never reaches a shipped build.
  USE_MOCK_USER = false;
#endif
}

void LeaderboardClient::SetBaseUrl(std::string url) { _baseUrl = Trimmed(std::move(url)); }

float LeaderboardClient::Now() const { return static_cast<float>(world().time().unscaledTime); }

// The limit itself is already stale: an entry exactly CACHE_TIME seconds old is fetched again.
bool LeaderboardClient::Fresh(float stamp) const { return std::fabs(stamp - Now()) < CACHE_TIME; }

// Creates an empty entry on first use. Code that only wants to look uses FindCache, which returns
// null for an unknown level and adds nothing.
LeaderboardClientCache& LeaderboardClient::CacheFor(int levelId) { return _clientCache[levelId]; }

const LeaderboardClientCache* LeaderboardClient::FindCache(int levelId) const {
  auto it = _clientCache.find(levelId);
  return it == _clientCache.end() ? nullptr : &it->second;
}

const SignInService* LeaderboardClient::signIn() const { return world().Find<SignInService>(); }

// ---------------------------------------------------------------------------------------------
// Identity and submission

int32_t LeaderboardClient::GetUserId() {
  if (USE_MOCK_USER) return mockUserId;
  try {
    const SignInService* s = signIn();
    if (!s || !s->IsSignedIn()) return NO_USER_ID;
    const std::string text = s->UserId();
    int32_t id = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
    if (ec != std::errc() || end != text.data() + text.size()) return NO_USER_ID;
    return id;
  } catch (const std::exception&) {
    Log::Warning("Couldn't get user id from AuthManager, using userid -999");
    return NO_USER_ID;
  }
}

// The values are matched by position, so their order must follow the fields of UserObject. The
// other overload then applies the submission rules.
void LeaderboardClient::SendScoreToServer(const ScoreRecord& record) {
  SendScoreToServer(UserObject{record.userId, record.userName, record.inGameTime, record.partitionKey});
}

void LeaderboardClient::SendScoreToServer(const UserObject& userObject) {
  if (!USE_MOCK_USER) {
    bool signedIn = false;
    try {
      signedIn = signIn() && signIn()->IsSignedIn();
    } catch (const std::exception&) {
    }
    if (!signedIn || userObject.UserId != GetUserId()) return;
  }
  if (userObject.IngameTime < MIN_SUBMITTED_TIME) return;
  HttpRequest r;
  r.method = "POST";
  r.url = _baseUrl + "/api/SubmitScore";
  r.headers = {"Content-Type: application/json"};
  // The secret proves the submission is this player's; it is never logged.
  std::string secret;
  try {
    if (signIn()) secret = signIn()->Secret();
  } catch (const std::exception&) {
  }
  if (!secret.empty()) r.headers.push_back("Authorization: Bearer " + secret);
  r.body = userObject.ToJson();
  r.timeoutSeconds = requestTimeout;
  world().Service<HttpService>().Send(std::move(r), [](const HttpResponse& resp) {
    // Nothing else happens with the answer: no retry, no queue. A refusal is not a success:
    // the service's one-line reason goes to the log as an error.
    if (resp.connectionError)
      Log::Error(resp.error);
    else if (resp.status < 200 || resp.status > 299)
      Log::Error("Score not accepted: HTTP " + std::to_string(resp.status) + " " +
                 resp.body.substr(0, std::min(resp.body.find('\n'), MAX_REASON_BYTES)));
    else
      Log::Info("Completed!");
  });
  // The win's recording follows, for the service to prove the time; whatever becomes of it,
  // the score above stands and nothing waits for it.
  if (ReplaySource* replays = world().Find<ReplaySource>()) {
    std::string recording = replays->WinRecording(userObject.PartitionKey);
    if (!recording.empty()) SendReplay(userObject, std::move(recording), secret);
  }
}

void LeaderboardClient::SendReplay(const UserObject& userObject, std::string recording, const std::string& secret) {
  nlohmann::ordered_json body = nlohmann::ordered_json::parse(userObject.ToJson());
  body["Version"] = Version::Number();
  body["Recording"] = std::move(recording);
  HttpRequest r;
  r.method = "POST";
  r.url = _baseUrl + "/api/SubmitReplay";
  r.headers = {"Content-Type: application/json"};
  if (!secret.empty()) r.headers.push_back("Authorization: Bearer " + secret);
  r.body = body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  r.timeoutSeconds = requestTimeout;
  world().Service<HttpService>().Send(std::move(r), [](const HttpResponse& resp) {
    if (resp.connectionError)
      Log::Warning("Replay not sent: " + resp.error);
    else if (resp.status == 404 || resp.status == 501)
      Log::Info("The leaderboard service does not verify replays; the time stays unproven");
    else if (resp.status < 200 || resp.status > 299)
      Log::Warning("Replay not accepted: HTTP " + std::to_string(resp.status) + " " +
                   resp.body.substr(0, std::min(resp.body.find('\n'), MAX_REASON_BYTES)));
    else
      Log::Info("Replay queued for verification");
  });
}

// ---------------------------------------------------------------------------------------------
// Fetch routines

void LeaderboardClient::Get(const std::string& url, std::function<void(bool, const std::string&)> done) {
  HttpRequest r;
  r.url = url;
  r.timeoutSeconds = requestTimeout;
  // The weak reference guards all callers at once: `done` runs only while the client exists, which
  // is why the lambdas passed to Get may capture a bare `this`.
  Weak self(this);
  world().Service<HttpService>().Send(std::move(r), [self, done = std::move(done)](const HttpResponse& resp) {
    if (!self) return;  // the client is gone; nobody is waiting
    // Here `true` means that an HTTP answer came, whatever its status. Error pages are sorted out
    // later, when ParseAnswer fails to read them.
    if (resp.connectionError)
      done(false, resp.error);
    else
      done(true, resp.body);
  });
}

// On a failed request or an unreadable answer the callback is not called at all, so a caller must
// not wait for it to release anything.
void LeaderboardClient::GetTop3(int levelId, RowsCallback callback) {
  const std::string url = _baseUrl + "/api/GetLeaderboard/" + std::to_string(levelId) + "/Top3";
  Get(url, [this, levelId, url, callback](bool ok, const std::string& text) {
    if (!ok) {
      Log::Info(text);
      return;
    }
    Log::Info("Completed!");
    Log::Info(text);
    std::optional<ResponseObjectList> list = ParseAnswer<ResponseObjectList>(text, url);
    if (!list) return;
    LeaderboardClientCache& c = CacheFor(levelId);
    c.CacheTopThree(list->Value, Now());
    if (callback) callback(c.GetTopThree());
  });
}

// Unlike GetTop3 this reports failure, by passing null, because GenericFillLeaderboard has to
// clear its flag and tell its caller. On success the pointer leads into the level's cache, so use
// it within the callback and do not keep it.
void LeaderboardClient::GetTopN(int levelId, MaybeRowsCallback callback) {
  const std::string url =
      _baseUrl + "/api/GetLeaderboard/" + std::to_string(levelId) + "/TopN?count=" + std::to_string(TOP_EIGHT);
  Get(url, [this, levelId, url, callback](bool ok, const std::string& text) {
    if (!ok) {
      Log::Error(text);
      if (callback) callback(nullptr);
      return;
    }
    Log::Info("Found top 8 correctly!");
    std::optional<ResponseObjectList> list = ParseAnswer<ResponseObjectList>(text, url);
    if (!list) {
      if (callback) callback(nullptr);
      return;
    }
    LeaderboardClientCache& c = CacheFor(levelId);
    c.CacheTop8(list->Value, Now());
    if (callback) callback(&c.GetTopEight());
  });
}

// Failure is silent as in GetTop3. On success the rows are cached first and the callback gets the
// cached ones.
void LeaderboardClient::GetAroundUser(int levelId, int count, int userId, RowsCallback callback) {
  const std::string url = _baseUrl + "/api/GetLeaderboard/" + std::to_string(levelId) +
                          "?count=" + std::to_string(count) + "&userId=" + std::to_string(userId);
  Get(url, [this, levelId, url, callback](bool ok, const std::string& text) {
    if (!ok) {
      Log::Info(text);
      return;
    }
    Log::Info("Completed!");
    std::optional<ResponseObjectList> list = ParseAnswer<ResponseObjectList>(text, url);
    if (!list) return;
    LeaderboardClientCache& c = CacheFor(levelId);
    c.CacheAroundUser(list->Value, Now());
    if (callback) callback(c.GetAroundUser());
  });
}

// The callback gets three kinds of answer: true for a nonzero value, false for 0, and nullopt when
// the request failed or the answer could not be read.
void LeaderboardClient::UserExists(int levelId, int userId, ExistsCallback callback) {
  const std::string url =
      _baseUrl + "/api/CheckUserExists/" + std::to_string(levelId) + "/" + std::to_string(userId);
  Get(url, [this, levelId, url, callback](bool ok, const std::string& text) {
    if (!ok) {
      Log::Info(text);
      if (callback) callback(std::nullopt);
      return;
    }
    std::optional<ResponseObjectInt> answer = ParseAnswer<ResponseObjectInt>(text, url);
    if (!answer) {
      if (callback) callback(std::nullopt);
      return;
    }
    // Only makes sure the level has an entry. The yes or no is not stored, so each call asks the
    // service again.
    CacheFor(levelId);
    if (callback) callback(answer->Value != 0);
  });
}

// ---------------------------------------------------------------------------------------------
// Filling the panels

void LeaderboardClient::GenericFillLeaderboard(int levelId, int count, GameObject* containerA, GameObject* containerB,
                                               const Template& rowTemplate, std::function<void()> onComplete,
                                               std::function<void()> onFailure) {
  // A call turned away here runs neither onComplete nor onFailure.
  if (_requestSent) return;
  _requestSent = true;
  // Kept as members because the rows are placed in a later frame, when the answers have come.
  _topContainer = containerA;
  _aroundUserContainer = containerB;
  // Wrapping the optional callbacks lets the later steps call them without testing for empty ones.
  auto complete = [onComplete] { if (onComplete) onComplete(); };
  auto fail = [onFailure] { if (onFailure) onFailure(); };

  const LeaderboardClientCache* cache = FindCache(levelId);
  // Cached rows save only the top-eight request; whether the player has a record is still asked.
  if (cache && cache->TopEightIsCached() && Fresh(cache->TopEightCacheTime())) {
    UserExists(levelId, GetUserId(), [this, levelId, count, rowTemplate, complete, fail](std::optional<bool> a) {
      AnswerExists(levelId, /*fromCache=*/true, a, count, rowTemplate, complete, fail);
    });
    _requestSent = false;
    return;
  }
  // On this path the flag stays set through both requests. It is cleared here when the rows fail
  // to come, otherwise in AnswerExists, so a new exit from this chain has to clear it as well.
  GetTopN(levelId, [this, levelId, count, rowTemplate, complete, fail](const Rows* rows) {
    if (!rows) {
      _requestSent = false;
      fail();
      return;
    }
    UserExists(levelId, GetUserId(), [this, levelId, count, rowTemplate, complete, fail](std::optional<bool> a) {
      AnswerExists(levelId, /*fromCache=*/false, a, count, rowTemplate, complete, fail);
    });
  });
}

void LeaderboardClient::AnswerExists(int levelId, bool fromCache, std::optional<bool> answer, int count,
                                     Template rowTemplate, std::function<void()> onComplete,
                                     std::function<void()> onFailure) {
  // Without a yes or no the layout cannot be chosen, so no rows are placed even though the top
  // eight is at hand.
  if (!answer) {
    _requestSent = false;
    onFailure();
    return;
  }
  // The cache serves both paths, because GetTopN stores fetched rows before it calls back.
  const Rows& topEight = CacheFor(levelId).GetTopEight();
  // There are three layouts. A player within the top eight gets those rows with their own marked;
  // a player with a record further down gets the top three in one panel and the rows around them
  // in the other; a player without a record gets the top eight unmarked.
  if (*answer) {
    Log::Warning(fromCache ? "User exists in leaderboard, populating top 8 from cache"
                           : "User exists in leaderboard, populating top 8 from server");
    if (HasRow(topEight, GetUserId())) {
      PlaceTopEight(topEight, /*markPlayer=*/true, rowTemplate);
    } else {
      if (!fromCache) Log::Warning("User exists but is not within top 8");
      FillTopLeaderboard(levelId, _topContainer.get(), rowTemplate);
      FillAroundLeaderboard(levelId, count, _aroundUserContainer.get(), rowTemplate);
    }
  } else {
    Log::Warning(fromCache ? "User does not exist in leaderboard, filling top 8 from cache"
                           : "User does not exist in leaderboard, filling top 8 from server");
    PlaceTopEight(topEight, /*markPlayer=*/false, rowTemplate);
  }
  // Means that the layout is chosen, not that all rows are visible: the top three and the rows
  // around the player may still be on their way.
  onComplete();
  Log::Warning("Setting request sent to false");
  if (!fromCache) _requestSent = false;
}

void LeaderboardClient::FillTopLeaderboard(int levelId, GameObject* container, const Template& rowTemplate) {
  Log::Info("Filling top users in leaderboard");
  // Three or more live rows mean the panel is already filled; adding again would show them twice.
  if (RowCount(container) > 2) return;
  const LeaderboardClientCache* cache = FindCache(levelId);
  if (cache && cache->TopThreeIsCached() && Fresh(cache->TopThreeCacheTime())) {
    AddRows(cache->GetTopThree(), container, rowTemplate, /*markPlayer=*/false, /*logRows=*/false);
    return;
  }
  Log::Warning("Couldn't find times in cache, getting from server");
  // The panel may be destroyed before the answer comes. The Ref then yields null, which AddRow
  // ignores.
  Ref<GameObject> panel = container;
  GetTop3(levelId, [this, panel, rowTemplate](const Rows& rows) {
    AddRows(rows, panel.get(), rowTemplate, /*markPlayer=*/false, /*logRows=*/true);
    Log::Warning("Cache updated");
  });
}

void LeaderboardClient::FillAroundLeaderboard(int levelId, int count, GameObject* container,
                                              const Template& rowTemplate) {
  if (RowCount(container) >= count) return;
  Ref<GameObject> panel = container;
  // Shared by the cached and the fetched case; `fetched` only decides about the log line.
  auto place = [this, levelId, panel, rowTemplate](const Rows& rows, bool fetched) {
    const int32_t me = GetUserId();
    for (const auto& r : rows) {
      // The rows around the player can be newer than the top eight that lacked them. If they put
      // the player at rank 7, say, both panels are rebuilt from the top eight, and the return
      // keeps the surrounding rows from being added as well.
      if (r.UserId == me && r.Rank < 9) {
        // The player is close enough to the top: show the top eight with them in it.
        FillTop8InclUser(levelId, _topContainer.get(), _aroundUserContainer.get(), rowTemplate);
        return;
      }
    }
    AddRows(rows, panel.get(), rowTemplate, /*markPlayer=*/true, /*logRows=*/true);
    if (fetched) Log::Warning("Cache updated");
  };
  const LeaderboardClientCache* cache = FindCache(levelId);
  if (cache && cache->AroundUserIsCached() && Fresh(cache->AroundUserCacheTime())) {
    place(cache->GetAroundUser(), false);
    return;
  }
  Log::Warning("Couldn't find times in cache, getting from server");
  GetAroundUser(levelId, count, GetUserId(), [place](const Rows& rows) { place(rows, true); });
}

// Both panels are emptied first because PlaceTopEight only appends and would leave the old rows
// above the new ones.
void LeaderboardClient::FillTop8InclUser(int levelId, GameObject* containerA, GameObject* containerB,
                                         const Template& rowTemplate) {
  ClearRows(containerA);
  ClearRows(containerB);
  FillTopNLeaderboard(levelId, containerA, containerB, rowTemplate);
}

void LeaderboardClient::FillTopNLeaderboard(int levelId, GameObject* containerA, GameObject* containerB,
                                            const Template& rowTemplate) {
  // PlaceTopEight reads the panels from these members, not from parameters, so they must be set
  // before either path below.
  _topContainer = containerA;
  _aroundUserContainer = containerB;
  const LeaderboardClientCache* cache = FindCache(levelId);
  if (cache && cache->TopEightIsCached() && Fresh(cache->TopEightCacheTime())) {
    PlaceTopEight(cache->GetTopEight(), /*markPlayer=*/true, rowTemplate);
    return;
  }
  // A failed fetch leaves the panels as they are; nobody is told.
  GetTopN(levelId, [this, rowTemplate](const Rows* rows) {
    if (rows) PlaceTopEight(*rows, /*markPlayer=*/true, rowTemplate);
  });
}

// ---------------------------------------------------------------------------------------------
// Rows on screen

void LeaderboardClient::PlaceTopEight(const Rows& rows, bool markPlayer, const Template& rowTemplate) {
  const int32_t me = markPlayer ? GetUserId() : NO_USER_ID;
  for (const auto& r : rows) {
    // The row's Rank decides the panel, not its place in the list: ranks up to TOP_PANEL_ROWS go
    // to the first panel, later ones to the second.
    GameObject* panel = r.Rank > TOP_PANEL_ROWS ? _aroundUserContainer.get() : _topContainer.get();
    // markPlayer is tested again so that a row whose id happens to equal NO_USER_ID is not marked.
    AddRow(r, panel, rowTemplate, markPlayer && r.UserId == me);
  }
}

// Puts all rows into one panel, whatever their rank, in the order given; PlaceTopEight is the one
// that splits them.
void LeaderboardClient::AddRows(const Rows& rows, GameObject* container, const Template& rowTemplate,
                                bool markPlayer, bool logRows) {
  const int32_t me = markPlayer ? GetUserId() : NO_USER_ID;
  for (const auto& r : rows) {
    AddRow(r, container, rowTemplate, markPlayer && r.UserId == me);
    if (logRows)
      Log::Info(r.Username + ", " + std::to_string(r.IngameTime) + ", " + std::to_string(r.Rank));
  }
}

void LeaderboardClient::AddRow(const UserResponseObject& row, GameObject* container, const Template& rowTemplate,
                               bool mark) {
  if (!container || container->destroyPending()) return;  // the screen went away meanwhile
  GameObject* copy = Instantiate(rowTemplate, container);
  auto* entry = copy->GetComponent<UI_Leaderboard_Entry>();
  if (!entry) {
    Log::Warning("Leaderboard row template has no UI_Leaderboard_Entry: " + rowTemplate.name);
    return;
  }
  // A float holds whole milliseconds exactly up to 16777216, more than four and a half hours, so
  // ordinary times lose nothing in the cast.
  entry->SetEntry(row.Username, Utilities::FormatTimeFromMS(static_cast<float>(row.IngameTime)), row.Rank);
  if (mark) entry->EnablePanel();
}

// Children waiting to be destroyed are left out, so a panel just emptied by ClearRows counts as
// empty and can be filled again at once. A null container counts as 0.
int LeaderboardClient::RowCount(const GameObject* container) {
  if (!container) return 0;
  int n = 0;
  for (const GameObject* ch : container->children())
    if (!ch->destroyPending()) ++n;
  return n;
}

// The loop walks the child list while destroying, so it needs Destroy to leave that list alone
// until later. Children already waiting to be destroyed are skipped, and a null container is
// accepted.
void LeaderboardClient::ClearRows(GameObject* container) {
  if (!container) return;
  for (GameObject* ch : container->children())
    if (!ch->destroyPending()) container->world().Destroy(ch);
}

}  // namespace rr
