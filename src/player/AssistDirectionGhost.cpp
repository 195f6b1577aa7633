#include "player/AssistDirectionGhost.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/tween/Tweens.h"
#include "player/PlayerMovement.h"
#include "presentation/GameGreys.h"

namespace rr {

namespace {
constexpr int kArrowCount = 3;        // arrows in a set
constexpr float kArrowSize = 0.22f;   // world units: the chevron's radius
constexpr float kArrowAlpha = 0.8f;
constexpr float kRadToDeg = 57.29578f;
}  // namespace

void AssistDirectionGhost::OnStart() {
  if (GameObject* ship = world().FindWithTag("Player")) PlaceArrows(ship->transform().position().magnitude());
}

void AssistDirectionGhost::PlaceArrows(float radius) {
  for (const Ref<GameObject>& arrow : arrows)
    if (arrow && !arrow->children().empty())
      arrow->children().front()->transform().SetLocalPosition({radius + offsetFromPlayer, 0, 0});
  _placed = true;
}

int AssistDirectionGhost::ArrowsShown(float length) const {
  int shown = 0;
  float d = 0;
  for (size_t i = 0; i < arrows.size(); ++i, d += ARROW_DELAY) {
    if ((length < ALL_ARROWS_LENGTH && d > ARROW_DELAY) || (length < ONE_ARROW_LENGTH && d != 0)) break;
    ++shown;
  }
  return shown;
}

void AssistDirectionGhost::FireArrow(const PlayerMovement& player, float length, bool onlyOne) {
  const Vector3 toShip = player.transform().position() - transform().position();
  if (!_placed) PlaceArrows(toShip.magnitude());
  const float facing = std::atan2(toShip.y, toShip.x) * kRadToDeg;
  const float dir = static_cast<float>(static_cast<int>(player.direction));
  const int shown = onlyOne ? std::min(1, ArrowsShown(length)) : ArrowsShown(length);
  float longest = 0;
  float d = 0;
  for (int i = 0; i < static_cast<int>(arrows.size()); ++i, d += ARROW_DELAY) {
    GameObject* arrow = arrows[static_cast<size_t>(i)].get();
    if (!arrow) continue;
    if (i >= shown) {
      arrow->SetActive(false);
      continue;
    }
    arrow->SetActive(true);
    arrow->transform().SetEulerAngles({0, 0, facing});
    if (!arrow->children().empty() && player.direction == PlayerDirection::Left)
      arrow->children().front()->transform().SetLocalEulerAngles({0, 0, 180});
    const float time = (d + 1) * length;
    longest = std::max(longest, time);
    Own(Tweens::RotateLocalTo(arrow, {0, 0, -SWEEP_DEGREES * dir * length}, time)
            .SetRelative()
            .SetEase(Easing(speedCurve)));
    for (SpriteRenderer* sprite : arrow->GetComponentsInChildren<SpriteRenderer>()) {
      sprite->color.a = 1;
      Ref<GameObject> piece = &sprite->gameObject();
      Own(Tweens::FadeTo(
              sprite, [sprite] { return sprite->color; }, [sprite](Color c) { sprite->color = c; }, 0.0f, time)
              .SetEase(easeType)
              .OnComplete([piece] {
                if (GameObject* p = piece.get()) p->world().Destroy(p);
              }));
    }
  }
  DelayedCall(longest, [this] { world().Destroy(&gameObject()); });
}

void AssistDirectionGhost::RegisterTemplate() {
  Templates::Register({TEMPLATE, [](GameObject& root) {
                         auto* set = root.AddComponent<AssistDirectionGhost>();
                         for (int i = 0; i < kArrowCount; ++i) {
                           GameObject* arrow = root.world().CreateObject("Arrow", &root);
                           GameObject* chevron = root.world().CreateObject("Sprite", arrow);
                           auto* sprite = chevron->AddComponent<SpriteRenderer>();
                           sprite->shape = Shape::RegularPolygon(3, kArrowSize, 90);
                           sprite->color = KeyColor(GameGreys::Outline, kArrowAlpha);
                           set->arrows.push_back(arrow);
                         }
                       }});
}

}  // namespace rr
