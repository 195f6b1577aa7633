// PlayerMovement: the movement engine of the ship. The ship never stops: every frame it samples
// the one button, lets the equipped ability (a derived class) react, moves `positionInUnits`
// along the boss's perimeter at the current speed and places itself on the outline; then the
// speed-up step lets the speed climb back along the authored curve. Turns, hits and pauses take
// a share of the climb away (SpeedReduce), and every such loss pulses the boss bar.
//
// The button is the primary pointer button (a tap), Space or the gamepad button; a press over
// an interface element is no press, and a hold that slides onto one is released there.
// `positionInUnits` is kept in (−perimeter, perimeter) by a remainder that keeps its sign, so
// it may be negative; the boss's geometry takes negative distances.
//
// The component is added at run time by PlayerMovements, which hands it the records. The fight
// flow starts it with DefaultStart() or the intro flight AnimationStart().
#pragma once

#include <vector>

#include "platform/core/ActionList.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "player/MovementDataBase.h"
#include "player/MovementTypes.h"

namespace rr {

class EnemyBase;

class PlayerMovement : public Component {
 public:
  static constexpr float INTRO_TIME = 2.5f;   // seconds of the intro flight
  static constexpr int INTRO_RESOLUTION = 10;  // path samples per segment of the intro flight
  static constexpr float TURN_CUE_SPEED = 0.9f;  // normalizedSpeed from which a turn is heard
  static constexpr const char* TURN_CUE = "KAV_SFX_PlayerChangeDirection";

  float positionInUnits = 0;          // distance along the perimeter, world units (any sign)
  float angle = 0;                    // positionInUnits as a perimeter angle, degrees
  PlayerDirection direction = PlayerDirection::Left;
  float normalizedSpeed = 0;          // 0 at base speed, 1 at full speed-up
  bool canMove = false;               // the per-frame step runs only when set
  float speedUpNormalized = 0;        // the speed-up parameter, clamped to [0, 1] once a frame
  Ref<Component> playerJuice;         // the feedback child (TurnFeedback), found at first frame
  Ref<EnemyBase> attachedEnemy;       // the boss
  Ref<Component> playerHP;            // the ship's health (PlayerHealthMarker), found at first frame
  float currentSpeed = 0;             // units per second used for this frame's move
  float speedUpValue = 0;             // curve(speedUpNormalized) × bonusSpeed from the last SpeedUp
  float abilityStartSpeedLoss = 0;    // fractions of the climb lost per reduction type
  float abilityEndSpeedLoss = 0;
  float hitSpeedLoss = 0;
  bool _previouslyPressed = false;    // the button was down (not over the interface) last frame
  MovementDataBase baseMovementData;  // set by PlayerMovements
  ActionList<> onButtonPressed, onButtonHeld, onButtonReleased;
  std::vector<Vector3> introPath;     // authored waypoints of the intro flight, world units

  /// First-frame set-up: the boss, the feedback child and the health. Abilities extend it.
  void OnStart() override;
  void OnUpdate() override;

  /// One movement step: button, ability, move, placement.
  virtual void Movement();
  /// What the equipped ability does with this frame's button.
  virtual void Ability(bool click, bool hold, bool release) = 0;
  /// Stops the ship and drops the whole speed-up.
  virtual void PauseMovement();
  virtual void ResumeMovement();
  /// One speed-up step (after the move).
  virtual void SpeedUp();

  /// The intro flight along `introPath` onto the start point (does not set canMove).
  Routine AnimationStart();
  /// Places the ship at its start point and lets it move.
  void DefaultStart();
  EnemyBase* GetAttachedEnemy() const { return attachedEnemy.get(); }
  /// Takes a share of the speed-up away and pulses the boss bar. A value outside the
  /// enumeration throws std::out_of_range("type").
  void SpeedReduce(SpeedReductionType type);
  void SetPositionInUnits(float p) { positionInUnits = p; }
  void SwitchDirection();

 protected:
  /// Finds the boss (tagged "Boss") when none is attached; false (and a warning) without one.
  bool AttachBoss();
  /// Moves positionInUnits by this frame's step at currentSpeed and places the ship there.
  void MoveAlongPerimeter();
  /// This frame's button as the abilities see it: a press or hold over the interface does not
  /// count, and a hold that slides onto the interface is released there.
  struct ButtonSample {
    bool click, hold, release;
  };
  ButtonSample SampleButton();
  /// Where the ship starts: the perimeter distance of the angle −rotation of the boss's shape.
  float StartPosition() const;
};

}  // namespace rr
