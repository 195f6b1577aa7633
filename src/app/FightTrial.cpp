#include "app/FightTrial.h"

#include <algorithm>

#include "fight/GameManager.h"
#include "platform/core/ScriptedInput.h"
#include "platform/core/World.h"
#include "player/PlayerHP.h"

namespace rr::app {

long TrialResult::FirstHitFrom(long frame) const {
  for (int i = 0; i < std::min(hitCount, MAX_HITS); ++i)
    if (hitFrames[i] >= frame) return hitFrames[i];
  return frames + 1;
}

TrialResult PlayTrial(const std::string& scene, const TrialRequest& request) {
  TrialResult result;
  // The plan goes through the input script reader, so a trial meets each press exactly as
  // --input would.
  ScriptedInput input;
  std::string error;
  if (!input.Parse(request.plan.ToScript(""), "plan", error)) return result;

  WorldOptions options;
  options.fixedFrameTime = static_cast<float>(PressPlan::FRAME_SECONDS);
  World world(options);
  world.SetInputSource(&input);
  if (!world.LoadSceneNow(scene)) return result;
  const GameManager* fight = world.Find<GameManager>();
  const PlayerHP* ship = world.FindObjectOfType<PlayerHP>();
  if (!fight || !ship) return result;

  result.outcome = TrialResult::Outcome::Undecided;
  int hp = ship->hp;
  while (result.frames < request.frameCap) {
    world.Frame();
    ++result.frames;
    if (ship->hp < hp) {
      if (result.hitCount < TrialResult::MAX_HITS) result.hitFrames[result.hitCount] = result.frames;
      ++result.hitCount;
      const float age = ship->lastHitAttackAge;
      if (age >= 0 && (result.quickestHit < 0 || age < result.quickestHit)) result.quickestHit = age;
    }
    hp = ship->hp;
    if (fight->finished()) {
      result.outcome = fight->playerWon() ? TrialResult::Outcome::Won : TrialResult::Outcome::Lost;
      result.seconds = fight->playerWon() ? fight->levelTime() : fight->LastBossTimeSpent();
      break;
    }
  }
  return result;
}

}  // namespace rr::app
