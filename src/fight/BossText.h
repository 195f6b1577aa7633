// BossText: the "BossText" move: a line of boss text above the player's health bar. On its first
// frame it centres itself horizontally just above the HUD object tagged "UI/PlayerHP" (anchored
// as that bar is), binds its text to the table "Boss Text" under the key `text`, and plays one
// sequence: the text and its half-transparent background fade in over 0.3 s, fade out over
// 1 s from `activeTime`, and the object removes itself at the end. While it shows, the end of
// the fight (GameManager::onGameFinished) removes it at once. Its copies live under the HUD
// root, so clearing the attacks keeps them.
#pragma once

#include <string>

#include "fight/EnemyBase.h"
#include "enemies/EnemyAttack.h"
#include "platform/core/Object.h"
#include "platform/text/LocalizedText.h"
#include "platform/tween/Tween.h"

namespace rr {

class Image;
class Text;

class BossText : public EnemyAttack {
 public:
  static constexpr const char* TABLE = "Boss Text";
  static constexpr float FADE_IN_TIME = 0.3f;   // seconds
  static constexpr float FADE_OUT_TIME = 1.0f;  // seconds
  static constexpr float ROW_GAP = 8.0f;          // canvas units between the health bar and the text
  static constexpr float BACKGROUND_ALPHA = 0.5f;  // the box behind the text never hides the arena

  std::string text;      // the localization key
  float activeTime = 0;  // seconds from the start until the fade-out begins
  Ref<EnemyBase> attachedEnemy;  // handed over by the timeline; not read
  // Authored on the template.
  Ref<Text> textDisplay;
  Ref<Image> background;
  LocalizedText localizedText;

  /// Removes the text at once (the end of the fight, or a clear that reaches it).
  void KillAttack(KilledFrom from) override;
  void OnContactEnter(Collider2D&) override {}
  /// While it shows, the end of the fight removes it.
  bool ListensForGameFinished() const override { return true; }

  void OnStart() override;
  static void RegisterMove();
  /// The template the loader copies: a rectangle with a background and a text line.
  static void BuildTemplate(GameObject& root);
  /// The HUD root's object, where boss text lives, or null when the scene has none.
  static GameObject* HudRoot(World& world);
  /// Shows the boss text `key` for `seconds` outside the timeline (a copy of the template
  /// under the HUD root); null when the template is missing.
  static BossText* Show(World& world, const std::string& key, float seconds);

 private:
  Sequence _sequence;
};

}  // namespace rr
