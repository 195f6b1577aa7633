// DropShadow: a sprite's shadow on the "DropShadows" layer, under everything of the arena. A
// normal shadow is a child of its sprite's object: each frame it copies the sprite's shape,
// colour and rotation and sits at `offset`. A bullet shadow is detached into the scene's effect
// collector (Col_Effects): after bulletDelay seconds it chases where its bullet last was, a
// share clamp(frame time × bulletShadowSpeed, 0, 1) of the gap a frame, so fast shots trail it.
// When its sprite is gone the shadow grows to 1.5× over 0.2 s, fades out over 0.25 s and
// removes itself.
#pragma once

#include "platform/base/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace rr {

class SpriteRenderer;

class DropShadow : public Component {
 public:
  enum class ShadowType { normal = 0, bullet = 1 };

  static constexpr float VANISH_GROW = 1.5f;   // of its scale
  static constexpr float VANISH_GROW_TIME = 0.2f;
  static constexpr float VANISH_FADE_TIME = 0.25f;
  static constexpr float OPACITY = 0.35f;

  // Authored.
  ShadowType shadowType = ShadowType::normal;
  Ref<SpriteRenderer> parentSprite;    // the sprite it shadows
  Vector3 offset{0.075f, -0.075f, 0};  // world units
  bool outlineScale = false;           // scale the shadow by outlineSize
  Vector3 outlineSize{1, 1, 1};
  float bulletDelay = 0.2f;            // seconds before a bullet shadow moves
  float bulletShadowSpeed = 4;         // per second

  bool vanishing() const { return _vanishing; }

  void OnStart() override;
  void OnLateUpdate() override;

  /// A shadow of `sprite` as a new child of its object (a bullet's is detached at its first frame).
  static DropShadow* AddTo(SpriteRenderer& sprite, ShadowType type);

 private:
  void Vanish();
  Ref<SpriteRenderer> _sprite;  // its own
  Vector3 _lastParentPosition;
  float _age = 0;               // seconds
  bool _vanishing = false;
};

}  // namespace rr
