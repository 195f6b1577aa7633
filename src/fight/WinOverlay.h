// WinOverlay: the win screen, opened by "winOverlayActivate". Its pieces appear one after
// another (background, victory, time, rank, attempts, buttons), then the time read-out runs
// down from 9:59:999 to the fight's time and the rank letter for that time is shown. The
// button "+HP/Restart" stays hidden while level 2 is locked, "Back To Map" while there is no
// map scene and "Next" while there is nothing to go on to; with nothing else left to show,
// "+HP/Restart" shows after all. The campaign's last level (LevelRoad) won before the
// credits were seen shows a single "Continue" button (the child "Back To Map") that goes to
// "m_Credits"; once they were seen, its "Next" goes to the map. A switch to a scene that does
// not exist changes nothing in the save.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/text/LocalizedText.h"
#include "ui/HudPieces.h"

namespace rr {

class GameObject;
class Image;

class WinOverlay : public Component, public WinOverlayPiece {
 public:
  Ref<Image> background;
  Ref<GameObject> victory, time, timeLabelCarrier, rank, rankLabelCarrier, attempts, buttons, rentalTrackerWin;
  bool hiscoreAchived = true;
  bool activated = false;
  float timeBetweenAppears = 0.3f;  // seconds between the pieces
  Ref<GameObject> pauseBtn;
  float startTime = 599.999f;       // seconds the read-out starts from

  static constexpr int32_t CREDITS_LEVEL_INDEX = 99;   // the last attempted level after the credits
  static constexpr int32_t RESTART_UNLOCK_LEVEL = 2;   // "+HP/Restart" shows once this level is open
  static constexpr float BACKGROUND_FADE = 0.2f;       // seconds
  static constexpr float PAUSE_SHRINK = 0.3f;          // seconds
  static constexpr float NEXT_FADE_IN = 0.3f;          // seconds, the fade to the next level
  static constexpr float NEXT_FADE_OUT = 0.1f;         // seconds
  static constexpr float COUNT_RATE = 4.0f;            // share of the gap closed per second
  static constexpr float COUNT_DONE = 0.0001f;         // seconds of gap at which the count stops

  void OnStart() override;
  void OnUpdate() override;
  void TriggerWinOverlay(bool tutorial) override;
  /// The "Next" button: on to the level after the one just won (LevelRoad) through the loading
  /// scene, the credits after the campaign's last level (the map once they were seen). During a
  /// rental it uses a rented fight, as the map button does; the last one leads to the map.
  static void GoToNextLevel(World& world);
  /// Where "Next" leads from the level just won ("Next" is hidden when that scene does not exist).
  static std::string NextScene(World& world);
  Routine Activate(bool tutorial);
  /// Whether the win just shown leads to the credits: the campaign's last level, credits not seen
  /// (and a credits scene to go to).
  static bool LeadsToCredits(World& world);

  float currentTime() const { return _currentTime; }
  bool counting() const { return _active; }

 private:
  Routine Appear(bool credits);
  void ShowTime();
  void StartCount();
  Routine Wait();
  float _currentTime = 0;
  float _targetTime = 0;
  bool _active = false;
  LocalizedText _continueLabel;
};

}  // namespace rr
