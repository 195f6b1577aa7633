// PlayerJuice: the ship's look, on the child that carries its sprite. It turns that child so its
// up axis points at the target (the first orbiter of the attack's list, else the boss; the boss
// until the attack exists), squashes it on a turn (TurnInput, from Classic and Reverse) and on a
// shot (Attack), flashes the nozzle on a shot, tints the sprite while a Dash is dashing and, while
// a Reverse charges, spins the sprite faster and faster and pulls it inward, easing it back to
// its place at the release. It owns its squash and tint tweens; it changes nothing in the fight.
// Its tuning comes from the "playerJuice" entry of AUTHORED_FILE.
#pragma once

#include <string>

#include "platform/base/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/draw/Color.h"
#include "platform/tween/Ease.h"
#include "player/PlayerHooks.h"
#include "presentation/GameGreys.h"

namespace rr {

class GameObject;
class PlayerAttack;
class PlayerMovement;
class SpriteRenderer;
class TuningFile;

class PlayerJuice : public Component, public TurnFeedback, public AttackFeedback {
 public:
  enum class SpriteMode { Normal = 0, Dashing = 1 };

  static constexpr const char* AUTHORED_FILE = "presentation/effects.json";
  static constexpr float TINT_TIME = 0.2f;           // seconds of the dash tint, both ways
  static constexpr float FLASH_TIME = 0.035f;        // seconds of the nozzle flash's shrink
  static constexpr float REVERSE_FULL_SPIN = 1.5f;   // seconds of charge to the fastest spin
  static constexpr float INDENT_RATE = 6;            // per second: easing toward the indent
  static constexpr float REST_RATE = 12;             // per second: easing back to rest

  // Authored.
  float turnInputTime = 0.2f;                   // seconds
  Vector3 turnInputScale{1.2f, 0.8f, 1};
  Easing turnInputEase = Ease::OutBack;
  float attackSquishTime = 0.1f;                // seconds
  Vector3 attackSquishScale{0.6f, 1.4f, 1};
  float attackSquishBackTime = 0.2f;            // seconds
  Color dashColor = KeyColor(GameGreys::Extra); // the sprite's colour while dashing
  float reverseRotationSpeedMin = 45;           // degrees per second
  float reverseRotationSpeedMax = 200;          // degrees per second
  float reversingIndent = 1.5f;                 // world units toward the target
  Ref<GameObject> nozzleFlash;                  // the flash sprite's object (hidden at rest)
  Ref<GameObject> nozzleFlashPosition;          // where the flash shows
  Ref<GameObject> jugglerHolder;                // where reload sparkles go
  std::string jugglerReload;                    // template of the reload sparkle

  // Found.
  Ref<PlayerMovement> _playerMovement;
  Ref<PlayerAttack> _playerAttack;
  Ref<GameObject> _lookTarget;
  Ref<GameObject> _enemy;                       // the boss
  Ref<SpriteRenderer> playerSprite;
  Color _originalColor;
  SpriteMode spriteMode = SpriteMode::Normal;
  float _reverseHeldTime = 0;                   // seconds of the running charge

  /// Reads the "playerJuice" entry of `f` (fields not there keep their values).
  void ApplyAuthored(const TuningFile& f);

  void TurnInput() override;
  void Attack() override;
  void AnimNozzleFlash() override;
  /// A reload sparkle under jugglerHolder.
  void ReloadJuggler();

  /// Builds the ship's look under `ship`: "Sprite" (this component) holding the hull (a triangle
  /// of radius `size`, nose up, drawn at `order`) with its exhaust (PlayerJuice_GasCloud) and the
  /// nozzle flash; registers the puff template and reads AUTHORED_FILE. Returns the component.
  static PlayerJuice* AttachTo(GameObject& ship, float size, int order);

  void OnStart() override;
  void OnUpdate() override;

 private:
  Routine FindParts();
  void LookAt(const GameObject* target);
  void DashTint();
  void ReverseSpin();

  bool _ready = false;     // FindParts has found the attack and the sprite
  Tween _squash;           // the running turn or shot squash (a sequence)
};

}  // namespace rr
