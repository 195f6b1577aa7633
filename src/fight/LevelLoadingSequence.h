// LevelLoadingSequence: the level-loading scene ("m_LevelLoadingSequence"). On its first frame
// it shows the equipped modules' icons, puts on the saved palette, plays its cue, names the
// level to play (the saved last attempted level, "Level Name" table) and starts loading that
// level's scene in the background through its PreloadScene, held until LoadLevel() lets it in;
// it also tilts itself a little. A level missing from the level table loads nothing and says so.
//
// The scene's own content decides when to go on: in our scene that is `showTime` seconds after
// the first frame (a negative `showTime` waits for a LoadLevel() call).
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/text/LocalizedText.h"
#include "player/ModuleTypes.h"

namespace rr {

class Image;
class LevelLookup;
class PreloadScene;
class Text;
class TextureSource;
class World;

class LevelLoadingSequence : public Component {
 public:
  static constexpr const char* SCENE = "m_LevelLoadingSequence";
  static constexpr const char* LEVEL_NAME_TABLE = "Level Name";
  static constexpr const char* NO_DATA_WARNING = "Couldn't find DataManager, setting LastAttemptedLevel to 1";
  static constexpr const char* CUE = "KAV_SFX_LevelSelect";  // the cue of a level being chosen
  static constexpr float SHOW_TIME = 1.5f;  // seconds the loading scene shows before the level

  /// The icon pair of one module (the module page's icon and its background).
  struct ModuleIcons {
    PlayerAttackType attackType = PlayerAttackType::Unimplemented;
    PlayerMovementType movementType = PlayerMovementType::Unimplemented;
    const TextureSource* moduleIcon = nullptr;
    const TextureSource* moduleIconBackground = nullptr;
  };

  // Authored.
  LocalizedText levelText;    // the level's name, shown on `levelLabel`
  Ref<Text> levelLabel;
  std::string soundToPlay = CUE;
  std::vector<ModuleIcons> attackInfo;
  std::vector<ModuleIcons> abilityInfo;
  Ref<Image> atkSprite, atkBgSprite, movementSprite, movementBgSprite;
  const LevelLookup* levelDict = nullptr;  // the game's table when unset
  float minRotation = 5;   // degrees
  float maxRotation = 15;  // degrees
  float showTime = SHOW_TIME;  // seconds before LoadLevel(); negative: wait for a call

  /// Lets the loaded level switch in.
  void LoadLevel();

  /// The level this scene loads (after the first frame), and its scene ("" when none).
  int levelId() const { return _levelId; }
  const std::string& sceneName() const { return _sceneName; }

  void OnCreate() override;
  void OnStart() override;

  /// Builds the loading scene: its camera rig, the name and the icons, this sequence.
  static void BuildScene(World& world);

 private:
  void ShowIcons();

  Ref<PreloadScene> _preloadScene;
  int _levelId = 0;
  std::string _sceneName;
};

}  // namespace rr
