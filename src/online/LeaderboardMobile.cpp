#include "online/LeaderboardMobile.h"

#include <nlohmann/json.hpp>

#include "online/HttpService.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/core/World.h"

namespace rr {

void LeaderboardMobile::Request(const std::string& method, const std::string& url, const std::string& body) {
  HttpRequest r;
  r.method = method;
  r.url = url;
  r.body = body;
  if (method == "POST") r.headers.push_back("Content-Type: application/json");
  _world.Service<HttpService>().Send(std::move(r), [](const HttpResponse& a) {
    if (a.connectionError || a.status >= 400) Log::Info(a.connectionError ? a.error : "HTTP " + std::to_string(a.status));
    else Log::Info("Completed!");
  });
}

Routine LeaderboardMobile::CreateOrFetchUser(std::string) {
  LeaderboardNotImplemented("LeaderboardMobile", "CreateOrFetchUser");
  co_return;
}

Routine LeaderboardMobile::SendScore(int, UserObject obj) {
  Post(baseUrl + "/api/SubmitScore", obj.ToJson());
  co_return;
}

Routine LeaderboardMobile::LoadLeaderboard(int, Ref<LevelNode>) {
  LeaderboardNotImplemented("LeaderboardMobile", "LoadLeaderboard");
  co_return;
}

void LeaderboardMobile::GetTop3(int levelId) {
  Request("GET", Format("{0}/api/GetLeaderboard/{1}/Top3", baseUrl, levelId), "");
}

void LeaderboardMobile::Post(const std::string& url, const std::string& bodyJsonString) {
  Request("POST", url, bodyJsonString);
}

void LeaderboardMobile::GetCallback(const std::vector<std::string>& list) {
  for (const std::string& s : list) Log::Info(s);
}

}  // namespace rr
