// ShapeDoom: the "ShapeDoom" move: a square or circle of one of four sizes at a fixed place. Its
// outline ("Empty") pops in, then the filled part ("Filled") grows to full size over the fill
// time while the shape spins; the ship is hurt every step it touches the filled part, from the
// moment the outline is complete until the final punch. Then the fill fades and the attack is
// gone. The template holds one child per shape and size (SHAPE + SIZE digits, e.g.
// "square320"), each with its "Filled" and "Empty" parts; the trigger is added to this object
// at the start and follows the filled part's scale. A misspelt shape or an unknown size is
// logged and the attack carries on without a collider (or with the 0.2 punch).
#pragma once

#include <cstdint>
#include <string>

#include "enemies/EnemyAttack.h"
#include "fight/EnemyBase.h"
#include "platform/core/Object.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace rr {

class BoxCollider2D;
class CircleCollider2D;

class ShapeDoom : public EnemyAttack {
 public:
  static constexpr float SQUARE_PIXELS_PER_UNIT = 16;  // art pixels per unit of a square's side
  static constexpr float CIRCLE_PIXELS_PER_UNIT = 32;  // art pixels per unit of a circle's radius
  static constexpr float SQUARE_TRIGGER_SHARE = 0.95f; // the square's trigger against its art
  static constexpr float POP_TIME = 0.5f;              // seconds of the outline's pop-in
  static constexpr float FADE_TIME = 0.25f;            // seconds of the final fade
  static constexpr float KILL_TIME = 1.0f;             // seconds of the shrink when killed
  static constexpr float DEFAULT_PUNCH = 0.2f;         // punch of an unknown size
  static constexpr const char* SHAPE_ERROR =
      "ShapeDoom shape not recognized. The shape string in the json file is probably misspelled.";
  static constexpr const char* SIZE_ERROR =
      "ShapeDoom size not recognized. The size int in the json file should be 80, 160, 320, or 640.";

  std::string shape = "square";  // "square" or "circle"
  int32_t size = 320;            // 80, 160, 320 or 640 art pixels
  float extraScale = 0;          // added to 1 for the final scale
  float x = 6.5f, y = 3.25f;     // world position
  float rotation = 0;            // degrees
  float timeToFill = 5;          // seconds from the start to the end of the punch, less the pop-in
  float rotationSpeed = 0;       // degrees per second while filling
  Ref<GameObject> attackObj, emptyObj;
  Easing bumpCurve = Ease::OutQuad;  // easing of the final punch (template)
  Ref<EnemyBase> attachedEnemy;      // handed over, not read
  Ref<Collider2D> myCollider;
  Ref<BoxCollider2D> _myBox;
  Ref<CircleCollider2D> _myCircle;
  int32_t _targetColliderSize = 0;
  float _squareDespawnSoundLength = 3.375f;  // not read
  float _punchScale = DEFAULT_PUNCH;
  float _punchScaleTime = 0.3f;              // seconds

  /// The punch of a size: 80 → 0.2, 160 → 0.15, 320 → 0.1, 640 → 0.05; false for another size.
  static bool PunchScaleFor(int32_t size, float* punch);
  /// The child name of a shape and size ("square320").
  static std::string ChildName(const std::string& shape, int32_t size) { return shape + std::to_string(size); }
  /// Whether `shape` is "square" or "circle".
  static bool KnownShape(const std::string& shape) { return shape == "square" || shape == "circle"; }

  void OnStart() override;
  void OnUpdate() override;
  void OnContactEnter(Collider2D& other) override;
  void OnContactStay(Collider2D& other) override;
  void KillAttack(KilledFrom from) override;
  bool ListensForGameFinished() const override { return true; }

  bool triggerOn() const;

  static void RegisterMove();

 private:
  void SizeTrigger();
  void SetTrigger(bool on);
  Sequence _sequence;
  bool _killed = false;
};

}  // namespace rr
