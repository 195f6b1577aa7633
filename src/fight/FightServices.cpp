#include "fight/FightServices.h"

#include "platform/base/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

namespace rr {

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
