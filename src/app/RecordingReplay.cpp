#include "app/RecordingReplay.h"

#include <chrono>
#include <cmath>

#include "app/FightRun.h"
#include "app/GameScenes.h"
#include "app/Options.h"
#include "app/RecordedInput.h"
#include "fight/GameManager.h"
#include "fight/MoveRegistry.h"
#include "online/AdManager.h"
#include "online/AuthManager.h"
#include "platform/audio/AudioDevice.h"
#include "platform/base/Format.h"
#include "platform/core/World.h"
#include "platform/draw/Graphics.h"
#include "presentation/EffectRandom.h"

namespace rr::app {

namespace {
constexpr long kFramesBetweenClockReads = 64;
}

RecordingReplay::Outcome RecordingReplay::Run(const Recording& recording, double wallSeconds) {
  Outcome out;
  out.level = recording.level;
  RegisterGameScenes();
  RegisterGameMoves();
  Options o;
  o.headless = true;
  o.level = recording.level;
  o.god = recording.god;
  std::optional<FightRun> fight = FightRun::Prepare(o, out.error);
  if (!fight) return out;
  fight->setup.forceLoadout = true;
  fight->setup.attack = recording.attack;
  fight->setup.movement = recording.movement;
  fight->setup.restart = recording.restart;
  RegisterFightScene(fight->scene, fight->setup);
  AudioDevice::SetEnabled(false);

  // The same world a headless run of the game makes, without the services that reach out.
  WorldOptions wo;
  wo.seed = recording.seed;
  World world(wo);
  world.Service<Graphics>().SetTarget(nullptr);
  EffectRandom::Shown effectsShown{false};
  world.Register<EffectRandom::Shown>(&effectsShown);
  RecordedInput input(recording);
  world.SetInputSource(&input);
  AuthManager::AddTo(world);
  AdManager::AddTo(world);
  if (!world.LoadSceneNow(fight->scene)) {
    out.error = "cannot load scene " + fight->scene;
    return out;
  }
  const auto start = std::chrono::steady_clock::now();
  for (float step : recording.steps) {
    world.Frame(step);
    ++out.frames;
    const GameManager* manager = world.Find<GameManager>();
    if (manager && manager->finished() && manager->playerWon()) {
      out.won = true;
      out.level = manager->LevelId();
      const double ms = std::trunc(static_cast<double>(manager->levelTime()) * 1000.0);
      out.timeMs = ms >= 0 && ms < 2147483647.0 ? static_cast<int32_t>(ms) : 0;
      return out;
    }
    if (out.frames % kFramesBetweenClockReads == 0 &&
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > wallSeconds) {
      out.error = "over its time budget (" + FloatToString(static_cast<float>(wallSeconds)) + " s) after " +
                  std::to_string(out.frames) + " frames";
      return out;
    }
  }
  return out;
}

}  // namespace rr::app
