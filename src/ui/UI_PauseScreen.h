// UI_PauseScreen: the pause screen over a fight or the map, with the music and effects volume
// sliders, a "Resume" button and the two agreement links.
//
// Life: Closed → Opening (0.1 s fade on real time, "PauseOpening"; the owner is told at its
// start, the game not yet frozen) → Open (time scale 0, the screen takes input) → Closing
// (time scale already 1, 0.1 s fade, "PauseClosing") → Closed (the owner resumed). The owner
// is the fight's GameManager, or on the map (`inMenu`) the UI_LevelSelectManager. Opening again
// needs `_timeToPauseAgain` seconds of real time since the last opening; a refused opening
// still refreshes the sliders from the save.
//
// Its "Options" button opens the options page (UI_OptionsMenu) over it; while that page is
// open the keys are the page's, and closing it comes back here.
//
// In a fight, Escape, P (the gamepad's Start) and the window losing the focus open it while
// the fight runs, and Escape or P close it. On the map the manager's Back (Escape) and P open it
// from the map screen only, so a sub-screen or a dialog keeps backing out as before.
//
// The layout is the template "UI_PauseScreen" (RegisterTemplate), on its own canvas above the
// HUD and below the dialog. Disabling the screen gives the game its time scale back.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "ui/AgreementLinks.h"

namespace rr {

class CanvasGroup;
class GameObject;
class Slider;
class UI_Slider;

class UI_PauseScreen : public Component {
 public:
  enum class State { Closed, Opening, Open, Closing };

  static constexpr const char* TEMPLATE = "UI_PauseScreen";
  static constexpr const char* OPENING_ID = "PauseOpening";
  static constexpr const char* CLOSING_ID = "PauseClosing";
  static constexpr float FADE_TIME = 0.1f;     // seconds, real time
  static constexpr const char* PRIVACY_URL_KEY = AgreementLinks::PRIVACY_URL_KEY;
  static constexpr const char* AGREEMENT_URL_KEY = AgreementLinks::AGREEMENT_URL_KEY;

  // Authored.
  Ref<CanvasGroup> pauseScreen;  // fades the screen and says whether it takes input
  Ref<Slider> musicSlider;       // 0..5
  Ref<Slider> sfxSlider;         // 0..5
  Ref<GameObject> privacyLink;   // the link buttons, hidden when their address is not set
  Ref<GameObject> agreementLink;
  bool inMenu = false;           // on the map (true) or in a fight (false)
  float _timeToPauseAgain = 1;   // seconds of real time between two openings

  float _pauseTimer = 0;         // seconds of real time since the last opening
  bool _canPause = true;

  /// Opens the screen (when it may) and refreshes the sliders from the save in any case.
  void OpenPause();
  /// Closes the screen; ignored while it is already closing.
  void ClosePause();
  /// Closes an open (or opening) screen, else opens it.
  void TogglePause();
  /// Saves the slider of `type` ("Music" or "SFX") as a volume 0..1; anything else throws
  /// std::invalid_argument "Invalid type".
  void SaveVolume(const std::string& type);
  /// Whether a key or the pause button may open the screen now: on the map always, in a fight
  /// while it runs (not once it is decided, when the lost fight's freeze owns the clock).
  bool CanOpenNow() const;
  /// Opens the options page over the screen (when the scene has one).
  void OpenOptions();
  /// Opens the address of the setting `key` in the browser (AgreementLinks).
  static void OpenLink(const std::string& key);

  State state() const { return _state; }
  /// Open or on its way there.
  bool IsShown() const { return _state == State::Opening || _state == State::Open; }

  static void RegisterTemplate();

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDisable() override;

 private:
  void RefreshSliders();
  void ReadKeys();
  void TellOwnerPaused();
  void TellOwnerResumed();
  State _state = State::Closed;
  Ref<UI_Slider> _musicLabel, _sfxLabel;  // on the sliders' objects
};

}  // namespace rr
