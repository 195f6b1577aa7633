// TickManager: the clock of a fight.
//
// It keeps the phase clock (`tick`), against which every move's tick is compared, and the
// fight clock (`_totalTime`), which becomes the level time. Each counted frame both advance by
// the scaled frame time and at most one due move wakes: the boss is handed to the class the
// move was built for, through the binding queued with it, when that class takes the boss
// (MoveRegistry, MoveKinds.h), then the instance is switched on. Moves due
// together therefore fire on consecutive frames, in queue order.
//
// Start paths: if the loader is ready at the timeline's first frame, phase 0 is taken then
// (and the clock runs unless it is the player's first time, when the fight flow starts it with
// StartTickManager() after the intro); otherwise phase 0 is taken on the first frame the loader
// is ready, with a late start from `startTime`. On a first-time run whose loader was late, the
// phase is taken as soon as the loader is ready and the clock has been started.
//
// With `displayTicks` on, a one-line text at the top left of the screen shows "Tick: " and the
// phase clock (a canvas of its own under the timeline's object, made on first use).
#pragma once

#include <string>

#include "fight/LevelLoader.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace rr {

class Text;

class TickManager : public Component {
 public:
  // Authored.
  bool lateStart = false;   // start the first phase at startTime instead of 0
  float startTime = 0;      // seconds; the tick of a late start
  bool displayTicks = false;  // show the "Tick: " overlay
  Ref<LevelLoader> loader;  // the scene's loader (found in the scene when unset)

  /// The boss object (tagged "Boss"), found at start; its classes take their enemy from it.
  Ref<GameObject> attachedEnemy;
  /// Cleared by StopTimeTick() and the "TimeStopper" move, set by ResumeTimeTick() and the
  /// "StartShootingTime" move: while false the clocks hold and no move fires.
  bool _shouldTick = true;

  float Tick() const { return tick; }
  void SetTick(float t) { tick = t; }
  float TotalTime() const { return _totalTime; }
  void SetTotalTime(float t) { _totalTime = t; }
  bool ready() const { return _ready; }
  size_t movesLeft() const { return _actions.size(); }

  /// Lets the clock run (the fight flow calls it when the intro ends).
  void StartTickManager();
  /// Swaps in the next phase's queue and restarts the phase clock; the fight clock goes on.
  void GotoNextPhase();
  void StopTimeTick() { _shouldTick = false; }
  void ResumeTimeTick() { _shouldTick = true; }
  /// Starts the phase at startTime: drops every move with tick ≤ startTime (they stay dormant)
  /// and sets both clocks to startTime.
  void LateStart();
  /// One counted frame: advance the clocks and wake at most one due move.
  void HandleTick();

  /// The overlay's text, "Tick: " followed by the phase clock.
  std::string OverlayText() const;
  /// The overlay as last drawn by the GUI pass (empty while displayTicks is off).
  const std::string& overlay() const { return _overlay; }
  /// The text element that shows it on screen (null until displayTicks is first on).
  Text* overlayText() const { return _overlayText.get(); }

  void OnStart() override;
  void OnUpdate() override;
  void OnGui() override;

 private:
  void TakeFirstPhase();
  void ShowOverlay();
  bool LoaderIsReady() const { return loader && loader->LoaderReady(); }

  float tick = 0;        // phase clock, seconds
  float _totalTime = 0;  // fight clock, seconds
  PhaseQueue _actions;
  bool _tookFirstPhase = false;
  bool _ready = false;
  bool _firstTime = false;
  std::string _overlay;
  Ref<Text> _overlayText;      // the on-screen line, under its own canvas
};

}  // namespace rr
