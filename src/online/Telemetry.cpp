#include "online/Telemetry.h"

#include <random>

#include "online/HttpService.h"
#include "platform/base/Log.h"
#include "platform/base/Settings.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace rr {

std::string Telemetry::userID;

void Telemetry::AddTo(World& world) {
  if (world.Find<Telemetry>()) return;
  world.CreateObject("Telemetry")->AddComponent<Telemetry>();
}

void Telemetry::OnCreate() {
  if (!ClaimInstance()) return;
  RegisterAs<TelemetrySink>();
  world().KeepAcrossScenes(&gameObject());
}

void Telemetry::OnStart() {
  const std::string url = Settings::GetString(URL_SETTING, DEFAULT_URL);
  if (url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0)
    _url = url;
  else
    Log::Warning(std::string("Setting ") + URL_SETTING + " is not an http(s) address, using " + DEFAULT_URL + ": " +
                 url);
  keepTrackingData = Settings::GetString(ENABLED_SETTING, "true") != "false";

  userIDString = Settings::GetString(USER_ID_SETTING, FIRST_TIME);
  if (userIDString == FIRST_TIME) {
    GenerateNewUserID();
    levelData.roundNumber = 0;
  } else {
    levelData.roundNumber = Settings::GetInt(ROUND_NUMBER_SETTING, 0);
  }
  levelData.userID = userIDString;
  levelData.levelID = 1;
  levelData.remainingUserHp = 3;
}

void Telemetry::GenerateNewUserID() {
  // The system's randomness, not rr::Random (seeded for repeatable runs: every installation
  // would get the same id).
  std::random_device device;
  std::array<uint8_t, 16> guid{};
  for (uint8_t& b : guid) b = static_cast<uint8_t>(device() & 0xFF);
  guid[6] = static_cast<uint8_t>((guid[6] & 0x0F) | 0x40);  // a version 4 UUID
  guid[8] = static_cast<uint8_t>((guid[8] & 0x3F) | 0x80);
  userIDString = GUIDToShortString(guid);
  userID = userIDString;
  Settings::SetStrings({{USER_ID_SETTING, userIDString}, {ROUND_NUMBER_SETTING, std::to_string(0)}});
  SavePlayerPrefs();
}

std::string Telemetry::GUIDToShortString(const std::array<uint8_t, 16>& guid) {
  static constexpr char B64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  std::string out;
  // 16 bytes: five whole groups of three, then one byte (whose "==" padding is left off).
  for (size_t i = 0; i + 2 < guid.size(); i += 3) {
    const uint32_t v = (uint32_t{guid[i]} << 16) | (uint32_t{guid[i + 1]} << 8) | guid[i + 2];
    for (int s = 18; s >= 0; s -= 6) out += B64[(v >> s) & 63];
  }
  const uint32_t last = guid[15];
  out += B64[last >> 2];
  out += B64[(last & 3) << 4];
  return out;
}

void Telemetry::SavePlayerPrefs() { Settings::Save(); }

void Telemetry::SubmitLevelData(const LevelTelemetry& record) {
  levelData.levelID = record.levelID;
  levelData.roundNumber = record.roundNumber;
  levelData.damageDone = record.damageDone;
  levelData.roundTimeLength = record.roundTimeLength;
  levelData.bossKilled = record.bossKilled ? 1 : 0;
  levelData.remainingUserHp = record.remainingUserHp;
  levelData.restarted = record.restarted ? 1 : 0;
  SubmitGoogleForm();
}

void Telemetry::SubmitGoogleForm() {
  Settings::SetInt(ROUND_NUMBER_SETTING, levelData.roundNumber);
  SavePlayerPrefs();
  if (!keepTrackingData) return;
  HttpRequest r;
  r.method = "POST";
  r.url = _url;
  r.headers = {"Content-Type: application/x-www-form-urlencoded"};
  r.body = levelData.ToForm();
  r.timeoutSeconds = TIMEOUT_SECONDS;
  world().Service<HttpService>().Send(std::move(r), [](const HttpResponse& resp) {
    // The record is anonymous and not kept: a failed post is one log line and nothing more.
    if (resp.connectionError)
      Log::Warning("Telemetry not sent: " + resp.error);
    else if (resp.status < 200 || resp.status > 299)
      Log::Warning("Telemetry not sent: HTTP " + std::to_string(resp.status));
    else
      Log::Info("Attempt data sent");
  });
}

}  // namespace rr
