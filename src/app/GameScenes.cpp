#include "app/GameScenes.h"

#include "app/ArenaScene.h"
#include "app/CreditsScene.h"
#include "app/DemoScene.h"
#include "app/FightScene.h"
#include "app/MapScene.h"
#include "app/StartScenes.h"
#include "fight/LevelLoadingSequence.h"
#include "ui/IntroRoll.h"
#include "ui/IntroVideo.h"
#include "ui/UI_Credits.h"
#include "ui/UI_MainMenu.h"
#include "app/Spin.h"

#include "platform/base/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "presentation/SoundController.h"
#include "platform/core/World.h"

namespace rr::app {

namespace {
// A small scene for checking the engine by itself: a few objects that turn (Spin), and one
// routine that reports the time every second.
class Heartbeat : public Component {
 public:
  void OnStart() override { StartRoutine(Beat()); }
  Routine Beat() {
    for (int i = 1;; ++i) {
      co_await WaitSeconds(1.0f);
      Log::Info("sandbox: " + std::to_string(i) + " s of game time");
    }
  }
};

void BuildSandbox(World& w) {
  GameObject* root = w.CreateObject("Sandbox");
  root->AddComponent<Heartbeat>();
  for (int i = 0; i < 6; ++i) {
    GameObject* g = w.CreateObject("Spinner" + std::to_string(i), root);
    g->transform().SetLocalPosition({static_cast<float>(i) * 2.0f - 5.0f, 0, 0});
    g->AddComponent<Spin>()->degreesPerSecond = 30.0f * static_cast<float>(i + 1);
  }
}
}  // namespace

// A headless run that asks for nothing draws the drawing and interface demo; a player's launch
// takes the road from the intro clip instead (App).
const char* FirstScene() { return "demo"; }

void RegisterGameScenes() {
  if (!Templates::Find(SoundController::TEMPLATE)) SoundController::RegisterTemplate();
  Scenes::Register("empty", [](World&) {});
  Scenes::Register("sandbox", BuildSandbox);
  Scenes::Register("demo", BuildDemoScene);
  Scenes::Register("arena", BuildArenaScene);
  RegisterLevelScenes();
  Scenes::Register(LevelLoadingSequence::SCENE, LevelLoadingSequence::BuildScene);
  Scenes::Register(MAP_SCENE, [](World& w) { BuildMapScene(w); });
  Scenes::Register(UI_Credits::SCENE, [](World& w) { BuildCreditsScene(w); });
  Scenes::Register(IntroVideo::SCENE, BuildIntroVideoScene);
  Scenes::Register(IntroRoll::SCENE, BuildIntroScene);
  Scenes::Register(UI_MainMenu::SCENE, BuildMenuScene);
}

}  // namespace rr::app
