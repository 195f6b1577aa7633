// SceneMng: the one scene switcher of the game, on an object kept alive across scene switches.
// It owns the full-screen fade image on that object (a canvas drawn above every other), the
// fade to the overlay and back around a switch (LoadScene), the zoom-into-the-node transition
// from the map to the level-loading scene (LoadLevel) and the direct way there (LoadTutorial).
//
// Every scene that needs it makes one from the "SceneMng" template; the first one of a World
// registers itself (and as the fight's SceneSwitcher) and stays, later copies remove their own
// object. The fades run on real time, so a switch asked for while the game is stopped (a lost
// fight, the pause screen) still plays.
#pragma once

#include <string>

#include "fight/FightServices.h"
#include "platform/core/Object.h"
#include "platform/core/SingleInstance.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace rr {

class GameObject;
class Image;
class World;

class SceneMng : public SingleInstance<SceneMng>, public SceneSwitcher {
 public:
  static constexpr const char* TEMPLATE = "SceneMng";
  static constexpr const char* LOADING_SCENE = "m_LevelLoadingSequence";
  static constexpr const char* MAP_UI_TAG = "UI/Map";
  static constexpr const char* SWITCH_WARNING = "Called SetLowPasFilter()";
  static constexpr int FADE_SORTING_ORDER = 1000;  // above every other canvas
  static constexpr float NODE_CHECKMARK_SHARE = 0.2f;  // of timeToLoadLevel, the checkmark's shrink
  static constexpr float NODE_ROTATION_SHARE = 0.5f;   // of timeToLoadLevel, the copy's turn

  // Authored.
  Ref<Image> fadeImg;            // full-screen overlay of the fades
  std::string levelNodeUi;       // template of the map-node copy of the level transition
  float finalNodeSize = 12;      // the copy's final scale
  float timeToLoadLevel = 1;     // seconds, the level transition
  Easing levelTransitionNodeEase = Ease::InCubic;

  /// Fades to the overlay over `fadeIn` seconds, switches to `sceneName`, fades back over
  /// `fadeOut` seconds (over the new scene).
  void LoadScene(const std::string& sceneName, float fadeIn, float fadeOut) override;
  /// The map-to-level transition from the map node `node`, then the level-loading scene.
  /// `sceneName` is not used: the loading scene reads the last attempted level.
  void LoadLevel(GameObject* node, const std::string& sceneName);
  /// Straight to the level-loading scene.
  void LoadTutorial();

  /// A fade is running.
  bool fading() const { return _fade.active(); }

  void OnCreate() override;

  /// Registers "SceneMng": the kept-alive object with its fade canvas.
  static void RegisterTemplate();
  /// A SceneMng in `world` (a copy of the template, which removes itself if one is there).
  static void AddTo(World& world);

 private:
  Sequence _fade;
};

}  // namespace rr
