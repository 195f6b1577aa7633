// UI_Credits: the controller of the credits scene ("m_Credits"). It owns the roll: the column
// of lines under `column` rises from the bottom of the screen at `scrollSpeed`, until the end
// line ("Thanks for playing") stands in the middle of the screen; it rests there for
// `endHold` seconds, then the scene manager takes the player to `nextScene` (the map).
//
// Presses: the one button makes the roll `fastFactor` times faster, a second press (or any
// press once the roll rests) leaves at once; Escape always leaves at once. Leaving happens
// once, whatever presses follow.
//
// The credits count as seen as soon as the roll starts: the player data's hasSeenCredits is
// set on the first frame, and the scene's data manager writes it when the scene ends. The roll
// runs on real time, so a game time scale left behind by the fight does not hold it.
//
// The template "UI_Credits" is the roll's canvas with an empty column and a hint at the bottom
// right that says how to hurry or leave; the scene puts the
// lines in (app/CreditsScene.cpp) and sets `endLineCentre`.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace rr {

class RectTransform;

class UI_Credits : public Component {
 public:
  static constexpr const char* SCENE = "m_Credits";
  static constexpr const char* TEMPLATE = "UI_Credits";
  static constexpr const char* HINT_KEY = "Credits Hint";  // "UI Text", shown in the corner
  static constexpr float HINT_SIZE = 20;                    // canvas units, the hint's font
  static constexpr float HINT_MARGIN = 24;                  // canvas units from the corner
  static constexpr float HINT_WIDTH = 600;                  // canvas units

  // Authored.
  Ref<RectTransform> column;     // the lines; anchored at the bottom middle, pivot at its top
  float endLineCentre = 0;       // canvas units from the column's top to the middle of the end line
  float viewHeight = 720;        // canvas units, the height of the screen the roll crosses
  float startRise = 240;         // canvas units the column's top starts above the bottom edge
  float scrollSpeed = 70;        // canvas units per second
  float fastFactor = 5;          // speed-up after the first press
  float endHold = 4;             // seconds the end line rests in the middle
  std::string nextScene = "m_MissionSelect";
  float fadeIn = 0.3f;           // seconds, the fade to the next scene
  float fadeOut = 0.1f;          // seconds, the fade back over it

  void OnStart() override;
  void OnUpdate() override;
  /// Leaves for `nextScene` through the scene manager; only the first call does anything.
  void Leave();

  /// Registers "UI_Credits": a full-screen canvas, its "Column" and the roll.
  static void RegisterTemplate();

  /// Canvas units the column's top stands above the bottom edge.
  float risen() const { return _risen; }
  /// Where the roll comes to rest: the end line in the middle of the screen.
  float restingRise() const { return endLineCentre + viewHeight * 0.5f; }
  bool fast() const { return _fast; }
  bool resting() const { return _resting; }
  bool leaving() const { return _leaving; }

 private:
  Routine Roll();
  void Place();
  float _risen = 0;
  bool _fast = false;
  bool _resting = false;
  bool _leaving = false;
};

}  // namespace rr
