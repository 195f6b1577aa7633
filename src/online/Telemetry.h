// Telemetry: after each fight, one anonymous record of it (LevelData) goes to a form endpoint
// as a standard HTML form post. It gives the installation a random identifier the first time
// the game runs (22 characters: a random 128-bit id in base64url), keeps the running fight
// counter, holds the record the fight fills (GameManager::SendTelemetry, through the fight's
// TelemetrySink) and sends it.
//
// One instance lives for the whole run (SingleInstance, kept across scenes). Sending never
// waits: the post goes through the HttpService; its answer is only logged ("Attempt data sent",
// or one line saying why it was not), and nothing is kept or sent again.
//
// Stored settings: "userID" (default "FirstTime"), "roundNumber", and the player's choices
// "telemetryUrl" (the form endpoint, DEFAULT_URL: our own service's collector) and "telemetry"
// (on unless set to false: off means nothing is sent).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "fight/FightServices.h"
#include "online/LevelData.h"
#include "platform/core/SingleInstance.h"

namespace rr {

class World;

class Telemetry : public SingleInstance<Telemetry>, public TelemetrySink {
 public:
  static constexpr const char* USER_ID_SETTING = "userID";
  static constexpr const char* ROUND_NUMBER_SETTING = "roundNumber";
  static constexpr const char* URL_SETTING = "telemetryUrl";
  static constexpr const char* ENABLED_SETTING = "telemetry";
  static constexpr const char* FIRST_TIME = "FirstTime";
  static constexpr const char* DEFAULT_URL = "http://127.0.0.1:8080/telemetry";
  static constexpr int TIMEOUT_SECONDS = 10;  // a post that takes longer is dropped

  LevelData levelData;
  std::string userIDString;     // the installation's identifier
  bool keepTrackingData = true;  // false: nothing is sent
  static std::string userID;    // the last identifier made

  /// Sends the current `levelData` (stores the counter first).
  void SubmitGoogleForm();
  /// A new installation identifier, stored with a counter of 0.
  void GenerateNewUserID();
  /// A 16-byte id as 22 characters: base64 with '-' for '+', '_' for '/', no trailing "==".
  static std::string GUIDToShortString(const std::array<uint8_t, 16>& guid);
  void SavePlayerPrefs();

  /// Makes the kept-alive instance of this World, unless one exists.
  static void AddTo(World& world);

  // The fight's side.
  int32_t RoundNumber() const override { return levelData.roundNumber; }
  void SubmitLevelData(const LevelTelemetry& record) override;

  void OnCreate() override;
  void OnStart() override;

  const std::string& url() const { return _url; }

 private:
  std::string _url = DEFAULT_URL;
};

}  // namespace rr
