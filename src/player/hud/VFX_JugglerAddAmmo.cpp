#include "player/hud/VFX_JugglerAddAmmo.h"

#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/tween/Tweens.h"
#include "presentation/GameGreys.h"

namespace rr {

namespace {
constexpr float kStartY = -1.2f;     // world units below the parent
constexpr float kGrowTime = 0.2f;    // seconds
constexpr float kFlyAt = 0.5f;       // seconds after it appears
constexpr float kFlyTime = 0.2f;     // seconds
constexpr float kShrinkTime = 0.3f;  // seconds
}  // namespace

void VFX_JugglerAddAmmo::OnStart() {
  GameObject* self = &gameObject();
  transform().SetLocalPosition({0, kStartY, 0});
  transform().SetLocalScale({0, 0, 1});
  Own(Tweens::ScaleTo(self, 1.0f, kGrowTime));
  DelayedCall(kFlyAt, [this, self] {
    Own(Tweens::MoveLocalTo(self, {0, 0, 0}, kFlyTime)).SetEase(Ease::OutCirc);
    Own(Tweens::ScaleTo(self, 0.0f, kShrinkTime)).SetEase(Ease::OutCirc).OnComplete([self] { self->world().Destroy(self); });
  });
}

void VFX_JugglerAddAmmo::OnUpdate() {
  Vector3 e = transform().localEulerAngles();
  transform().SetLocalEulerAngles({e.x, e.y, e.z + SPIN * Time::deltaTime()});
}

void VFX_JugglerAddAmmo::RegisterTemplate() {
  Templates::Register({TEMPLATE, [](GameObject& root) {
    auto* s = root.AddComponent<SpriteRenderer>();
    s->shape = Shape::RegularPolygon(4, 0.18f);
    s->color = KeyColor(GameGreys::Extra);
    s->sortingOrder = 8;
    root.AddComponent<VFX_JugglerAddAmmo>();
  }});
}

}  // namespace rr
