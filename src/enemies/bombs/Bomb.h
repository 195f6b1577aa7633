// Bomb: one bomb of the "Bomb" move. Spawned by BombController on the boss's outline, it slides
// along the outline from `startAngle` to `endAngle` (perimeter angles) over `travelTime`,
// harmless and blinking; it lands (its collider comes on after `collisionActivationDelay`),
// drifts on to `driftEndAngle` for `_activeTime` seconds when `drift` is set, then spins and
// fades away and destroys itself. It owns its spin and vanishing sequences, its trails' fading
// and its cues; the active cue is chosen by `_activeTime`.
#pragma once

#include <string>
#include <vector>

#include "enemies/EnemyAttack.h"
#include "fight/EnemyBase.h"
#include "platform/core/Object.h"
#include "platform/draw/Color.h"
#include "platform/tween/Tween.h"
#include "presentation/WarningBlink.h"

namespace rr {

class Collider2D;
class SpriteRenderer;

class Bomb : public EnemyAttack, public BlinkTarget {
 public:
  enum class BombState : int { Travel = 0, Drift = 1, Rotate = 2, End = 3 };

  static constexpr float START_SPREAD = 3;         // degrees either side of the controller's start angle
  static constexpr float ANTICIPATION_LEAD = 0.75f;  // seconds before _activeTime the anticipation cue plays
  static constexpr float SPAWN_ALPHA = 0.5f;       // sprite alpha while travelling

  // Authored on the template.
  float _activeTime = 3;                 // seconds it stays dangerous while drifting
  std::vector<Ref<GameObject>> trailArray;  // trail variants; one is shown at random
  // Set by the controller.
  float endAngle = 0;       // perimeter degrees where the travel ends
  float startAngle = 0;     // perimeter degrees where it starts
  float travelTime = 1;     // seconds of the travel
  float driftEndAngle = 0;  // perimeter degrees where the drift ends
  bool drift = false;       // drifts on after landing
  Ref<EnemyBase> attachedEnemy;

  /// The active cue for an active time: (1.5), (2.5) or (3).
  static std::string ActiveCue(float activeTime);

  void OnStart() override;
  void OnUpdate() override;
  void OnContactEnter(Collider2D& other) override;
  void KillAttack(KilledFrom from) override;
  bool ListensForGameFinished() const override { return true; }

  float GetOpacity() const override;
  void SetOpacity(float alpha) override;

  BombState bombState() const { return _bombState; }
  float currentAngle() const { return _currentAngle; }
  bool hasBeenHit() const { return _hasBeenHit; }
  bool anticipationPlayed() const { return _anticipationPlayed; }

  static void RegisterTemplate();

 private:
  void Place(float angle);
  void Land();
  void Vanish();
  void FadeTrails();
  void SwitchCollider(bool on);
  void PlayCue(const std::string& cue);

  bool _hasBeenHit = false;
  float _currentAngle = 0;
  float _timeSpent = 0;       // seconds in travel
  float _driftTimeSpent = 0;  // seconds in drift
  Ref<Collider2D> _collider;
  Color _orgColor;
  Ref<SpriteRenderer> _spriteRenderer;
  Sequence _internalRotation;
  Sequence _mainRotation;
  RoutineHandle _blink;
  bool _phaseSoundPlayed = false;
  bool _anticipationPlayed = false;
  bool _trailsFollowAlpha = false;
  bool _driftOver = false;
  bool _killed = false;
  BombState _bombState = BombState::Travel;
};

}  // namespace rr
