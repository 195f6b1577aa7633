/*
 * Runs a ship along the boss's outline at constant angular speed. SetVariables picks the starting
 * angle and direction; until it has been called, OnUpdate does nothing.
 */
#include "enemies/bombs/HelpShip.h"

#include <cmath>

#include "platform/base/Paths.h"
#include "platform/base/TuningFile.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/physics/CircleCollider2D.h"
#include "presentation/GameGreys.h"

namespace rr {

// The range yields 0 or 1, so both signs are equally likely.
int HelpShip::RandomSign() { return Random::Range(0, 2) == 0 ? -1 : 1; }

void HelpShip::SetVariables(EnemyBase* enemy, bool /*shipDir*/, float bombAngle) {
  attachedEnemy = enemy;
  angle = bombAngle + static_cast<float>(RandomSign() * Random::Range(OFFSET_MIN, OFFSET_MAX + 1));
  // An angle of 130 against a bombAngle of 100 gives true, and OnUpdate then adds RUN_SPEED
  // instead of subtracting it.
  dir = bombAngle < angle;
  Place();
  spawned = true;
}

void HelpShip::Place() {
  if (!attachedEnemy) return;
  transform().SetPosition(attachedEnemy->GetPositionAngle(angle, 1));
  Vector3 toBoss = attachedEnemy->transform().position() - transform().position();
  // The extra 90 turns the up axis away from the boss: with the boss straight above, atan2 gives
  // 90, the rotation is 180 and up points down.
  float facing = std::atan2(toBoss.y, toBoss.x) * Mathf::kRad2Deg + 90;
  transform().SetEulerAngles(Vector3(0, 0, facing));
}

void HelpShip::OnUpdate() {
  if (!spawned) return;
  Place();
  // The remainder keeps its sign, so angles stay between -360 and 360: 365 becomes 5 and -370
  // becomes -10.
  angle = std::fmod(angle + (dir ? RUN_SPEED : -RUN_SPEED) * Time::deltaTime(), 360.0f);
}

void HelpShip::RegisterTemplate() {
  float radius = TuningFile::Load(Paths::Asset("enemies/bombs.json")).NumberOr("HelpShip", "radius", 0.4f, 0.05f, 5.0f);
  Templates::Register({"HelpShip", [radius](GameObject& root) {
                         root.SetTag(TAG);
                         auto* sprite = root.AddComponent<SpriteRenderer>();
                         sprite->shape = Shape::RegularPolygon(3, radius);
                         sprite->color = KeyColor(GameGreys::Player);
                         auto* col = root.AddComponent<CircleCollider2D>();
                         col->SetRadius(radius);
                         col->SetTrigger(true);
                         root.AddComponent<HelpShip>();
                       }});
}

}  // namespace rr
