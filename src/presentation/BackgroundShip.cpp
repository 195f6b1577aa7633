#include "presentation/BackgroundShip.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/draw/Camera.h"
#include "platform/draw/SpriteRenderer.h"
#include "presentation/GameGreys.h"
#include "presentation/GasStream.h"

namespace rr {

namespace {
constexpr float kHullSize = 0.5f;   // world units at scale 1
constexpr float kTail = -0.6f;      // of the hull: where the exhaust leaves
constexpr float kPuffScale = 0.6f;  // of the ship's scale
}  // namespace

void BackgroundShip::OnStart() {
  const char* layer = GasStream::LayerFor(GasStream::GasType::Background, alpha);
  for (SpriteRenderer* s : gameObject().GetComponentsInChildren<SpriteRenderer>()) {
    s->SetSortingLayer(layer);
    s->color.a = alpha;
  }
  transform().SetEulerAngles({0, 0, std::atan2(heading.y, heading.x) * Mathf::kRad2Deg - 90});
}

void BackgroundShip::OnUpdate() {
  const float dt = Time::deltaTime();
  const float speed = speedCurve.Evaluate(_ship.NormalizedSpeed(world()));
  const Vector3 p = transform().position();
  transform().SetPosition({p.x + heading.x * speed * dt, p.y + heading.y * speed * dt, p.z});
  _age += dt;
  const Camera* cam = Camera::main();
  const bool inView = cam && cam->viewBounds().Contains({p.x, p.y});
  if (inView) _seen = true;
  if ((_seen && !inView) || _age > MAX_LIFE) {
    world().Destroy(&gameObject());
    return;
  }
  _puffTimer += dt;
  if (_puffTimer < PUFF_EVERY) return;
  _puffTimer = 0;
  const Template* t = Templates::Find(GasStream::TEMPLATE);
  if (!t) return;
  const float scale = transform().localScale().x * kPuffScale;
  GameObject* puff = Instantiate(*t, nullptr, transform().TransformPoint({0, kTail * kHullSize, 0}), Quaternion{});
  puff->transform().SetLocalScale({scale, scale, scale});
  if (auto* gas = puff->GetComponent<GasStream>()) {
    gas->gasType = GasStream::GasType::Background;
    gas->bgShipAlpha = alpha;
    gas->gasTime = PUFF_LIFE;
  }
}

void BackgroundShip::RegisterTemplate() {
  GasStream::RegisterTemplate();
  Templates::Register({TEMPLATE, [](GameObject& root) {
                         auto* hull = root.AddComponent<SpriteRenderer>();
                         hull->shape = Shape::Polygon({{0, kHullSize}, {-kHullSize * 0.6f, -kHullSize * 0.6f},
                                                       {0, -kHullSize * 0.25f}, {kHullSize * 0.6f, -kHullSize * 0.6f}});
                         hull->color = KeyColor(GameGreys::Outline);
                         root.AddComponent<BackgroundShip>();
                       }});
}

}  // namespace rr
