/*
 * Sends leaderboard requests built from the component's own fields through the world's
 * HttpService, which answers in a later frame. Both fetch actions meet in FetchRows, whose flag
 * picks the part of the local cache that takes the rows.
 */
#include "online/APITester.h"

#include "online/HttpService.h"
#include "online/ResponseObjectList.h"
#include "online/UserObject.h"
#include "platform/base/Log.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"

namespace rr {

namespace {
constexpr int TIMEOUT_SECONDS = 5;  // seconds per request
constexpr int AROUND_ROWS = 2;      // rows asked around the player
}  // namespace

void APITester::SendRequest() {
  UserObject u{userId, username, time, levelId};
  HttpRequest r;
  r.method = "POST";
  r.url = baseUrl + "/api/SubmitScore";
  r.headers = {"Content-Type: application/json"};
  r.body = u.ToJson();
  r.timeoutSeconds = TIMEOUT_SECONDS;
  // The callback captures nothing, so it does not depend on the tester still existing when the
  // answer comes.
  world().Service<HttpService>().Send(std::move(r), [](const HttpResponse& resp) {
    if (resp.connectionError)
      Log::Error(resp.error);
    else
      Log::Info("Completed!");
  });
}

void APITester::TestTopThree() {
  FetchRows(baseUrl + "/api/GetLeaderboard/" + std::to_string(levelId) + "/Top3", true);
}

void APITester::TestAroundUser() {
  FetchRows(baseUrl + "/api/GetLeaderboard/" + std::to_string(levelId) + "?count=" + std::to_string(AROUND_ROWS) +
                "&userId=" + std::to_string(userId),
            false);
}

void APITester::FetchRows(const std::string& url, bool topThree) {
  HttpRequest r;
  r.url = url;
  r.timeoutSeconds = TIMEOUT_SECONDS;
  // The answer may come after the component was destroyed; the Ref then tests false and the answer
  // is dropped.
  Ref<APITester> self(this);
  world().Service<HttpService>().Send(std::move(r), [self, url, topThree](const HttpResponse& resp) {
    if (!self) return;
    if (resp.connectionError) {
      Log::Error(resp.error);
      return;
    }
    std::string error;
    auto list = ResponseObjectList::Parse(resp.body, &error);
    // An unreadable body leaves the cache as it was.
    if (!list) {
      Log::Warning("Leaderboard answer from " + url + " is not readable: " + error);
      return;
    }
    const float now = static_cast<float>(self->world().time().unscaledTime);
    if (topThree)
      self->_cache.CacheTopThree(list->Value, now);
    else
      self->_cache.CacheAroundUser(list->Value, now);
    // The rows are read back from the cache, not from the parsed list, so the log shows what the
    // cache really holds.
    for (const auto& row : topThree ? self->_cache.GetTopThree() : self->_cache.GetAroundUser())
      Log::Info(row.ToString());
    Log::Warning("Cache updated");
  });
}

}  // namespace rr
