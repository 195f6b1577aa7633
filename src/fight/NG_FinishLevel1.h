// NG_FinishLevel1: an end-of-level text screen. On its first frame it types its authored text
// out again over 8 s while the text tilts by 2 degrees either way over 10 s, and shows the
// continue button from 5 s; the button's press (scene content) leaves for the map.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace rr {

class GameObject;
class Text;

class NG_FinishLevel1 : public Component {
 public:
  static constexpr const char* MISSION_SELECT_SCENE = "m_MissionSelect";
  static constexpr float TYPE_TIME = 8;           // seconds to type the text out
  static constexpr float TILT = 2;                // degrees, either way
  static constexpr float TILT_TIME = 10;          // seconds
  static constexpr float BUTTON_AT = 5;           // seconds after the first frame
  static constexpr float BUTTON_TIME = 0.5f;      // seconds the button takes to open
  static constexpr float LEAVE_FADE_IN = 0.3f;    // seconds to the overlay
  static constexpr float LEAVE_FADE_OUT = 0.1f;   // seconds back from it

  // Authored.
  Ref<GameObject> continueBtn;
  Ref<Text> text;  // the display

  /// Leaves for the mission-select map with a fade.
  void ChangeToMissionSelect();

  /// The authored text, remembered at the first frame.
  const std::string& authoredText() const { return _text; }

  void OnStart() override;

 private:
  std::string _text;
};

}  // namespace rr
