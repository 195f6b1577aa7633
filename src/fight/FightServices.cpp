#include "fight/FightServices.h"

#include <charconv>
#include <cmath>

#include "platform/base/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

namespace rr {

std::optional<ScoreRecord> MakeWinRecord(const ScoreSink& sink, const SignInService* signIn, int32_t levelId,
                                         double fightSeconds) {
  ScoreRecord record;
  if (sink.UseMockUser()) {
    record.userId = sink.MockUserId();
    record.userName = sink.MockUserName();
  } else {
    if (!signIn || !signIn->IsSignedIn()) return std::nullopt;
    // The store's id is decimal text; one that does not read as a 32-bit number is not sent.
    const std::string id = signIn->UserId();
    int32_t parsed = 0;
    auto [end, ec] = std::from_chars(id.data(), id.data() + id.size(), parsed);
    if (id.empty() || ec != std::errc() || end != id.data() + id.size()) {
      Log::Warning("GameManager: the signed-in user id \"" + id + "\" is not a 32-bit number; the time is not sent");
      return std::nullopt;
    }
    record.userId = parsed;
    record.userName = signIn->UserName();
  }
  const double ms = std::trunc(fightSeconds * 1000.0);
  record.inGameTime = ms >= 0 && ms < 2147483647.0 ? static_cast<int32_t>(ms) : 0;
  record.partitionKey = levelId;
  return record;
}


bool SwitchScene(World& world, const std::string& scene, float fadeIn, float fadeOut) {
  // Checked before the fade starts: a switch that fails after the fade would leave the player
  // where they were with the save already changed for the trip.
  if (!Scenes::Exists(scene)) {
    Log::Error("Scene not found: " + scene);
    return false;
  }
  if (SceneSwitcher* scenes = world.Find<SceneSwitcher>()) scenes->LoadScene(scene, fadeIn, fadeOut);
  else world.LoadScene(scene);
  return true;
}

}  // namespace rr
