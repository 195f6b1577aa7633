#include "presentation/GasStream.h"

#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/draw/SpriteRenderer.h"
#include "presentation/GameGreys.h"

namespace rr {

const char* GasStream::LayerFor(GasType type, float shipAlpha) {
  if (type != GasType::Background) return "BGP_Normal";
  if (shipAlpha <= BACK_SHIP_ALPHA) return "BGP_BackgroundShips_Back";
  if (shipAlpha <= MEDIUM_SHIP_ALPHA) return "BGP_BackgroundShips_Medium";
  return "BGP_BackgroundShips_Front";
}

void GasStream::OnStart() {
  if (auto* sprite = gameObject().GetComponentInChildren<SpriteRenderer>())
    sprite->SetSortingLayer(LayerFor(gasType, bgShipAlpha));
  if (destination == Vector3{}) destination = transform().position();
  StartRoutine(Shrink());
  StartRoutine(Drift());
}

Routine GasStream::Shrink() {
  const float s0 = transform().localScale().x;
  float t = 0;
  while (t < gasTime && transform().localScale().x > VANISH_SCALE) {
    const float s = Mathf::Lerp(s0, 0.0f, shrinkEase.Evaluate(t / gasTime));
    transform().SetLocalScale({s, s, s});
    t += Time::deltaTime();
    co_await NextFrame{};
  }
  transform().SetLocalScale({0, 0, 0});
  world().Destroy(&gameObject());
}

Routine GasStream::Drift() {
  const Vector3 p0 = transform().position();
  const float d = gasType == GasType::PlayerOut ? OUT_DRIFT_TIME : gasTime;
  float t = 0;
  while (t < d) {
    transform().SetPosition(p0 + (destination - p0) * Mathf::Clamp01(t / d));
    t += Time::deltaTime();
    co_await NextFrame{};
  }
  transform().SetPosition(destination);
}

void GasStream::RegisterTemplate() {
  Templates::Register({TEMPLATE, [](GameObject& root) {
                         auto* sprite = root.AddComponent<SpriteRenderer>();
                         sprite->shape = Shape::Circle(RADIUS);
                         sprite->color = KeyColor(GameGreys::Outline, OPACITY);
                         root.AddComponent<GasStream>();
                       }});
}

}  // namespace rr
