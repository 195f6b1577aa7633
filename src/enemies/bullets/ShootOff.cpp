#include "enemies/bullets/ShootOff.h"

#include <algorithm>

#include "enemies/bullets/ShootOffShot.h"
#include "enemies/lines/AttackScene.h"
#include "fight/MoveRegistry.h"
#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"

namespace rr {

namespace {
constexpr const char* kFile = "enemies/bullets.json";
}

void ShootOff::OnStart() {
  EnemyAttack::OnStart();
  _player = world().FindWithTag("Player");
  if (!_player) {
    Log::Error("Player not found");
    return;
  }
  gameObject().SetParent(_player.get(), false);
  transform().SetLocalPosition({0, 0, 0});
  transform().SetEulerAngles({0, 0, startingRotation});
  std::vector<ShootOffShot*> shots;
  for (GameObject* child : gameObject().children())
    if (auto* s = child->GetComponent<ShootOffShot>()) {
      s->travelSpeed = speed;
      shots.push_back(s);
      _shots.push_back(child);
    }
  AttackScene::Play(world(), "KAV_SFX_4ShotSpawn", /*allowOverlap=*/true);
  float turnSeconds = blinkTime * static_cast<float>(2 * blinksToShoot - 1);
  Own(Tweens::RotateLocalTo(&gameObject(), {0, 0, addedRotation}, turnSeconds).SetRelative().SetEase(Ease::OutCubic));
  for (size_t k = 0; k < shots.size(); ++k) shots[k]->StartShoot(blinksToShoot, blinkTime, shootDelay * static_cast<float>(k));
  _running = true;
}

void ShootOff::OnUpdate() {
  if (_running && std::none_of(_shots.begin(), _shots.end(), [](const Ref<GameObject>& s) { return bool(s); }))
    world().Destroy(&gameObject());
}

void ShootOff::KillAttack(KilledFrom from) {
  if (!gameObject().activeInHierarchy()) return;
  for (const Ref<GameObject>& shot : _shots)
    if (shot) Disarm(*shot);
  _shots.clear();
  StandardShrinkAway(from);
}

void ShootOff::RegisterMove() {
  ShootOffShot::RegisterTemplate();
  MoveRegistry::Register<"ShootOff", ShootOff>({"ShootOff", [](GameObject& root) {
    auto* s = root.AddComponent<ShootOff>();
    s->shootDelay = AttackScene::Tunable(kFile, "ShootOff", "shootDelay", 0.1f, 0, 10);
    float r = AttackScene::Tunable(kFile, "ShootOff", "shotDistance", kShotDistance, 0.1f, 10);
    // Four shots on the axes, each pointing away from the ship.
    const Vector2 at[] = {{0, r}, {-r, 0}, {0, -r}, {r, 0}};
    for (int i = 0; i < 4; ++i) {
      GameObject* shot = root.world().CreateObject("Shot", &root);
      ShootOffShot::Build(*shot);
      shot->transform().SetLocalPosition(at[i]);
      // Shot 1 sits at (-r, 0) and is turned 90 degrees, which points its up axis along -x.
      shot->transform().SetLocalEulerAngles({0, 0, 90.0f * static_cast<float>(i)});
    }
  }});
}

}  // namespace rr
