// GeometricDropoff: the "GeometricDropoff" move. A square or circle of one of four sizes rides
// on the ship while a count-down of `blinksToDrop` blinks plays over it; at the end it is dropped
// where the ship is (under the attacks holder), grows from nothing over `timeToActivate` beside
// a shadow of its full size, hurts the ship every step it touches it for `fadeTime` seconds and
// fades away. The template holds one child per shape and size ("circle160"), each with its
// sprite, its outline (child 0) and its collider; ShapeContact passes that collider's contacts
// here. Without a ship it raises "Player not found".
#pragma once

#include <cstdint>
#include <string>

#include "enemies/EnemyAttack.h"
#include "enemies/shapes/ShapeContact.h"
#include "fight/EnemyBase.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider2D.h"
#include "platform/tween/Ease.h"

namespace rr {

class SpriteRenderer;
class WorldText;

class GeometricDropoff : public EnemyAttack, public ShapeContactReceiver {
 public:
  static constexpr float TEXT_OFFSET = 2;       // units from the ship to the count-down text
  static constexpr float SHAPE_ALPHA = 0.5f;    // the shape's alpha while counting and growing
  static constexpr float FADE_OUT_TIME = 0.5f;  // seconds of the final fade
  static constexpr float KILL_FADE_TIME = 0.3f; // seconds of the fade when killed
  static constexpr float PUNCH_TIME = 0.2f;     // seconds of the landing punch
  static constexpr const char* SHAPE_ERROR =
      "GeometricDropoff shape not recognized. The shape string in the json file is probably misspelled.";

  std::string shape = "square";
  int32_t size = 320;
  float blinkTime = 1;        // seconds per count
  int32_t blinksToDrop = 3;   // counts before the drop
  float timeToActivate = 1;   // seconds of the growth after the drop
  float fadeTime = 1;         // seconds it stays dangerous after landing
  float driftRotation = 0;    // degrees per second
  float extraScale = 0;       // added to 1 for the shape's scale
  Ref<EnemyBase> attachedEnemy;
  Ref<Collider2D> _myCollider;
  Ref<GameObject> _player;
  Ref<GameObject> _activeShape;
  Ref<GameObject> _activeShapeOutline;
  Ref<SpriteRenderer> _spriteRenderer;
  bool _shouldRotate = true;
  Ref<WorldText> dropoffText;
  Ref<GameObject> _shapeClone;  // the shadow
  float _punchScale = 0.2f;
  Easing growEase = Ease::OutBack;  // the growth after the drop (template)
  float _startDrift = 0;
  float _startFadeTime = 0;

  void OnStart() override;
  void OnUpdate() override;
  void OnContactEnter(Collider2D& other) override { HurtPlayer(other); }
  void ShapeTouched(Collider2D& other) override { HurtPlayer(other); }
  void KillAttack(KilledFrom from) override;
  bool ListensForGameFinished() const override { return true; }

  bool dropped() const { return _dropped; }
  bool colliderOn() const { return _myCollider && _myCollider->enabled(); }

  static void RegisterMove();

 private:
  Routine CountDown();
  void Drop();
  Routine FadeOut();
  void DestroyAll();
  void PlayCue(const std::string& cue);

  RoutineHandle _countDown, _fadeOut;
  bool _dropped = false;
  bool _killed = false;
};

}  // namespace rr
