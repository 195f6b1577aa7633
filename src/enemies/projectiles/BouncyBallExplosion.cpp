/*
 * Shows one of three prepared bursts and lets a background-coloured disc grow over it until
 * nothing is visible. RegisterTemplate builds the bursts as inactive children, and StartExplosion,
 * called by the ball right after it creates the explosion, picks one by index. The end of the
 * mask's growth removes the whole object, so a burst that cannot run that tween is destroyed at
 * once.
 */
#include "enemies/projectiles/BouncyBallExplosion.h"

#include "enemies/projectiles/ProjectileValues.h"
#include "platform/core/GameObject.h"
#include "platform/base/Log.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/tween/Tweens.h"
#include "presentation/GameGreys.h"

namespace rr {

namespace {
constexpr float kBurstGrowth = 1.6f;  // burst radius over the ball's radius
constexpr float kHidden = 0.001f;     // scale of a mask before it grows
}  // namespace

void BouncyBallExplosion::StartExplosion(int size) {
  const auto& children = gameObject().children();
  // The three children of the template allow sizes 0 to 2. Another number would index outside the
  // list, so it is logged and the object removed.
  if (size < 0 || size >= static_cast<int>(children.size())) {
    Log::Warning(gameObject().name() + ": no burst for ball size " + std::to_string(size));
    world().Destroy(&gameObject());
    return;
  }
  _selectedSize = size;
  GameObject* burst = children[static_cast<size_t>(size)];
  burst->SetActive(true);
  _selectedMask = burst->FindChild("Mask");
  // Without a mask there is no tween whose completion could remove the burst.
  if (!_selectedMask) {
    world().Destroy(&gameObject());
    return;
  }
  Own(Tweens::ScaleTo(_selectedMask.get(), 1.0f, MASK_TIME)).OnComplete([this] { world().Destroy(&gameObject()); });
}

void BouncyBallExplosion::RegisterTemplate() {
  Templates::Register({TEMPLATE, [](GameObject& root) {
                         const ProjectileValues& v = ProjectileValues::Authored();
                         const float radii[] = {v.bouncyBigRadius, v.bouncyMediumRadius, v.bouncySmallRadius};
                         const char* names[] = {"Big", "Medium", "Small"};
                         // Creation order sets the child index that StartExplosion uses, so it has
                         // to follow the ball's sizes.
                         for (int i = 0; i < 3; ++i) {
                           // A ball of radius 0.9 bursts with radius 1.44.
                           float r = radii[i] * kBurstGrowth;
                           GameObject* burst = root.world().CreateObject(names[i], &root);
                           auto* disc = burst->AddComponent<SpriteRenderer>();
                           disc->shape = Shape::Circle(r);
                           disc->color = KeyColor(GameGreys::Enemy);
                           GameObject* mask = root.world().CreateObject("Mask", burst);
                           auto* hole = mask->AddComponent<SpriteRenderer>();
                           // Same radius as the disc below it, so at scale 1 the mask covers the
                           // burst exactly.
                           hole->shape = Shape::Circle(r);
                           hole->color = KeyColor(GameGreys::Background);
                           hole->sortingOrder = 1;
                           mask->transform().SetLocalScale({kHidden, kHidden, 1});
                           burst->SetActive(false);
                         }
                         root.AddComponent<BouncyBallExplosion>();
                       }});
}

}  // namespace rr
