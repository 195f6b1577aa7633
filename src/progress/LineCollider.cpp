#include "progress/LineCollider.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/draw/LineRenderer.h"
#include "platform/physics/BoxCollider2D.h"
#include "progress/LevelNode.h"

namespace rr {

void LineCollider::OnStart() {
  _line = gameObject().GetComponent<LineRenderer>();
  if (gameObject().GetComponent<BoxCollider2D>()) return;
  // The node draws its line from the next frame on: the ends are known now.
  Vector3 a = lowerLevel ? lowerLevel->transform().position() : transform().position();
  Vector3 b = upperLevel ? upperLevel->transform().position() : a;
  const Vector2 d{b.x - a.x, b.y - a.y};
  const float length = d.magnitude();
  auto* box = gameObject().AddComponent<BoxCollider2D>();
  box->SetTrigger(true);
  box->SetSize({std::max(length - END_GAP, 0.01f), THICKNESS});
  box->SetOffset({length / 2, 0});
  transform().SetPosition({a.x, a.y, transform().position().z});
  transform().SetEulerAngles({0, 0, std::atan2(d.y, d.x) * Mathf::kRad2Deg});
}

}  // namespace rr
